/*
 * Decides whether one backticked name of the map holds in the tree. problemWithName sorts it into
 * a file:member pair, a C++ name, a word pattern, a path glob, or a plain path or text, binds it
 * to the row's folder where that applies, and hands it to the check for that kind. Each check
 * searches the CodeTree's paths, definitions, words or literals and returns an empty string when
 * the name holds, else the reason.
 */
#include "name_rules.h"

#include "map_text.h"
#include "name_chars.h"

#include <algorithm>
#include <cctype>
#include <fnmatch.h>
#include <optional>

namespace mapcheck {
namespace {

std::vector<std::string> splitScope(const std::string& name)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Example: a::b::c gives a, b and c; ::x gives an empty first part, which isIdentifierChain
    // rejects.
    for (std::size_t at; (at = name.find("::", start)) != std::string::npos; start = at + 2)
        parts.push_back(name.substr(start, at - start));
    parts.push_back(name.substr(start));
    return parts;
}

bool isIdentifierChain(const std::string& text)
{
    for (const std::string& part : splitScope(text)) {
        const std::string bare = part.starts_with("~") ? part.substr(1) : part;
        if (bare.empty() || std::isdigit(static_cast<unsigned char>(bare[0])) ||
            !std::all_of(bare.begin(), bare.end(), isWordChar))
            return false;
    }
    return true;
}

// `*` stands for any run of characters other than '/'.
bool globMatches(const std::string& pattern, const std::string& text)
{
    return fnmatch(pattern.c_str(), text.c_str(), FNM_PATHNAME) == 0;
}

// Within a folder's row, what the folder's tests hold is not the folder's.
bool underFolder(const std::string& path, const std::string& folder)
{
    // With folder casemoor/base/, casemoor/base/net/a.cpp is under it, but the folder itself and
    // casemoor/base/tests/a.cpp are not.
    return folder.empty() ||
           (path.starts_with(folder) && path != folder && !inTestOnlyFolder(path.substr(folder.size())));
}

template <class Visit>
bool anyFile(const CodeTree& tree, const std::string& folder, Visit visit)
{
    return std::any_of(tree.files.begin(), tree.files.end(),
                       [&](const auto& entry) { return underFolder(entry.first, folder) && visit(entry.second); });
}

bool definitionMatches(const Definition& d, const std::vector<std::string>& scoped)
{
    if (d.name != scoped.back())
        return false;
    if (scoped.size() == 1)
        return true;
    // The owner is every part but the last: Window::show needs a show scoped Window or ending in
    // ::Window, such as casemoor::Window.
    std::string owner = scoped.front();
    for (std::size_t i = 1; i + 1 < scoped.size(); ++i)
        owner += "::" + scoped[i];
    return scopeMatches(d.scope, owner);
}

// A declaration alone counts only where `declared` allows it (a header's).
bool defines(const CodeFile& file, const std::vector<std::string>& scoped, bool declared)
{
    const auto matches = [&](const Definition& d) { return (d.complete || declared) && definitionMatches(d, scoped); };
    // Product sources fill definitions and build files fill buildNames, so a one-part name may be
    // defined by either.
    return std::any_of(file.definitions.begin(), file.definitions.end(), matches) ||
           (scoped.size() == 1 && std::count(file.buildNames.begin(), file.buildNames.end(), scoped[0]) > 0);
}

bool textHolds(const CodeFile& file, const std::string& text)
{
    // Literals are searched for the text anywhere in them; a library counts only by its whole
    // name, such as libdownload.so.
    return std::any_of(file.literals.begin(), file.literals.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; }) ||
           std::count(file.libraries.begin(), file.libraries.end(), text) > 0;
}

std::string where(const std::string& folder)
{
    return folder.empty() ? std::string() : " under " + folder;
}

std::string fileMemberProblem(const CodeTree& tree, const std::string& path, const std::string& member)
{
    const std::vector<std::string> files = pathsNamed(tree, path);
    if (files.empty())
        return "no file " + path;
    const std::vector<std::string> scoped = splitScope(member);
    // Any one file of that name that defines the member is enough: for window.cpp:Window::show,
    // some window.cpp defining Window::show.
    for (const std::string& f : files)
        if (const CodeFile* source = productSource(tree, f); source && defines(*source, scoped, f.ends_with(".h")))
            return {};
    // When files were found but none is a product source, this reason is given instead of the
    // missing member.
    if (std::none_of(files.begin(), files.end(), [&](const std::string& f) { return productSource(tree, f); }))
        return path + " is not product code";
    return path + " does not define " + member;
}

std::string codeNameProblem(const CodeTree& tree, const std::string& name, const std::string& folder)
{
    const std::vector<std::string> scoped = splitScope(name);
    if (anyFile(tree, folder, [&](const CodeFile& f) { return defines(f, scoped, false); }))
        return {};
    // A one-part name that no code defines may still name a path, such as a folder called base.
    if (scoped.size() == 1 && !pathsNamed(tree, name, folder).empty())
        return {};
    return "no code defines " + name + where(folder);
}

