/*
 * Keeps each cache entry as a pair of files named by a hash of its address: .data holds the bytes
 * and .url holds the address. A search takes the sorted list of .url files when it starts and
 * reads each entry afresh on every FindNextUrlCacheEntry call, so entries deleted meanwhile are
 * skipped. The search holds a reference to its cache and must not outlive it.
 */
#include "desktop/url_cache.h"

#include "desktop/user_paths.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace flickport {
namespace {

constexpr std::uint32_t EntryRecordSize = 80;

// The hash is written in hex without padding; the same address always maps to the same pair of
// files.
std::string AddressKey(std::string_view url)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a: stable across builds
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // A file that cannot be opened gives nothing, while an empty one gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteWhole(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

std::uint32_t Deliver(const UrlCacheEntry& found, UrlCacheEntry* entry, std::uint32_t* size)
{
    const auto needed = UrlCacheEntrySize(found);
    // With no buffer, no size or too small a size, only *size is filled in, so the caller can
    // retry with that many bytes.
    if (entry == nullptr || size == nullptr || *size < needed) {
        if (size != nullptr)
            *size = needed;
        return ERROR_INSUFFICIENT_BUFFER;
    }
    *entry = found;
    return ERROR_SUCCESS;
}

} // namespace

std::uint32_t UrlCacheEntrySize(const UrlCacheEntry& entry)
{
    return EntryRecordSize + std::uint32_t(entry.sourceUrl.size() + 1 + entry.localFile.string().size() + 1);
}

std::filesystem::path UrlCache::DefaultFolder()
{
    return UserPath("FLICKPORT_CACHE_DIR", "XDG_CACHE_HOME", ".cache", "flickport/urlcache");
}

UrlCache::UrlCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path UrlCache::DataFile(std::string_view url) const
{
    return folder_ / (AddressKey(url) + ".data");
}

bool UrlCache::Store(std::string_view url, std::string_view bytes)
{
    std::error_code ec;
    // Errors here are ignored; a folder that cannot be made shows up as a failed write below.
    std::filesystem::create_directories(folder_, ec);
    auto data = DataFile(url);
    auto address = data;
    address.replace_extension(".url");
    // Data goes first and the address is written only if that succeeds, so a failed data write
    // leaves no new address file.
    return WriteWhole(data, bytes) && WriteWhole(address, url);
}

std::optional<std::string> UrlCache::Load(std::string_view url) const
{
    return ReadWhole(DataFile(url));
}

bool UrlCache::DeleteUrlCacheEntry(std::string_view url)
{
    auto data = DataFile(url);
    auto address = data;
    address.replace_extension(".url");
    std::error_code ec;
    // Whether the entry existed is judged by its address file alone; the data file is removed
    // regardless.
    const bool had = std::filesystem::remove(address, ec);
    std::filesystem::remove(data, ec);
    return had;
}

std::optional<UrlCacheEntry> UrlCache::EntryAt(const std::filesystem::path& addressFile) const
{
    auto url = ReadWhole(addressFile);
    if (!url)
        return std::nullopt;
    auto data = addressFile;
    data.replace_extension(".data");
    std::error_code ec;
    const auto size = std::filesystem::file_size(data, ec);
    // A missing data file is reported as size 0 rather than dropping the entry.
    return UrlCacheEntry{std::move(*url), data, ec ? 0 : size};
}

std::vector<std::filesystem::path> UrlCache::AddressFiles() const
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".url")
            files.push_back(it->path());
    }
    // Sorted so a walk visits entries in a fixed order, by hashed name rather than by address.
    std::sort(files.begin(), files.end());
    return files;
}

std::unique_ptr<UrlCache::Search> UrlCache::FindFirstUrlCacheEntry(UrlCacheEntry* entry, std::uint32_t* size,
                                                                   std::uint32_t* error) const
{
    std::unique_ptr<Search> search(new Search(*this, AddressFiles()));
    const auto answer = search->FindNextUrlCacheEntry(entry, size);
    if (error != nullptr)
        *error = answer;
    if (answer != ERROR_SUCCESS)
        return nullptr;
    return search;
}

std::uint32_t UrlCache::Search::FindNextUrlCacheEntry(UrlCacheEntry* entry, std::uint32_t* size)
{
    for (; next_ < keys_.size(); ++next_) {
        const auto found = cache_.EntryAt(keys_[next_]);
        if (!found)
            continue; // deleted since the search began
        const auto answer = Deliver(*found, entry, size);
        if (answer == ERROR_SUCCESS)
            ++next_;
        return answer;
    }
    return ERROR_NO_MORE_ITEMS;
}

} // namespace flickport
