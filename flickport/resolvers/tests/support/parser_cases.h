// Table-driven parser tests: each case gives a body and the expected result
// and list; none of these bodies may lead to a request.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_session.h"

namespace flickport::testing {

struct ParserCase {
    const char* name;
    std::string body;
    bool result;
    ResultList list;
};

template <typename Parse>
void RunParserCases(Parse parse, const std::vector<ParserCase>& cases)
{
    for (const ParserCase& c : cases) {
        FakeSession thread;
        ResultList list;
        EXPECT_EQ(parse(thread, list, c.body), c.result) << c.name;
        EXPECT_EQ(list, c.list) << c.name;
        EXPECT_TRUE(thread.fetched.empty()) << c.name;
    }
}

} // namespace flickport::testing
