#pragma once
// How many connections a listener serves at once, against its limit: a
// connection takes a place before it is handed to a worker and gives it back
// when it ends. A limit of 0 admits every connection.

#include <atomic>
#include <cstddef>

namespace flickport {

class ConnectionLimit {
public:
    explicit ConnectionLimit(std::size_t limit) : limit_(limit) {}

    // False when every place is taken.
    bool TryTake();
    void Release();

private:
    const std::size_t limit_;
    std::atomic<std::size_t> serving_{0};
};

} // namespace flickport
