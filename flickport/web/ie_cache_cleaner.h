#pragma once
// Removes a page player's files from the browser's cache so that the browser
// fetches them again through the proxy. The player's More.swf, Panel.swf and
// Roll.swf stay. The walk ends when running() turns false, at the end of the
// cache, and at any answer of the cache other than "buffer too small".

#include <functional>
#include <string_view>

#include "desktop/url_cache.h"

namespace flickport {

// pump runs between entries (not after a spared one), so that a stop request
// can be handled in the middle of the walk.
void CleanPlayerCache(UrlCache& cache, std::string_view prefix, const std::function<bool()>& running,
                      const std::function<void()>& pump);

} // namespace flickport
