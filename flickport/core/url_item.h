#pragma once
// Turlitem: one registered video. Every field but lasttick is filled before
// the item enters the list and never changes afterwards, so threads read them
// without a lock; lasttick is updated by repeated registrations.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace flickport {

struct Turlitem {
    std::string flag;
    std::string pageurl;
    std::string localurl;
    std::string videourl; // the FindByUrl key
    std::string responsehead;
    std::string request;
    std::int32_t contentlength = 0;
    std::string param; // still scrambled
    std::string extra;
    std::int32_t index = 0;
    std::atomic<std::uint32_t> lasttick{0};
    std::string id; // the FindById key
};

// Items are shared: a thread that found one keeps it valid through a clear.
using UrlItemPtr = std::shared_ptr<Turlitem>;

} // namespace flickport
