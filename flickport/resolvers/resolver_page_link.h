// What the resolver thread needs of the page it was started for. An
// implementation is tied to that one page: once a newer page has started,
// it registers, stops and reports nothing.
#pragma once

#include <cstdint>
#include <string>

namespace flickport {

class ResolverPageLink {
public:
    virtual ~ResolverPageLink() = default;
    // RegisterUrl with request and responsehead empty and contentlength 0.
    virtual void RegisterVideo(const std::string& videourl, std::int32_t index) = 0;
    // StopPage of the page window.
    virtual void StopPage() = 0;
    // outproc(page window, its pageurl), when outproc is set.
    virtual void ReportPageDone() = 0;
};

} // namespace flickport
