/*
 * Implements Turllist. Each public method takes lock_ once, and the *Locked helpers expect it
 * already held, which lets FindOrAdd search and add under a single hold. Items sit in items_ from
 * oldest to newest, with current_ the last one added. Searches walk backwards, so the newest match
 * wins.
 */
#include "core/url_list.h"

namespace flickport {

Turllist::~Turllist()
{
    Clear();
}

// Caller holds lock_. The item becomes current even when an older item has the same address.
void Turllist::AddLocked(const UrlItemPtr& item)
{
    items_.push_back(item);
    current_ = item;
}

UrlItemPtr Turllist::Add(UrlItemPtr item)
{
    std::lock_guard lock(lock_);
    AddLocked(item);
    return item;
}

Turllist::Found Turllist::FindOrAdd(UrlItemPtr candidate)
{
    std::lock_guard lock(lock_);
    // The view points into the candidate's string, which stays alive because candidate is held
    // until the method returns.
    const std::string_view wanted = candidate->videourl;
    if (auto found = FindNewestLocked([&](const Turlitem& item) { return rules_.SameVideo(item.videourl, wanted); }))
        return {std::move(found), false};
    AddLocked(candidate);
    return {std::move(candidate), true};
}

bool Turllist::Clear()
{
    std::lock_guard lock(lock_);
    // Pops from the back, so items drop last first; a thread holding a shared pointer still keeps
    // its item.
    while (!items_.empty())
        items_.pop_back();
    current_.reset();
    return true;
}

template <class Match>
UrlItemPtr Turllist::FindNewest(Match match) const
{
    std::lock_guard lock(lock_);
    return FindNewestLocked(match);
}

template <class Match>
UrlItemPtr Turllist::FindNewestLocked(Match match) const
{
    // Returns the first match from the newest end, and null when nothing matches or the list is
    // empty.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (match(**it))
            return *it;
    }
    return nullptr;
}

UrlItemPtr Turllist::FindByUrl(std::string_view wanted) const
{
    return FindNewest([&](const Turlitem& item) { return rules_.SameVideo(item.videourl, wanted); });
}

UrlItemPtr Turllist::FindById(std::string_view id) const
{
    return FindNewest([&](const Turlitem& item) { return item.id == id; });
}

UrlItemPtr Turllist::current() const
{
    std::lock_guard lock(lock_);
    return current_;
}

std::size_t Turllist::Count() const
{
    std::lock_guard lock(lock_);
    return items_.size();
}

} // namespace flickport
