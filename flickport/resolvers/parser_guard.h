// The frame of every parser: a body that still starts like a gzip stream is
// unpacked again, and every exception becomes a plain failure (what was
// appended before it stays in the list).
#pragma once

#include <string>

#include "resolvers/gzip_body.h"

namespace flickport {

template <typename Parse>
bool RunParser(const std::string& body, Parse&& parse) noexcept
{
    try {
        const auto unpacked = UnpackBody(body);
        return unpacked && parse(*unpacked);
    } catch (...) {
        return false;
    }
}

} // namespace flickport
