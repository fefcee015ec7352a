/*
 * Runs universal-ctags once over a list of files and turns its tab-separated tags into Definition
 * records keyed by file. findDefinitions builds a quoted shell command, reads all of ctags'
 * output, then passes each line to readTag. readTag looks up each tag's kind in kKinds and drops
 * tags that lie inside a function body. One set of local scopes is shared across all lines, and it
 * works only because a local type's tag comes before its members.
 */
#include "source_definitions.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace mapcheck {
namespace {

// The kinds of tag that define or declare a name; namespaces and enumerators do not.
const std::map<std::string, std::pair<Definition::Kind, bool>> kKinds = {
    {"class", {Definition::Type, true}},          {"struct", {Definition::Type, true}},
    {"union", {Definition::Type, true}},          {"enum", {Definition::Type, true}},
    {"typedef", {Definition::Type, true}},        {"function", {Definition::Function, true}},
    {"prototype", {Definition::Function, false}}, {"member", {Definition::Other, true}},
    {"variable", {Definition::Other, true}},      {"macro", {Definition::Other, true}},
    {"externvar", {Definition::Other, false}},
};

// --sort=no keeps tags in source order, which readTag's tracking of local scopes needs.
const char* const kCtags = "ctags-universal --kinds-C=+px --kinds-C++=+px --fields=KsZ --excmd=number --sort=no -o -";

// Each quote inside the text becomes '\'' (close the quote, an escaped quote, reopen it), so it's
// becomes 'it'\''s'.
std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// NAME \t FILE \t LINE;" \t KIND [\t scope:class:A::B], in the order of the source. What a
// function's body holds, a local type and its members, is left out.
void readTag(const std::string& line, std::map<std::string, std::vector<Definition>>& out,
             std::set<std::string>& locals)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    if (fields.size() < 4)
        return;
    const std::string field = fields.size() > 4 ? fields[4] : std::string();
    // find(':', 6) skips the scope's kind: in scope:class:A::B the colon after class is at 11, so
    // scope is A::B.
    const std::string scope = field.starts_with("scope:") ? field.substr(field.find(':', 6) + 1) : std::string();
    // A tag scoped to a function, or to a scope already recorded, is local. Its own qualified name
    // is recorded so that its members, which come later, are dropped too.
    if (field.starts_with("scope:function:") || locals.count(scope)) {
        locals.insert(scope + "::" + fields[0]);
        return;
    }
    const auto kind = kKinds.find(fields[3]);
    if (kind == kKinds.end())
        return;
    out[fields[1]].push_back({fields[0], scope, kind->second.first, kind->second.second});
}

} // namespace

std::map<std::string, std::vector<Definition>> findDefinitions(const std::filesystem::path& root,
                                                               const std::vector<std::string>& paths)
{
    std::map<std::string, std::vector<Definition>> found;
    if (paths.empty())
        return found;
    // Running from root makes ctags print each file by the relative path the caller gave, so the
    // keys match.
    std::string command = "cd " + shellQuoted(root.string()) + " && " + kCtags;
    for (const std::string& p : paths)
        command += " " + shellQuoted(p);
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot start ctags-universal");
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    if (pclose(pipe) != 0)
        throw std::runtime_error("ctags-universal failed (install Debian's universal-ctags)");
    std::istringstream lines(text);
    std::set<std::string> locals;
    for (std::string line; std::getline(lines, line);)
        readTag(line, found, locals);
    return found;
}

} // namespace mapcheck
