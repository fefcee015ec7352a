#include "forms/flv_cache_cleaner.h"

#include "platform/ascii_case.h"

namespace flickport {
namespace {

bool IsFlvName(const std::filesystem::path& path)
{
    return EqualsNoCase(path.extension().string(), ".flv");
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
