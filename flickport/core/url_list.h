#pragma once
// Turllist: the registered videos, newest last, under one lock held for a
// single Add, FindOrAdd, Clear or search. Searches run newest first and
// return a shared item or null; which address is which video the sites'
// address rules decide.

#include <mutex>
#include <string_view>
#include <vector>

#include "core/url_item.h"
#include "core/video_address_rules.h"

namespace flickport {

class Turllist {
public:
    // The rules must outlive the list.
    explicit Turllist(const VideoAddressRules& rules = PlainAddressRules()) : rules_(rules) {}
    Turllist(const Turllist&) = delete;
    Turllist& operator=(const Turllist&) = delete;
    ~Turllist();

    // Appends the item (filled beforehand, so no thread finds it half made),
    // makes it current and returns it.
    UrlItemPtr Add(UrlItemPtr item = std::make_shared<Turlitem>());
    const VideoAddressRules& Rules() const { return rules_; }

    // The newest item FindByUrl finds for the candidate's videourl, or else the
    // candidate, added as Add does; both under one hold of the lock, so two
    // threads that report one address at once never both add it.
    struct Found {
        UrlItemPtr item;
        bool added = false;
    };
    Found FindOrAdd(UrlItemPtr candidate);
    // Drops every item, last first; threads holding one keep it.
    bool Clear();
    UrlItemPtr FindByUrl(std::string_view wanted) const;
    UrlItemPtr FindById(std::string_view id) const;

    UrlItemPtr current() const;
    std::size_t Count() const;

private:
    template <class Match>
    UrlItemPtr FindNewest(Match match) const;
    template <class Match>
    UrlItemPtr FindNewestLocked(Match match) const;
    void AddLocked(const UrlItemPtr& item);

    const VideoAddressRules& rules_;
    mutable std::mutex lock_;
    std::vector<UrlItemPtr> items_;
    UrlItemPtr current_;
};

} // namespace flickport
