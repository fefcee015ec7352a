#pragma once
// Readable names for table-driven test cases that carry a `what` text.

#include <cctype>
#include <string>

namespace casemoor::reports::testing {

struct WhatName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    }
};

} // namespace casemoor::reports::testing
