#pragma once
// What the minimal browser takes from a page without running it: the
// sources of its frames and iframes, and the sources of its embedded media
// (embed, object with its movie/src params, video and audio with source).
// Script and style text, comments and everything else are passed over.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flickport {

struct PageLinks {
    std::vector<std::string> frames;
    std::vector<std::string> media;
    bool operator==(const PageLinks&) const = default;
};

// Addresses resolved against the page (or its <base href>); only http and
// https addresses are kept, each once, in page order.
PageLinks ScanPageLinks(std::string_view html, std::string_view pageUrl);

// ref resolved against base; nullopt unless the result is http or https.
std::optional<std::string> ResolveLink(std::string_view base, std::string_view ref);

// The text with its character references (&amp; &#38; &#x26; ...) decoded.
std::string DecodeHtmlText(std::string_view text);

} // namespace flickport
