#include "forms/flv_cache_cleaner.h"

#include "base/ascii_case.h"

#include <string>
#include <string_view>

namespace flickport {
namespace {

// The pattern "*.flv" matches any name ending in ".flv", a bare ".flv"
// included (which has no extension as std::filesystem sees it).
bool IsFlvName(const std::filesystem::path& path)
{
    constexpr std::string_view suffix = ".flv";
    const std::string name = path.filename().string();
    return name.size() >= suffix.size() &&
           EqualsNoCase(std::string_view(name).substr(name.size() - suffix.size()), suffix);
}

} // namespace

int DeleteFlvFiles(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return 0;
    int deleted = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (it->is_directory(entryError) || !IsFlvName(it->path()))
            continue;
        // A read-only file is deleted too: clear its protection first.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow,
                                     entryError);
        if (std::filesystem::remove(it->path(), entryError))
            ++deleted;
    }
    return deleted;
}

} // namespace flickport
