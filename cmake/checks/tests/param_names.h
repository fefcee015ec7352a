#pragma once
// A table row's `what` as its test's name, so a failing row says which it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace mapcheck {

template <class Row>
std::string rowName(const testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.what;
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

} // namespace mapcheck
