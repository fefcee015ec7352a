#pragma once
// Reading message heads line by line within a budget of bytes, so that no
// peer fills the memory with a head that never ends.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "sockets/tcp_socket.h"

namespace flickport {

// A head larger than this is no request or response a browser or server
// sends.
inline constexpr std::size_t kMaxHeadBytes = std::size_t{1} << 20;

// What the heads of one message may still take. Each line counts with its
// line end.
class HeadBudget {
public:
    explicit HeadBudget(std::size_t bytes = kMaxHeadBytes) : left_(bytes) {}

    // One line; nullopt on a receive error or when the line would pass the
    // budget (Exceeded() tells which).
    std::optional<std::string> Line(TcpSocket& from);
    bool Exceeded() const { return exceeded_; }

private:
    std::size_t left_;
    bool exceeded_ = false;
};

// Header lines up to the empty line that ends the head, each non-empty one
// handed to `each`; false on a receive error or a head past the budget.
bool ReadHeadLines(TcpSocket& from, HeadBudget& budget, const std::function<void(std::string)>& each);

} // namespace flickport
