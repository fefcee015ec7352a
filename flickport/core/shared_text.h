#pragma once
// A text that one thread writes while others read it: every access copies
// under a small lock, so a reader never sees a half-written string.

#include <mutex>
#include <string>

namespace flickport {

class SharedText {
public:
    SharedText() = default;
    explicit SharedText(std::string value) : value_(std::move(value)) {}
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText&) = delete;

    std::string Get() const
    {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Set(std::string value)
    {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    std::string value_;
};

} // namespace flickport
