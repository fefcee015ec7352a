/*
 * Walks the browser's URL cache once: a sizing call, then the first entry, then for each later
 * entry a size query and a fetch. Entries whose upper-cased source contains the prefix are deleted
 * unless they name a spared player file, and pump runs between entries.
 */
#include "web/ie_cache_cleaner.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/ascii_case.h"

namespace flickport {
namespace {

// These are matched against the upper-cased source, so they are written in upper case.
constexpr std::array<std::string_view, 3> kSparedPlayerFiles = {"MORE.SWF", "PANEL.SWF", "ROLL.SWF"};

// Deletes the entry when it is one of the player's files; true when it names
// a spared file.
bool Examine(UrlCache& cache, const UrlCacheEntry& entry, const std::string& upperPrefix)
{
    // Both sides are upper-cased so the match ignores ASCII case, while the delete uses the source
    // URL as stored.
    const std::string source = ToUpperAscii(entry.sourceUrl);
    const bool spared = std::any_of(kSparedPlayerFiles.begin(), kSparedPlayerFiles.end(),
                                    [&](std::string_view name) { return source.find(name) != std::string::npos; });
    if (!spared && source.find(upperPrefix) != std::string::npos)
        cache.DeleteUrlCacheEntry(entry.sourceUrl);
    return spared;
}

} // namespace

void CleanPlayerCache(UrlCache& cache, std::string_view prefix, const std::function<bool()>& running,
                      const std::function<void()>& pump)
{
    const std::string upperPrefix = ToUpperAscii(prefix);
    std::uint32_t size = 0;
    std::uint32_t error = 0;
    // The first call passes no buffer and only asks for the size; any other answer, such as one
    // for an empty cache, ends the walk before it starts.
    cache.FindFirstUrlCacheEntry(nullptr, &size, &error);
    if (error != ERROR_INSUFFICIENT_BUFFER)
        return;
    UrlCacheEntry entry;
    const auto search = cache.FindFirstUrlCacheEntry(&entry, &size, &error);
    if (!search)
        return;
    // pump does not run after the first entry, only inside the loop.
    Examine(cache, entry, upperPrefix);
    while (running()) {
        std::uint32_t needed = 0;
        // Each step first asks for the size with no buffer, then fetches the entry with the size
        // it was given.
        if (search->FindNextUrlCacheEntry(nullptr, &needed) != ERROR_INSUFFICIENT_BUFFER)
            break; // no more items, or an answer that would not change
        UrlCacheEntry next;
        // A failed fetch counts as not spared, so pump still runs.
        const bool spared =
            search->FindNextUrlCacheEntry(&next, &needed) == ERROR_SUCCESS && Examine(cache, next, upperPrefix);
        if (!spared)
            pump();
    }
}

} // namespace flickport
