/*
 * Table-driven tests of the head reader. Each case pairs a line with what the protocol reading and
 * the old clients' reading must make of it, and ExpectBothReadings runs one reader under both
 * readings with the line as trace. The tables mark where the two readings part: blanks after the
 * colon, numbers past 32 bits, signs, and cut points in chunk size lines. Other tables pin the
 * protocol-only checks for ambiguous heads: control characters, folded lines, blanks before the
 * colon and the last-coding rule for chunked.
 */
#include "http/head_reader.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/ascii_case.h"

namespace flickport {
namespace {

constexpr auto kProtocol = HttpReading::protocol;
constexpr auto kOldClients = HttpReading::oldClients;

// A line and what each reading makes of it.
template <class T>
struct BothReadings {
    const char* line;
    T value;          // as the protocol says
    T oldClientValue; // as the sites' old clients read it
};

// N is deduced from the array, so each table is simply listed; read is called with the line and
// each reading in turn.
template <class T, std::size_t N, class Read>
void ExpectBothReadings(const BothReadings<T> (&cases)[N], Read read)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The protocol reading is checked first, then the old clients', so a failure report shows
        // which one differs.
        EXPECT_EQ(read(c.line, kProtocol), c.value);
        EXPECT_EQ(read(c.line, kOldClients), c.oldClientValue);
    }
}

TEST(RequestLine, SplitsAtRunsOfSpaces)
{
    struct Case {
        const char* line;
        std::optional<RequestLine> parsed;
    };
    // Runs of spaces and trailing words are dropped, and a line without a version keeps an empty
    // protocol. A missing URI or method refuses the line.
    const Case cases[] = {
        {"GET http://h/p HTTP/1.1", RequestLine{"GET", "http://h/p", "HTTP/1.1"}},
        {"  GET   /p   HTTP/1.0  extra words", RequestLine{"GET", "/p", "HTTP/1.0"}},
        {"GET /p", RequestLine{"GET", "/p", ""}},
        {"CONNECT host:443 HTTP/1.1", RequestLine{"CONNECT", "host:443", "HTTP/1.1"}},
        {"GET", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto got = ParseRequestLine(c.line);
        // ASSERT stops before an absent result is dereferenced.
        ASSERT_EQ(got.has_value(), c.parsed.has_value());
        if (got) {
            EXPECT_EQ(got->method, c.parsed->method);
            EXPECT_EQ(got->uri, c.parsed->uri);
            EXPECT_EQ(got->protocol, c.parsed->protocol);
        }
    }
}

TEST(StatusLine, CodeIsTheSecondWord)
{
    struct Case {
        const char* line;
        const char* protocol;
        const char* rest;
        int code;          // as the protocol says
        int oldClientCode; // as the sites' old clients read it
    };
    // Only the second word counts, so a line without a space has an empty rest and code 0.
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found", "HTTP/1.1", "404 Not Found", 404, 404},
        {"HTTP/1.0 302", "HTTP/1.0", "302", 302, 302},
        {"HTTP/1.0 abc", "HTTP/1.0", "abc", 0, 0},
        {"HTTP/1.1 abc OK", "HTTP/1.1", "abc OK", 0, 0},
        {"garbage", "garbage", "", 0, 0},
        // The old clients take the text up to the second space, blanks and
        // a sign included.
        {"HTTP/1.1  200 OK", "HTTP/1.1", " 200 OK", 200, 0},
        {"HTTP/1.1 \t200 OK", "HTTP/1.1", "\t200 OK", 200, 200},
        {"HTTP/1.1 +200 OK", "HTTP/1.1", "+200 OK", 0, 200},
    };
    // Each line goes through both readings; protocol and rest must match, and only the code may
    // differ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto s = SplitStatusLine(c.line, kProtocol);
        EXPECT_EQ(s.protocol, c.protocol);
        EXPECT_EQ(s.rest, c.rest);
        EXPECT_EQ(s.code, c.code);
        const auto old = SplitStatusLine(c.line, kOldClients);
        EXPECT_EQ(old.protocol, c.protocol);
        EXPECT_EQ(old.rest, c.rest);
        EXPECT_EQ(old.code, c.oldClientCode);
    }
}

