#pragma once
// A page's threads (resolver, address list) reach their page through a
// PageLink tied to that one page: once a newer page has been started, or the
// window has closed, the link registers, stops and reports nothing, so a late
// thread never stops or describes the next page.

#include <cstdint>
#include <memory>
#include <string>

#include "resolvers/resolver_page_link.h"

namespace flickport {

class TwebForm;

class PageLink final : public ResolverPageLink {
public:
    PageLink(std::weak_ptr<TwebForm> page, std::uint64_t serial, std::string pageurl);

    // RegisterUrl of the video for this page; false when nothing was
    // registered (a stale page, or an address RegisterUrl refuses).
    bool Register(const std::string& videourl, std::int32_t index);
    void RegisterVideo(const std::string& videourl, std::int32_t index) override;
    void StopPage() override;
    // outproc(page window, this page's address).
    void ReportPageDone() override;

    bool IsCurrent() const;
    const std::string& PageUrl() const { return pageurl_; }

private:
    std::shared_ptr<TwebForm> CurrentPage() const;

    std::weak_ptr<TwebForm> page_;
    std::uint64_t serial_;
    std::string pageurl_;
};

} // namespace flickport
