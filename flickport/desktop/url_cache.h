#pragma once
// The browser layer's disk cache, walked and pruned the way the system's
// Internet cache is: a first/next search whose calls answer 122 (buffer too
// small, the needed size filled in) or 259 (no more entries), and deletion
// by source address. Each entry is a data file with its address beside it.
// Default folder: $XDG_CACHE_HOME/flickport/urlcache; FLICKPORT_CACHE_DIR
// names another (tests).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flickport {

inline constexpr std::uint32_t ERROR_SUCCESS = 0;
inline constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr std::uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr std::uint32_t ERROR_NO_MORE_ITEMS = 259;

struct UrlCacheEntry {
    std::string sourceUrl;
    std::filesystem::path localFile;
    std::uint64_t size = 0;
};

// The buffer size a caller needs for the entry (record plus both texts).
std::uint32_t UrlCacheEntrySize(const UrlCacheEntry& entry);

class UrlCache {
public:
    static std::filesystem::path DefaultFolder();
    explicit UrlCache(std::filesystem::path folder = DefaultFolder());

    bool Store(std::string_view url, std::string_view bytes);
    std::optional<std::string> Load(std::string_view url) const;
    // False with ERROR_FILE_NOT_FOUND semantics when no entry has the address.
    bool DeleteUrlCacheEntry(std::string_view url);

    // A running search over the entries present when it began; an entry
    // deleted meanwhile is passed over. Closing is destruction.
    class Search {
    public:
        // entry null or *size too small: ERROR_INSUFFICIENT_BUFFER with *size
        // set; ERROR_NO_MORE_ITEMS at the end; ERROR_SUCCESS and the entry.
        std::uint32_t FindNextUrlCacheEntry(UrlCacheEntry* entry, std::uint32_t* size);

    private:
        friend class UrlCache;
        Search(const UrlCache& cache, std::vector<std::filesystem::path> keys) : cache_(cache), keys_(std::move(keys))
        {}
        const UrlCache& cache_;
        std::vector<std::filesystem::path> keys_;
        std::size_t next_ = 0;
    };

    // The first entry; without a search (and with *error set) when the buffer
    // is missing or too small (122, *size set) or the cache is empty (259).
    std::unique_ptr<Search> FindFirstUrlCacheEntry(UrlCacheEntry* entry, std::uint32_t* size,
                                                   std::uint32_t* error) const;

private:
    std::filesystem::path DataFile(std::string_view url) const;
    std::optional<UrlCacheEntry> EntryAt(const std::filesystem::path& addressFile) const;
    std::vector<std::filesystem::path> AddressFiles() const;

    std::filesystem::path folder_;
};

} // namespace flickport
