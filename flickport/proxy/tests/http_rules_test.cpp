/*
 * Checks the pure HTTP rules the relay applies, one line or value at a time. These cover the
 * request line rewritten into origin form, and the facts read from a single request or response
 * header line. They also cover how repeated Content-Length lines combine, which statuses are
 * interim and which clients receive them, and how a head is rewritten to announce a close. The
 * rest settle when a client connection is kept, how a response body is framed and which client
 * addresses each rule admits. Every test feeds literal inputs and compares the result, with no
 * sockets involved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "proxy/client_rule.h"
#include "proxy/http_rules.h"
#include "sockets/url_parts.h"

namespace flickport {
namespace {

TEST(RequestLine, UpstreamGetsTheOriginForm)
{
    // The absolute URI loses scheme, user info, host, port and fragment, and keeps path and query.
    // An empty path becomes "/". A request already in origin form passes unchanged. With no
    // protocol the line still ends in a blank, since method, target and protocol are joined with
    // single spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"GET http://www.example.com/path HTTP/1.1", "GET /path HTTP/1.1"},
        {"GET http://u:p@host:8080/a/b?x=1&y=2 HTTP/1.0", "GET /a/b?x=1&y=2 HTTP/1.0"},
        {"POST http://host HTTP/1.1", "POST / HTTP/1.1"},
        {"GET /already/origin?q HTTP/1.1", "GET /already/origin?q HTTP/1.1"},
        {"HEAD http://host/p#frag HTTP/1.1", "HEAD /p HTTP/1.1"},
        {"GET http://host/p", "GET /p "},
    };
    for (const auto& [line, upstream] : cases) {
        SCOPED_TRACE(line);
        const auto request = ParseRequestLine(line);
        ASSERT_TRUE(request);
        // The target comes from SplitUrl on the parsed URI, so this row checks parsing, splitting
        // and rejoining together.
        EXPECT_EQ(UpstreamRequestLine(*request, SplitUrl(request->uri).Target()), upstream);
    }
}

TEST(HeaderValues, RequestHeaderFacts)
{
    // The header name matches in any case. asksKeepAlive is set only for a Proxy-Connection whose
    // value is keep-alive in any case; "close" leaves it false while the line still counts as
    // proxy-only.
    auto f = InspectRequestHeader("Proxy-Connection: Keep-Alive", "");
    EXPECT_TRUE(f.proxyOnly);
    EXPECT_TRUE(f.asksKeepAlive);
    f = InspectRequestHeader("proxy-connection: close", "");
    EXPECT_TRUE(f.proxyOnly);
    EXPECT_FALSE(f.asksKeepAlive);
    f = InspectRequestHeader("Connection: keep-alive", "");
    EXPECT_FALSE(f.proxyOnly);
    EXPECT_FALSE(f.asksKeepAlive) << "only the Proxy-Connection line asks the proxy";
    // No blank is needed after the colon. A name that only ends in Content-Length yields no
    // length.
    EXPECT_EQ(InspectRequestHeader("CONTENT-LENGTH:12", "").contentLength, 12);
    EXPECT_FALSE(InspectRequestHeader("X-Content-Length: 12", "").contentLength);

    // The token must appear in User-Agent exactly as given. Other headers do not carry it, and an
    // empty expected token never matches.
    EXPECT_TRUE(InspectRequestHeader("User-Agent: Browser tok-123", "tok-123").carriesToken);
    EXPECT_FALSE(InspectRequestHeader("User-Agent: Browser TOK-123", "tok-123").carriesToken)
        << "token is case-sensitive";
    EXPECT_FALSE(InspectRequestHeader("Referer: tok-123", "tok-123").carriesToken);
    EXPECT_FALSE(InspectRequestHeader("User-Agent: anything", "").carriesToken);

    // Any transfer coding leaves the body without a length the relay passes on.
    EXPECT_TRUE(InspectRequestHeader("transfer-encoding: gzip, Chunked", "").codedBody);
    // codedBody is set whatever the codings are and wherever chunked stands, or when chunked is
    // absent. A value that merely mentions chunked under another name does not count.
    EXPECT_TRUE(InspectRequestHeader("Transfer-Encoding: chunked, gzip", "").codedBody);
    EXPECT_TRUE(InspectRequestHeader("Transfer-Encoding: gzip", "").codedBody);
    EXPECT_FALSE(InspectRequestHeader("X-Note: chunked", "").codedBody);

    // A line beginning with a blank continues the one before. It is flagged as folded and yields
    // no header facts at all.
    EXPECT_TRUE(InspectRequestHeader(" chunked", "").folded);
    EXPECT_FALSE(InspectRequestHeader(" chunked", "").codedBody) << "a folded line names no header";
    EXPECT_FALSE(InspectRequestHeader("Transfer-Encoding: chunked", "").folded);

    // A blank between name and colon is flagged, and no Content-Length is read from such a line.
    EXPECT_TRUE(InspectRequestHeader("Content-Length : 5", "").blankBeforeColon);
    EXPECT_FALSE(InspectRequestHeader("Content-Length : 5", "").contentLength) << "no length a relay reads";
    EXPECT_FALSE(InspectRequestHeader("Content-Length: 5", "").blankBeforeColon);
}

TEST(HeaderValues, ResponseHeaderFacts)
{
    EXPECT_EQ(InspectResponseHeader("Content-Length: 10").contentLength, 10);
    // Unlike the request side, a response counts as chunked only when chunked is its last coding:
    // "gzip, chunked" is chunked, while "chunked, gzip" is not.
    EXPECT_EQ(InspectResponseHeader("Transfer-Encoding: chunked").chunked, true);
    EXPECT_EQ(InspectResponseHeader("transfer-encoding: gzip").chunked, false);
    EXPECT_EQ(InspectResponseHeader("Transfer-Encoding: gzip, chunked").chunked, true);
    EXPECT_EQ(InspectResponseHeader("Transfer-Encoding: chunked, gzip").chunked, false) << "chunked must come last";
    // A bare CR inside a line, and a NUL, are control characters; a tab is not.
    EXPECT_TRUE(InspectResponseHeader("X-Note: a\rContent-Length: 5").controlCharacter);
    // The length 11 keeps the NUL and the byte after it in the string, which a plain literal would
    // cut at the NUL.
    EXPECT_TRUE(InspectResponseHeader(std::string("X-Note: a\0b", 11)).controlCharacter);
    EXPECT_FALSE(InspectResponseHeader("X-Note: a\tb").controlCharacter);
    // Only the Connection header announces a close; its value matches in any case.
    // Proxy-Connection: close does not count on a response.
    EXPECT_TRUE(InspectResponseHeader("Connection: Close").announcesClose);
    EXPECT_FALSE(InspectResponseHeader("Proxy-Connection: close").announcesClose);
    EXPECT_FALSE(InspectResponseHeader("Connection: keep-alive").announcesClose);
    // Digits followed by anything else make the length unreadable, though the line still names
    // Content-Length.
    EXPECT_TRUE(InspectResponseHeader("Content-Length: 5abc").unreadableLength);
    EXPECT_FALSE(InspectResponseHeader("Content-Length: 5").unreadableLength);
    EXPECT_TRUE(InspectResponseHeader("\tchunked").folded);
}

// A head's Content-Length lines frame its body only when each is digits
// alone and all name one length; the last one is the length read.
TEST(HeaderValues, LengthLinesFrameOnlyWhenPlainAndAlike)
{
    struct Case {
        std::vector<const char*> lines;
        std::optional<std::int64_t> last;
        bool plain;
    };
    // Worked rows: "5" then "content-length:5 " is one plain length 5, since a trailing blank is
    // allowed. "5" then "10" gives Last 10 but not plain. An unreadable value, including "5, 5",
    // comes out as 0 and is never plain. With no lines at all, Last is empty and the result still
    // counts as plain.
    const Case cases[] = {
        {{}, std::nullopt, true},
        {{"Content-Length: 5"}, 5, true},
        {{"Content-Length: 5", "content-length:5 "}, 5, true},
        {{"Content-Length: 5", "Content-Length: 10"}, 10, false},
        {{"Content-Length: 5abc"}, 0, false},
        {{"Content-Length: 5, 5"}, 0, false},
        {{"Content-Length: 0", "Content-Length: x"}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? "none" : c.lines.back());
        // LengthLines collects every Content-Length line of one head in order. Each Take passes
        // the value and whether it was unreadable.
        LengthLines length;
        for (const char* line : c.lines) {
            const auto facts = InspectResponseHeader(line);
            // Every row's lines name Content-Length, so each must yield a value even when that
            // value is unreadable.
            ASSERT_TRUE(facts.contentLength);
            length.Take(*facts.contentLength, facts.unreadableLength);
        }
        EXPECT_EQ(length.Last(), c.last);
        EXPECT_EQ(length.Plain(), c.plain);
    }
}

TEST(StatusLines, InterimAnswersPrecedeTheFinalOne)
{
    // 100 and 103 are interim and precede the final answer. 101 and 200 are not interim.
    EXPECT_TRUE(IsInterimStatus(100));
    EXPECT_TRUE(IsInterimStatus(103));
    EXPECT_FALSE(IsInterimStatus(101));
    EXPECT_FALSE(IsInterimStatus(200));
}

TEST(StatusLines, InterimAnswersGoToHttp11ClientsOnly)
{
    // Interim replies go to HTTP/1.1 and later, including a major version with no minor, and the
    // protocol name matches in any case. Rows that are refused: 1.0 and below, "HTTP/1" with no
    // minor, a non-digit minor, a negative version, and an empty or bare prefix.
    const std::pair<const char*, bool> cases[] = {
        {"HTTP/1.1", true},  {"HTTP/1.2", true},  {"HTTP/2.0", true}, {"HTTP/2", true},
        {"HTTP/1.0", false}, {"HTTP/0.9", false}, {"HTTP/1", false},  {"", false},
        {"HTTP/", false},    {"HTTP/1.x", false}, {"http/1.1", true}, {"HTTP/-1.1", false},
    };
    for (const auto& [protocol, takes] : cases)
        EXPECT_EQ(TakesInterimReplies(protocol), takes) << protocol;
}

TEST(KeepAlive, AClosingHeadSaysSoAndNothingElse)
{
    struct Case {
        std::vector<std::string> head;
        std::vector<std::string> sent;
    };
    // Connection, Keep-Alive and Proxy-Connection lines are dropped in any case, and all other
    // lines keep their order. One "Connection: close" is added last. X-Connection survives because
    // the name must match exactly.
    const Case cases[] = {
        {{"HTTP/1.1 200 OK", "Content-Length: 5"}, {"HTTP/1.1 200 OK", "Content-Length: 5", "Connection: close"}},
        {{"HTTP/1.1 200 OK", "Connection: keep-alive", "Keep-Alive: timeout=5, max=100", "X-A: 1",
          "proxy-connection: Keep-Alive"},
         {"HTTP/1.1 200 OK", "X-A: 1", "Connection: close"}},
        {{"HTTP/1.1 200 OK", "connection: close", "X-Connection: kept"},
         {"HTTP/1.1 200 OK", "X-Connection: kept", "Connection: close"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithConnectionClose(c.head), c.sent) << c.head.at(1);
}

TEST(KeepAlive, OnlyAskedHttp11WithAKnownEnd)
{
    struct Case {
        bool asked;
        const char* protocol;
        bool chunked;
        std::int64_t length;
        bool kept;
    };
    // A connection is kept only when the client asked, spoke exactly "HTTP/1.1" and the body's end
    // is known. A lowercase protocol is refused here, unlike TakesInterimReplies. A known end
    // means chunked or a length of 0 or more; -1 stands for no length.
    const Case cases[] = {
        {true, "HTTP/1.1", false, 10, true},   {true, "HTTP/1.1", true, -1, true},
        {true, "HTTP/1.1", false, 0, true},    {true, "HTTP/1.1", false, -1, false},
        {true, "HTTP/1.0", false, 10, false},  {true, "http/1.1", false, 10, false},
        {false, "HTTP/1.1", false, 10, false}, {false, "HTTP/1.1", true, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " " << c.protocol << " " << c.chunked << " " << c.length);
        EXPECT_EQ(KeepsConnection(c.asked, c.protocol, c.chunked, c.length), c.kept);
    }
}

TEST(ResponseBody, FirstMatchingCaseWins)
{
    struct Case {
        const char* method;
        int status;
        std::int64_t length;
        bool chunked;
        BodyKind body;
    };
    // HEAD, 204, 304 and 1xx have no body whatever length they give. Otherwise a length of 0 means
    // none, and a positive length gives sized even beside the chunked flag. With no length (-1),
    // chunked gives chunked and anything else is read until close.
    const Case cases[] = {
        {"GET", 200, 10, false, BodyKind::sized},
        {"HEAD", 200, 10, false, BodyKind::none},
        {"GET", 204, 10, false, BodyKind::none},
        {"GET", 304, 10, false, BodyKind::none},
        {"GET", 100, 10, false, BodyKind::none},
        {"GET", 200, -1, true, BodyKind::chunked},
        {"GET", 200, 10, true, BodyKind::sized},
        {"GET", 200, -1, false, BodyKind::untilClose},
        {"GET", 200, 0, false, BodyKind::none},
        {"HEAD", 200, -1, false, BodyKind::none},
        {"GET", 204, -1, false, BodyKind::none},
        {"GET", 304, -1, false, BodyKind::none},
        {"GET", 103, -1, false, BodyKind::none},
        // Every other reply without length or chunked coding ends with the close.
        {"POST", 299, -1, false, BodyKind::untilClose},
        {"PUT", 200, -1, false, BodyKind::untilClose},
        {"DELETE", 202, -1, false, BodyKind::untilClose},
        {"OPTIONS", 200, -1, false, BodyKind::untilClose},
        {"GET", 404, -1, false, BodyKind::untilClose},
        {"POST", 500, -1, false, BodyKind::untilClose},
        {"get", 200, -1, false, BodyKind::untilClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " " << c.status << " " << c.length << " " << c.chunked);
        EXPECT_EQ(ResponseBody(c.method, c.status, c.length, c.chunked), c.body);
    }
}

TEST(ClientRules, LocalOnlyAndRemoteWithToken)
{
    struct Case {
        ClientRule rule;
        const char* address;
        const char* token;
        bool admitted;
    };
    const Case cases[] = {
        {ClientRule::localOnly, "127.0.0.1", "", true},
        {ClientRule::localOnly, "127.0.0.2", "", false},
        {ClientRule::localOnly, "192.168.1.9", "tok", false},
        {ClientRule::remoteWithToken, "192.168.1.9", "tok", true},
        {ClientRule::remoteWithToken, "192.168.1.9", "", false},
        {ClientRule::remoteWithToken, "127.0.0.1", "tok", false},
        {ClientRule::remoteWithToken, "", "tok", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The address is streamed as the trace, so a failing row names the client it tried.
        EXPECT_EQ(ClientAdmitted(c.rule, c.address, c.token), c.admitted);
    }
}

} // namespace
} // namespace flickport
