/*
 * Moves hand the descriptor over and leave the source at -1, and copies are deleted, so only one
 * owner can close it. Release gives the descriptor up without closing it, and the caller must then
 * close it. Reset closes the old descriptor and adopts the new one, and the destructor is a plain
 * Reset(). Any negative value means empty.
 */
#pragma once
// An owned file descriptor: closed exactly once, when the owner goes away.

#include <utility>

namespace flickport {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) noexcept : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.fd_, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int Get() const noexcept { return fd_; }
    bool Valid() const noexcept { return fd_ >= 0; }
    explicit operator bool() const noexcept { return Valid(); }
    int Release() noexcept { return std::exchange(fd_, -1); }
    void Reset(int fd = -1) noexcept;

private:
    int fd_ = -1;
};

} // namespace flickport