TEST(ContentLength, ProtocolAfterTheColonOldClientsAfterTheBlank)
{
    // Old clients read after the first space only, within 32 bits, and keep signs. The protocol
    // wants digits alone after the colon, within 63 bits; past 64 bits both give 0.
    const BothReadings<std::int64_t> cases[] = {
        {"Content-Length: 42", 42, 42},
        {"Content-Length:42", 42, 0},
        {"content-length:   7  ", 7, 7},
        {"Content-Length: 2000000000", 2000000000, 2000000000},
        {"Content-Length: 5000000000", 5000000000LL, 0},
        {"Content-Length: x1", 0, 0},
        {"Content-Length: -3", 0, -3},
        {"Content-Length: +5", 0, 5},
        {"Content-Length:", 0, 0},
        {"Content-Length: 99999999999999999999", 0, 0},
        {"Content-Length: 1 2", 0, 0},
        {"Content-Length:\t9", 9, 0},
    };
    ExpectBothReadings(cases, ContentLengthValue);
}

// What the relay takes as one plain length; anything else it refuses.
TEST(ContentLength, ProtocolLengthIsDigitsAlone)
{
    // Leading zeros are fine and 2^63 - 1 is the limit. Signs, lists even of equal values, hex and
    // second words are refused.
    const struct {
        const char* line;
        std::optional<std::int64_t> length;
    } cases[] = {
        {"Content-Length: 42", 42},
        {"Content-Length:42", 42},
        {"content-length:\t7  ", 7},
        {"Content-Length: 0", 0},
        {"Content-Length: 007", 7},
        {"Content-Length: 9223372036854775807", 9223372036854775807LL},
        {"Content-Length: 9223372036854775808", std::nullopt},
        {"Content-Length: -3", std::nullopt},
        {"Content-Length: +5", std::nullopt},
        {"Content-Length: 5, 5", std::nullopt},
        {"Content-Length: 1 2", std::nullopt},
        {"Content-Length: 0x10", std::nullopt},
        {"Content-Length:", std::nullopt},
        {"Content-Length: \xEF\xBC\x95", std::nullopt}, // a full-width digit
    };
    // Compared as optionals, so a refused line differs from a length of 0.
    for (const auto& c : cases)
        EXPECT_EQ(ProtocolContentLength(c.line), c.length) << c.line;
}

