/*
 * Appends CR LF to each head line; CompleteHead adds one more, so no lines give just CR LF.
 */
#include "http/head_writer.h"

namespace flickport {

std::string HeadText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::string CompleteHead(const std::vector<std::string>& lines)
{
    return HeadText(lines) + "\r\n";
}

} // namespace flickport
