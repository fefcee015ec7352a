/*
 * Picks a per-user path from the environment, treating empty variables as unset.
 */
#include "desktop/user_paths.h"

#include <cstdlib>

namespace flickport {
namespace {

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::filesystem::path UserPath(const char* overrideVariable, const char* xdgVariable, const char* homeFolder,
                               const std::filesystem::path& leaf)
{
    if (const char* path = Variable(overrideVariable))
        return path;
    if (const char* base = Variable(xdgVariable))
        return std::filesystem::path(base) / leaf;
    const char* home = Variable("HOME");
    // With neither variable set and HOME=/h, (X, XDG_CACHE_HOME, .cache, flickport/urlcache) gives
    // /h/.cache/flickport/urlcache; without HOME the path is relative to the current folder.
    return std::filesystem::path(home ? home : ".") / homeFolder / leaf;
}

} // namespace flickport
