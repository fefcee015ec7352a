#pragma once
// Splits an address into its parts. Missing parts take defaults: scheme
// "http", port "80" ("443" for https, "21" for ftp), path "/". Text without
// "://" is taken as host[:port][/path] unless it begins with "/", which
// leaves the host empty (an origin-form request target). A fragment ("#...")
// is dropped: it never travels to a server.

#include <string>
#include <string_view>

namespace flickport {

struct UrlParts {
    std::string scheme;
    std::string user;
    std::string password;
    std::string host;       // without the brackets of an IPv6 literal
    std::string port;       // as written, or the scheme's default
    std::string path;       // begins with "/"
    std::string parameters; // after "?", without it

    // path, then "?" and the parameters when there are any.
    std::string Target() const;
    bool operator==(const UrlParts&) const = default;
};

UrlParts SplitUrl(std::string_view url);

} // namespace flickport
