/*
 * Reads one HTTP reply from a byte source. The status line decides whether headers and a body are
 * read at all. The header loop gathers the head and notes Content-Length and chunking, and
 * ReadBody then picks the chunked, sized or read-until-close reader. Each body reader keeps the
 * body within kMaxReplyBody.
 */
#include "resolvers/reply_reader.h"

#include "http/head_reader.h"
#include "resolvers/reply_limits.h"

namespace flickport {

namespace {

// The sites' replies are read as their old clients read them.
constexpr HttpReading kSiteReading = HttpReading::oldClients;

// Appends up to `count` bytes; false when the source failed before all came.
bool ReadCount(ByteSource& source, std::size_t count, std::string& body)
{
    while (count > 0) {
        const auto got = source.ReadSome(count);
        if (!got)
            return false;
        body += *got;
        count -= got->size();
    }
    return true;
}

bool ReadChunked(ByteSource& source, HttpReply& reply)
{
    while (true) {
        std::optional<std::string> line;
        do {
            line = source.ReadLine();
            if (!line)
                return false;
        } while (line->empty());
        const auto size = static_cast<std::uint32_t>(ChunkSizeOf(*line, kSiteReading));
        reply.contentlength = static_cast<std::int32_t>(size);
        if (size == 0)
            return true;
        // Written as a subtraction because the body never exceeds the cap: with 10 bytes of room
        // left, a chunk of 11 is refused.
        if (size > kMaxReplyBody - reply.body.size())
            return false;
        // A chunk cut short ends the body with what arrived, and this counts as success.
        if (!ReadCount(source, size, reply.body))
            return true; // keeps what came
    }
}

bool ReadUntilClose(ByteSource& source, const std::stop_token& stop, std::string& body)
{
    while (true) {
        if (stop.stop_requested())
            return false;
        // Asking for one byte past the room left lets a body that overruns the cap be seen and
        // refused.
        const auto got = source.ReadSome(kMaxReplyBody - body.size() + 1);
        // A failing read is the close that ends such a body.
        if (!got)
            return true;
        body += *got;
        if (body.size() > kMaxReplyBody)
            return false;
    }
}

bool ReadBody(ByteSource& source, bool chunked, const std::stop_token& stop, HttpReply& reply)
{
    if (chunked)
        return ReadChunked(source, reply);
    if (reply.contentlength == -1)
        return ReadUntilClose(source, stop, reply.body);
    // A zero length, or a negative one other than -1, means no body.
    if (reply.contentlength <= 0)
        return true;
    if (static_cast<std::size_t>(reply.contentlength) > kMaxReplyBody)
        return false;
    // A sized body cut short is still returned with the bytes that came.
    ReadCount(source, static_cast<std::size_t>(reply.contentlength), reply.body);
    return true;
}

} // namespace

std::optional<HttpReply> ReadReply(ByteSource& source, ReplyUse use, const std::stop_token& stop)
{
    const auto status = source.ReadLine();
    if (!status || status->empty())
        return std::nullopt;
    HttpReply reply;
    reply.statuscode = SplitStatusLine(*status, kSiteReading).code;
    reply.head = *status + "\r\n";
    if (use == ReplyUse::Service && reply.statuscode != 200)
        return std::nullopt;
    // Other page statuses return at once, with the status line as the head, no body and
    // contentlength -1.
    if (use == ReplyUse::Page && reply.statuscode != 200 && reply.statuscode != 302)
        return reply;

    bool chunked = false;
    while (true) {
        if (stop.stop_requested())
            return std::nullopt;
        const auto line = source.ReadLine();
        if (!line)
            return std::nullopt;
        reply.head += *line + "\r\n";
        // The check follows the append, so the head may pass the cap by one line before the reply
        // is dropped.
        if (reply.head.size() > kMaxReplyHead)
            return std::nullopt;
        if (line->empty())
            break;
        const auto facts = InspectBodyHeader(*line, kSiteReading);
        if (facts.contentLength)
            reply.contentlength = static_cast<std::int32_t>(*facts.contentLength);
        // When several header lines give these facts, the last one wins.
        if (facts.chunked)
            chunked = *facts.chunked;
    }
    if (use == ReplyUse::Service)
        reply.head.clear();
    if (!ReadBody(source, chunked, stop, reply))
        return std::nullopt;
    return reply;
}

} // namespace flickport
