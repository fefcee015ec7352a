/*
 * Builds HTTP header text: each line ends with CRLF, and a complete head adds the blank line that
 * closes it.
 */
#include "core/http_head.h"

namespace flickport {

std::string headText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::string completeHead(const std::vector<std::string>& lines)
{
    return headText(lines) + "\r\n";
}

} // namespace flickport