std::string wordPatternProblem(const CodeTree& tree, const std::string& pattern, const std::string& folder)
{
    const bool found = anyFile(tree, folder, [&](const CodeFile& f) {
        // Example: on_*_clicked holds when some file under the folder has a word like
        // on_save_clicked.
        return std::any_of(f.words.begin(), f.words.end(),
                           [&](const std::string& w) { return globMatches(pattern, w); });
    });
    return found ? std::string() : "no code name matches" + where(folder);
}

// A pattern matches a path whole or from one of its folders on.
bool pathMatches(const std::string& pattern, const std::string& path)
{
    const std::string bare = path.ends_with("/") ? path.substr(0, path.size() - 1) : path;
    if (globMatches(pattern, bare))
        return true;
    // Example: *.cmake fails on cmake/Helpers.cmake as a whole, since * stops at /, but matches
    // Helpers.cmake after the slash.
    for (std::size_t slash = bare.find('/'); slash != std::string::npos; slash = bare.find('/', slash + 1))
        if (globMatches(pattern, bare.substr(slash + 1)))
            return true;
    return false;
}

bool anyPathMatches(const CodeTree& tree, const std::string& pattern, const std::string& folder)
{
    return std::any_of(tree.paths.begin(), tree.paths.end(),
                       [&](const std::string& p) { return underFolder(p, folder) && pathMatches(pattern, p); });
}

std::string pathOrTextProblem(const CodeTree& tree, const std::string& name, const std::string& folder)
{
    // The name.* pattern lets a path leave out the extension: casemoor/base/window holds when a
    // file such as window.h or window.cpp is there.
    if (!pathsNamed(tree, name, folder).empty() || anyPathMatches(tree, name + ".*", folder))
        return {};
    const std::string text = name.ends_with("/") ? name.substr(0, name.size() - 1) : name;
    // Text is sought only for names with no slash inside; --verbose, say, holds when a script's
    // text contains it.
    if (text.find('/') == std::string::npos &&
        anyFile(tree, folder, [&](const CodeFile& f) { return textHolds(f, text); }))
        return {};
    return "no such file, folder or text in the code" + where(folder);
}

// `file.cpp:name` split at the colon after the file, or nothing.
std::optional<std::pair<std::string, std::string>> fileAndMember(const std::string& name)
{
    const std::size_t colon = name.find(':');
    // A first colon that begins :: is a scope, so Window::show is never split; window.cpp:
    // Window::show gives window.cpp and Window::show.
    if (colon == std::string::npos || name.compare(colon, 2, "::") == 0)
        return std::nullopt;
    const std::string file = name.substr(0, colon);
    const std::string member = trimmed(name.substr(colon + 1));
    if (isSourcePath(file) && isIdentifierChain(member))
        return std::pair{file, member};
    return std::nullopt;
}

bool isWordPattern(const std::string& name)
{
    // Only name characters and * count, as in on_*_clicked; a name with * and a dot or slash is a
    // path glob instead.
    return name.find('*') != std::string::npos &&
           std::all_of(name.begin(), name.end(), [](char c) { return isWordChar(c) || c == '*'; });
}

} // namespace

std::vector<std::string> pathsNamed(const CodeTree& tree, std::string name, const std::string& folder)
{
    if (name.starts_with("./"))
        name.erase(0, 2);
    std::vector<std::string> found;
    for (const std::string& p : tree.paths) {
        if (!underFolder(p, folder))
            continue;
        // A folder compares without its slash unless the name ends in one, so base finds
        // casemoor/base/ while base/ finds only folders.
        const std::string bare = p.ends_with("/") && !name.ends_with("/") ? p.substr(0, p.size() - 1) : p;
        // Whole trailing components only: base matches casemoor/base but not casemoor/database.
        if (bare == name || bare.ends_with("/" + name))
            found.push_back(p);
    }
    return found;
}

bool scopeMatches(const std::string& scope, const std::string& wanted)
{
    // Whole scope parts only: ns::Window matches Window, but ns::MyWindow does not.
    return scope == wanted || scope.ends_with("::" + wanted);
}

std::string problemWithName(const CodeTree& tree, const std::string& name, const std::string& folder)
{
    if (const auto member = fileAndMember(name))
        return fileMemberProblem(tree, member->first, member->second);
    // A name with a blank is prose and is never checked.
    if (name.find_first_of(" \t") != std::string::npos)
        return {};
    // A name with a slash says where it is, and an extension is the code's
    // wherever it stands; the folder of the row binds neither.
    const bool extension = name.starts_with(".") && name.find('/') == std::string::npos;
    const std::string within = name.find('/') == std::string::npos && !extension ? folder : std::string();
    // The checks run in this order and the first fit decides: a C++ name, a word pattern, another
    // glob, then a path or text.
    if (isIdentifierChain(name))
        return codeNameProblem(tree, name, within);
    if (isWordPattern(name))
        return wordPatternProblem(tree, name, within);
    if (name.find('*') != std::string::npos)
        return anyPathMatches(tree, name, within) ? std::string() : "no path matches" + where(within);
    return pathOrTextProblem(tree, name, within);
}

} // namespace mapcheck
