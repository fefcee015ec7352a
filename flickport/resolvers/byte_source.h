// Where a reply's bytes come from: the resolver's socket, or a buffer (tests
// and fuzzing). Every read waits at most the source's time-out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace flickport {

class TcpSocket;

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // One line without its end (LF or CR LF); nullopt on error, time-out or close.
    virtual std::optional<std::string> ReadLine() = 0;
    // One to `max` bytes; nullopt on error, time-out or close.
    virtual std::optional<std::string> ReadSome(std::size_t max) = 0;
};

class SocketByteSource : public ByteSource {
public:
    explicit SocketByteSource(TcpSocket& socket) : socket_(socket) {}
    std::optional<std::string> ReadLine() override;
    std::optional<std::string> ReadSome(std::size_t max) override;

private:
    TcpSocket& socket_;
};

// A reply held in memory; the end of the buffer reads as a closed connection.
class BufferByteSource : public ByteSource {
public:
    explicit BufferByteSource(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::string> ReadLine() override;
    std::optional<std::string> ReadSome(std::size_t max) override;

private:
    std::string_view bytes_;
};

} // namespace flickport
