#pragma once
// Reading the lines of an HTTP/1.x message head and the size lines of a
// chunked body. Header names compare without letter case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flickport {

// How the values and numbers of a head are read.
enum class HttpReading {
    // As the protocol says; the relay passes any client's and server's
    // messages on and must find their ends as both sides do: a header's value
    // after its colon, blank or not; 64-bit lengths; chunk sizes up to 2^63 - 1.
    protocol,
    // As the sites' old clients read the sites' replies, which the sites were
    // made to satisfy and the resolvers must read alike: a header's value after
    // the line's first blank (none without one), signed 32-bit lengths, at most
    // eight hex digits a chunk, and the status code between the first two spaces.
    oldClients,
};

struct RequestLine {
    std::string method;
    std::string uri;
    std::string protocol; // may be empty (a request without version)
};

// Method, URI and protocol separated by runs of spaces; words after the
// protocol are ignored. nullopt when the method or the URI is missing.
std::optional<RequestLine> ParseRequestLine(std::string_view line);

struct StatusLine {
    std::string protocol; // first word
    std::string rest;     // everything after the first space
    int code = 0;         // first word of the rest; 0 when not a number
};
StatusLine SplitStatusLine(std::string_view line, HttpReading reading);

// The decimal value of a Content-Length line; 0 when it is not a number
// (protocol: not a non-negative 64-bit one; oldClients: not a 32-bit one,
// negative values kept).
std::int64_t ContentLengthValue(std::string_view line, HttpReading reading);

// Spaces and tabs removed at both ends, as HTTP allows around a field value.
std::string_view TrimBlanks(std::string_view s);
// A decimal number of digits alone that fits 63 bits; nullopt for anything
// else (a sign, a blank, nothing at all).
std::optional<std::int64_t> DigitsValue(std::string_view text);

// The value of a Content-Length line as the protocol writes it: digits alone
// after the colon, blanks around them allowed; nullopt for anything else (a
// sign, a list, a second word, a value past 63 bits).
std::optional<std::int64_t> ProtocolContentLength(std::string_view line);

// True when a head line (without its line end) holds a control character
// other than a tab: a bare CR that some servers take for a line end, a NUL.
bool HasControlCharacter(std::string_view line);

// True when the name of a header line ends in a space or tab before its
// colon: some readers drop the blank and take the header, others take a
// header of another name, so the line means one thing to one reader only.
bool HasBlankBeforeColon(std::string_view line);

// The line without the blanks between a header's name and its colon, as a
// proxy must forward a response; a line whose blanks are all that stands
// before the colon is a folded one and stays as it is.
std::string WithoutBlankBeforeColon(std::string_view line);

// True when a header line begins with a space or tab: the old folded form,
// which continues the line before it and which HTTP now forbids, since
// readers that join it and readers that do not see different headers.
bool IsFoldedLine(std::string_view line);

// What one header line says of where the body ends.
struct BodyHeaderFacts {
    std::optional<std::int64_t> contentLength; // set by a Content-Length line
    // Set by a Transfer-Encoding line. protocol: chunked is the line's last
    // coding, the one that frames the body; oldClients: the line names it.
    std::optional<bool> chunked;
};
BodyHeaderFacts InspectBodyHeader(std::string_view line, HttpReading reading);

// The size of a chunk from its size line: hexadecimal, before any blank
// or ";" extension; 0 when it is not a number.
std::uint64_t ChunkSizeOf(std::string_view line, HttpReading reading);

// The size of a chunk as the protocol reads it; nullopt when the line holds
// no hexadecimal size below 2^63, which ends the body nowhere for sure.
std::optional<std::uint64_t> ProtocolChunkSize(std::string_view line);

} // namespace flickport
