#pragma once
// A strict reader of the FLV files the tests check: every tag, every
// previous-tag size, and the onMetaData entries in order.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace flvtest {

struct Tag {
    std::uint8_t type = 0;
    std::uint32_t timestamp = 0;
    std::string data;
};

using AmfValue = std::variant<double, bool>;

struct FlvFile {
    std::uint8_t version = 0;
    std::uint8_t flags = 0;
    std::vector<Tag> tags;
    bool endsWithTagSize = false;
    std::vector<std::pair<std::string, AmfValue>> metadata;
};

// Throws std::runtime_error with the reason when the bytes are not a
// well-formed FLV file of that shape.
FlvFile ReadFlv(std::string_view bytes);

} // namespace flvtest