TEST(HeadLine, ControlCharactersOtherThanTabs)
{
    // The NUL case passes an explicit length of 11, since the literal would otherwise end at its
    // NUL. Tabs and bytes from 0x80 up are not controls.
    const struct {
        std::string line;
        bool control;
    } cases[] = {
        {"X-Note: a\tb", false},
        {"X-Note: \xE4\xB8\xAD obs-text", false},
        {"X-Note: a\rContent-Length: 30", true},
        {std::string("X-Note: a\0b", 11), true},
        {"X-Note: \x1B[0m", true},
        {"X-Note: a\x7F", true},
        {"GET /a\vb HTTP/1.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasControlCharacter(c.line), c.control) << c.line;
}

TEST(HeadLine, FoldedLinesBeginWithABlank)
{
    // A single leading blank already makes a folded line; blanks further in do not.
    const std::pair<const char*, bool> cases[] = {
        {" chunked", true},      {"\tchunked", true},   {" ", true}, {"Transfer-Encoding:", false},
        {"X-Note: a  b", false}, {"X-Note:\tb", false},
    };
    for (const auto& [line, folded] : cases)
        EXPECT_EQ(IsFoldedLine(line), folded) << line;
}

TEST(BodyHeader, LengthAndChunkedOnlyFromTheirOwnLines)
{
    struct Case {
        const char* line;
        std::optional<std::int64_t> length;
        std::optional<bool> chunked;
    };
    // Both readings agree on these lines. Names match without case and only at the line's start,
    // and a Transfer-Encoding without chunked gives false, not nullopt.
    const Case cases[] = {
        {"Content-Length: 10", 10, std::nullopt},
        {"CONTENT-LENGTH: 12", 12, std::nullopt},
        {"X-Content-Length: 12", std::nullopt, std::nullopt},
        {"Transfer-Encoding: chunked", std::nullopt, true},
        {"transfer-encoding: gzip, Chunked", std::nullopt, true},
        {"Transfer-Encoding: identity", std::nullopt, false},
        {"X-Note: chunked", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        for (const auto reading : {kProtocol, kOldClients}) {
            const auto f = InspectBodyHeader(c.line, reading);
            EXPECT_EQ(f.contentLength, c.length);
            EXPECT_EQ(f.chunked, c.chunked);
        }
    }
    // The reading decides the value of a line without a blank.
    EXPECT_EQ(InspectBodyHeader("CONTENT-LENGTH:12", kProtocol).contentLength, 12);
    // Without a blank, the old clients take the whole line as the value, which is no number.
    EXPECT_EQ(InspectBodyHeader("CONTENT-LENGTH:12", kOldClients).contentLength, 0);
}

TEST(ChunkSize, HexBeforeBlanksAndExtensions)
{
    // Eight hex digits are the old clients' limit; the protocol's is 2^63 - 1, past which both
    // give 0.
    const BothReadings<std::uint64_t> cases[] = {
        {"1a", 26, 26},
        {"1A", 26, 26},
        {"1a;name=x", 26, 26},
        {"10;name=value", 16, 16},
        {"10 ; ext", 16, 16},
        {"2 ", 2, 2},
        {"1a\t", 26, 26},
        {"0", 0, 0},
        {"zz", 0, 0},
        {"", 0, 0},
        {"ffffffff", 0xFFFFFFFFu, 0xFFFFFFFFu},
        // Beyond eight digits only the protocol reads a size, up to 2^63 - 1.
        {"123456789", 0x123456789u, 0},
        {"7fffffffffffffff", 0x7FFFFFFFFFFFFFFFu, 0},
        {"8000000000000000", 0, 0},
        {"ffffffffffffffffff", 0, 0},
        // The old clients cut at the first space before trimming, and at no tab.
        {" ff ", 255, 0},
        {"1a\tx", 26, 0},
    };
    ExpectBothReadings(cases, ChunkSizeOf);
}

// The protocol's reading tells a size line that holds no size from "0", the
// last chunk: such a line ends the body nowhere for sure.
TEST(ChunkSize, ProtocolTellsNoSizeFromZero)
{
    // Only "0" gives zero; an empty size, a sign, a "0x" prefix or a size from 2^63 up give
    // nullopt.
    const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
        {"0", 0},
        {"1a;name=x", 26},
        {" 10 ; ext", 16},
        {"7fffffffffffffff", 0x7FFFFFFFFFFFFFFFu},
        {"8000000000000000", std::nullopt},
        {"ffffffffffffffffff", std::nullopt},
        {"zz", std::nullopt},
        {"0x10", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {";ext", std::nullopt},
    };
    for (const auto& [line, size] : cases)
        EXPECT_EQ(ProtocolChunkSize(line), size) << line;
}

TEST(BodyHeader, ProtocolTakesOnlyTheLastCodingForChunked)
{
    // An empty trailing element is skipped, so "chunked ," is chunked; a coding after chunked
    // makes it false.
    const std::pair<const char*, bool> cases[] = {
        {"Transfer-Encoding: chunked", true},
        {"Transfer-Encoding: gzip, chunked", true},
        {"Transfer-Encoding: chunked, gzip", false},
        {"Transfer-Encoding: chunked ,", true},
        {"Transfer-Encoding: gzip", false},
        {"Transfer-Encoding: xchunked", false},
        {"Transfer-Encoding:", false},
    };
    for (const auto& [line, chunked] : cases) {
        EXPECT_EQ(InspectBodyHeader(line, kProtocol).chunked, chunked) << line;
        // The old clients' answer comes from the same word search rather than from a column of the
        // table.
        EXPECT_EQ(InspectBodyHeader(line, kOldClients).chunked, ContainsNoCase(line, "CHUNKED"))
            << "the old clients find the word anywhere: " << line;
    }
}

// A reply's line goes on without the blanks; a folded line keeps its own.
TEST(HeadLine, BlankBeforeColonEndsTheName)
{
    // A line whose name is only blanks counts as having a blank before the colon but is left
    // whole, while " X-Note : a" keeps its leading space.
    const struct {
        const char* line;
        bool blank;
        const char* without;
    } cases[] = {
        {"Content-Length : 6", true, "Content-Length: 6"},
        {"Content-Length\t: 6", true, "Content-Length: 6"},
        {"Content-Length \t \t: 6", true, "Content-Length: 6"},
        {"Content-Length: 6", false, "Content-Length: 6"},
        {"X-Note: a : b", false, "X-Note: a : b"},
        {"X-Note : a : b", true, "X-Note: a : b"},
        {"no colon at all", false, "no colon at all"},
        {": value", false, ": value"},
        {" \t: value", true, " \t: value"},
        {" X-Note : a", true, " X-Note: a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasBlankBeforeColon(c.line), c.blank) << c.line;
        EXPECT_EQ(WithoutBlankBeforeColon(c.line), c.without) << c.line;
        // Stripping must never change whether a line counts as folded.
        EXPECT_EQ(IsFoldedLine(WithoutBlankBeforeColon(c.line)), IsFoldedLine(c.line)) << c.line;
    }
}

} // namespace
} // namespace flickport
