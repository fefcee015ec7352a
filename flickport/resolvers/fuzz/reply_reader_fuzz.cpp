// The reply reader on arbitrary bytes from the server, in both uses, and
// the unpacking of whatever body it returns.
#include <cstdint>
#include <string_view>

#include "resolvers/gzip_body.h"
#include "resolvers/reply_limits.h"
#include "resolvers/reply_reader.h"

using namespace flickport;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
        return 0;
    const ReplyUse use = (bytes[0] & 1) ? ReplyUse::Service : ReplyUse::Page;
    const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    BufferByteSource source(input);
    const auto reply = ReadReply(source, use, {});
    if (!reply)
        return 0;
    if (reply->body.size() > kMaxReplyBody || reply->head.size() > kMaxReplyHead + (1 << 20))
        __builtin_trap();
    if (use == ReplyUse::Service && reply->statuscode != 200)
        __builtin_trap();
    const auto unpacked = UnpackBody(reply->body);
    if (unpacked && unpacked->size() > kMaxReplyBody)
        __builtin_trap();
    return 0;
}
