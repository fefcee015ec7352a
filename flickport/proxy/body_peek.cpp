/*
 * Reads exactly n bytes, then puts them back so that the next read sees them again.
 */
#include "proxy/body_peek.h"

namespace flickport {

std::optional<std::string> PeekBody(TcpSocket& from, std::size_t n)
{
    auto bytes = from.ReceiveExact(n);
    if (bytes)
        from.Unreceive(*bytes);
    return bytes;
}

} // namespace flickport
