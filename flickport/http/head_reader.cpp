/*
 * Implements both readings of head lines side by side: each public reader checks the reading and
 * takes either the old clients' path through ParseDecimal32, ParseHex32, TrimText and word
 * searches, or the protocol's, which accepts exact numbers only through from_chars and finds
 * chunked only as the last coding. Internal parsers give nullopt on failure; the value readers
 * turn that into 0.
 */
#include "http/head_reader.h"

#include <algorithm>
#include <charconv>

#include "base/ascii_case.h"
#include "base/text_numbers.h"

namespace flickport {
namespace {

// The next space-separated word; s is left after it.
std::string_view NextWord(std::string_view& s)
{
    // Only spaces separate words, after blanks are trimmed. "  GET   /p" gives "GET" and leaves "
    // /p", and a tab inside a word stays in it.
    s = TrimBlanks(s);
    const auto space = s.find(' ');
    const auto word = s.substr(0, space);
    s = space == std::string_view::npos ? std::string_view{} : s.substr(space + 1);
    return word;
}

template <class T>
std::optional<T> WholeNumber(std::string_view s, int base)
{
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    // from_chars stops at the first byte it cannot use, so the end check refuses trailing text.
    // "0x10" in base 16 stops at "x", a leading "+" or blank fails at once, and overflow reports
    // out of range.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

int StatusCode(std::string_view rest, HttpReading reading)
{
    if (reading == HttpReading::oldClients)
        return ParseDecimal32(rest.substr(0, rest.find(' '))).value_or(0);
    return WholeNumber<int>(NextWord(rest), 10).value_or(0);
}

// Codings apply in the order listed, so only the last one frames the body;
// empty list elements count for nothing.
bool LastCodingIsChunked(std::string_view line)
{
    // Without a colon, find gives npos and npos + 1 wraps to 0, so the whole line is scanned.
    std::string_view codings = line.substr(line.find(':') + 1);
    std::string_view last;
    while (!codings.empty()) {
        const auto comma = codings.find(',');
        const auto element = TrimBlanks(codings.substr(0, comma));
        if (!element.empty())
            last = element;
        codings = comma == std::string_view::npos ? std::string_view{} : codings.substr(comma + 1);
    }
    return EqualsNoCase(last, "chunked");
}

} // namespace

std::optional<RequestLine> ParseRequestLine(std::string_view line)
{
    RequestLine r;
    r.method = NextWord(line);
    r.uri = NextWord(line);
    r.protocol = NextWord(line);
    if (r.method.empty() || r.uri.empty())
        return std::nullopt;
    return r;
}

StatusLine SplitStatusLine(std::string_view line, HttpReading reading)
{
    StatusLine s;
    const auto space = line.find(' ');
    s.protocol = line.substr(0, space);
    // Without a space the whole line is the protocol, and rest stays empty with code 0.
    if (space != std::string_view::npos) {
        s.rest = line.substr(space + 1);
        s.code = StatusCode(s.rest, reading);
    }
    return s;
}

std::int64_t ContentLengthValue(std::string_view line, HttpReading reading)
{
    if (reading == HttpReading::oldClients) {
        const auto space = line.find(' ');
        // Old clients take what follows the first space, or else the whole line, so
        // "Content-Length:42" reads no number and gives 0.
        const auto value = space == std::string_view::npos ? line : line.substr(space + 1);
        return ParseDecimal32(TrimText(value)).value_or(0);
    }
    // A refused length also gives 0 here; ProtocolContentLength tells it apart from a real zero.
    return ProtocolContentLength(line).value_or(0);
}

bool HasControlCharacter(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

bool HasBlankBeforeColon(std::string_view line)
{
    const auto colon = line.find(':');
    return colon != std::string_view::npos && colon > 0 && (line[colon - 1] == ' ' || line[colon - 1] == '\t');
}

std::string WithoutBlankBeforeColon(std::string_view line)
{
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::string(line);
    // Searching back from before the colon; npos means only blanks precede it, as in " \t: value",
    // which is left unchanged.
    const auto nameEnd = line.find_last_not_of(" \t", colon - 1);
    if (nameEnd == std::string_view::npos)
        return std::string(line);
    // "X-Note : a : b" has its colon at 7 and nameEnd at 5, giving "X-Note: a : b".
    return std::string(line.substr(0, nameEnd + 1)) + std::string(line.substr(colon));
}

bool IsFoldedLine(std::string_view line)
{
    return line.starts_with(' ') || line.starts_with('\t');
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<std::int64_t> DigitsValue(std::string_view text)
{
    // Checked first because from_chars would take a leading "-" for a signed type.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return WholeNumber<std::int64_t>(text, 10);
}

std::optional<std::int64_t> ProtocolContentLength(std::string_view line)
{
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return DigitsValue(TrimBlanks(line.substr(colon + 1)));
}

BodyHeaderFacts InspectBodyHeader(std::string_view line, HttpReading reading)
{
    BodyHeaderFacts f;
    if (StartsWithNoCase(line, "CONTENT-LENGTH:"))
        f.contentLength = ContentLengthValue(line, reading);
    if (StartsWithNoCase(line, "TRANSFER-ENCODING:"))
        f.chunked = reading == HttpReading::oldClients ? ContainsNoCase(line, "CHUNKED") : LastCodingIsChunked(line);
    return f;
}

std::uint64_t ChunkSizeOf(std::string_view line, HttpReading reading)
{
    if (reading == HttpReading::oldClients) {
        std::string size = TrimText(line.substr(0, line.find(' ')));
        // The cut at the first space comes before trimming, so " ff " leaves nothing and reads 0.
        size = TrimText(size.substr(0, size.find(';')));
        return ParseHex32(size).value_or(0);
    }
    return ProtocolChunkSize(line).value_or(0);
}

std::optional<std::uint64_t> ProtocolChunkSize(std::string_view line)
{
    std::string_view s = TrimBlanks(line);
    // After the outer trim, the size ends at the first blank or tab, then at any ";"; " 10 ; ext"
    // gives "10".
    s = TrimBlanks(s.substr(0, s.find_first_of(" \t")));
    s = TrimBlanks(s.substr(0, s.find(';')));
    const auto size = WholeNumber<std::uint64_t>(s, 16);
    // A size beyond any real body is no number either.
    if (!size || *size > std::uint64_t(INT64_MAX))
        return std::nullopt;
    return size;
}

} // namespace flickport
