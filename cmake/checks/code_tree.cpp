/*
 * Builds the CodeTree in one walk of the checkout: readCodeTree records every path that isSkipped
 * lets through, and kindOf picks the files that are read and scanned as product sources, build
 * files or scripts. scan fills their words and literals, and for build files the commands and
 * names from buildCommands. Product sources get their definitions only after the walk, from one
 * findDefinitions call over all of them.
 */
#include "code_tree.h"

#include "name_chars.h"
#include "source_text.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace mapcheck {
namespace {

const std::set<fs::path> kProductRoots = {"casemoor", "flickport", "downloadmgr"};
const std::set<fs::path> kTestOnlyFolders = {"tests", "testing", "fuzz", "fake"};
const std::set<fs::path> kOutsideBuild = {"bench", "tools"};

} // namespace

bool inTestOnlyFolder(const std::string& path)
{
    const fs::path p(path);
    return std::any_of(p.begin(), p.end(), [](const fs::path& part) { return kTestOnlyFolders.count(part) > 0; });
}

bool isSourcePath(const std::string& path)
{
    return path.ends_with(".h") || path.ends_with(".cpp") || path.ends_with(".c");
}

namespace {

std::optional<CodeFile::Kind> kindOf(const std::string& path)
{
    const fs::path p(path);
    const fs::path top = *p.begin();
    const std::string name = p.filename();
    // Only the folders are tested, so casemoor/tests/a.cpp and fuzz/build.sh are left out.
    if (inTestOnlyFolder(p.parent_path()))
        return std::nullopt;
    // A source at the top level or outside the product roots is never kept, not even as build
    // code.
    if (isSourcePath(name))
        return p.has_parent_path() && kProductRoots.count(top) ? std::optional(CodeFile::ProductSource) : std::nullopt;
    if (kOutsideBuild.count(top))
        return std::nullopt;
    if (name == "CMakeLists.txt" || name.ends_with(".cmake"))
        return CodeFile::BuildFile;
    if (name.ends_with(".sh") || path == ".ci/run")
        return CodeFile::Script;
    return std::nullopt;
}

void addWords(std::string_view text, std::set<std::string>& words)
{
    // Every maximal run of name characters counts, numbers too: a->b_c(42) gives a, b_c and 42.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = wordEnd(text, i);
        if (end > i)
            words.emplace(text.substr(i, end - i));
        i = std::max(end, i + 1);
    }
}

// A product source's definitions are ctags', read for the whole tree at once.
CodeFile scan(CodeFile::Kind kind, std::string_view text)
{
    CodeFile file{kind, {}, {}, {}, {}, {}, {}};
    if (kind == CodeFile::ProductSource) {
        SourceText source = splitSource(text);
        addWords(source.code, file.words);
        file.literals = std::move(source.literals);
        return file;
    }
    const std::string code = withoutHashComments(text);
    addWords(code, file.words);
    if (kind == CodeFile::BuildFile) {
        file.commands = buildCommands(code);
        file.buildNames = buildDefinitions(file.commands);
        file.libraries = sharedLibraries(file.commands);
    }
    // The whole text without comments is the one literal of a build file or script, so textHolds
    // can find any text in it.
    file.literals.push_back(code);
    return file;
}

std::string readText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Build folders, installations and a run's data are not the checkout.
bool isSkipped(const fs::path& relative)
{
    const std::string first = relative.begin()->string();
    // Any top-level entry whose name starts with build is skipped, files included; data itself is
    // recorded as a folder and everything below it is skipped.
    return first == ".git" || first.rfind("build", 0) == 0 || first == "casemoor-home" ||
           (first == "data" && relative.has_parent_path());
}

void addFile(CodeTree& tree, const std::string& path, std::string_view text)
{
    tree.paths.insert(path);
    if (const auto kind = kindOf(path))
        tree.files.emplace(path, scan(*kind, text));
}

} // namespace

const CodeFile* productSource(const CodeTree& tree, const std::string& path)
{
    const auto file = tree.files.find(path);
    return file != tree.files.end() && file->second.kind == CodeFile::ProductSource ? &file->second : nullptr;
}

CodeTree readCodeTree(const fs::path& root)
{
    CodeTree tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        if (isSkipped(relative)) {
            // Not descending only saves work, since each entry below has the same skipped first
            // component.
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        const std::string name = relative.generic_string();
        if (it->is_directory())
            tree.paths.insert(name + "/");
        else
            addFile(tree, name, kindOf(name) ? readText(it->path()) : std::string());
    }
    std::vector<std::string> sources;
    for (const auto& [path, file] : tree.files)
        if (file.kind == CodeFile::ProductSource)
            sources.push_back(path);
    // at throws std::out_of_range if a returned path is not one of the tree's files.
    for (auto& [path, definitions] : findDefinitions(root, sources))
        tree.files.at(path).definitions = std::move(definitions);
    return tree;
}

} // namespace mapcheck
