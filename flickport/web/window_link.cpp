/*
 * Each call takes the mutex and checks its pointer. Once Cut has run, posts and timers fail, the
 * proxy is empty, nothing counts as cached and stores are dropped. Cut takes the same lock, so a
 * call already inside finishes before Cut returns.
 */
#include "web/window_link.h"

namespace flickport {

bool WindowLink::Post(std::uint32_t msg, std::uintptr_t wparam)
{
    std::lock_guard lock(mutex_);
    return loop_ && loop_->PostMessage(window_, msg, wparam);
}

bool WindowLink::SetTimer(std::uintptr_t id, std::uint32_t intervalMs)
{
    std::lock_guard lock(mutex_);
    return loop_ && loop_->SetTimer(window_, id, intervalMs);
}

void WindowLink::KillTimer(std::uintptr_t id)
{
    std::lock_guard lock(mutex_);
    if (loop_)
        loop_->KillTimer(window_, id);
}

std::string WindowLink::HttpProxy()
{
    std::lock_guard lock(mutex_);
    if (!internet_)
        return {};
    const auto proxy = internet_->HttpProxy();
    // With no HTTP proxy set the result is empty, meaning a direct connection.
    return proxy ? proxy->host + ":" + proxy->port : std::string();
}

bool WindowLink::IsCached(const std::string& url)
{
    std::lock_guard lock(mutex_);
    return cache_ && cache_->Load(url).has_value();
}

void WindowLink::Store(const std::string& url, const std::string& body)
{
    std::lock_guard lock(mutex_);
    if (cache_)
        cache_->Store(url, body);
}

std::pair<MessageLoop*, WindowHandle> WindowLink::Cut()
{
    std::lock_guard lock(mutex_);
    internet_ = nullptr;
    cache_ = nullptr;
    // Only the first Cut hands back the loop. window_ is kept, so a later call gets the handle
    // with a null loop.
    return {std::exchange(loop_, nullptr), window_};
}

} // namespace flickport
