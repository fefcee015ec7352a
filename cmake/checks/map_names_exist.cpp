// Fails when the map names something the tree does not have: every name in
// backticks that reads as a path, a `file:function`, or a class, function or
// variable of the code must exist, and each layer table must list the same
// uses as the build's own table. A rename that forgets the map then fails the
// build instead of misleading the next reader.
//
// Run as: map_names_exist ROOT MAP.md [PRODUCT=FILE:PREFIX]...
// where each PRODUCT names a "## PRODUCT" section of the map whose first
// "| layer | uses |" table must equal the `set(PREFIXlayer ...)` lines of FILE.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Tree {
    std::vector<std::string> paths;               // relative; folders end in '/'
    std::map<std::string, std::string> codeTexts; // relative path -> contents
    std::set<std::string> words;                  // every identifier in the code
};

bool isCodeFile(const fs::path& p)
{
    static const std::set<std::string> kExtensions = {".h",   ".cpp", ".c",  ".cmake", ".sh",
                                                      ".map", ".sql", ".py", ".mjs",   ".dict"};
    return kExtensions.count(p.extension().string()) || p.filename() == "CMakeLists.txt" || p.filename() == "run";
}

// What a checkout holds: build folders, installations and data of a run stay out.
bool isSkipped(const fs::path& relative)
{
    const std::string first = relative.begin()->string();
    return first == ".git" || first.rfind("build", 0) == 0 || first == "casemoor-home" ||
           (first == "data" && relative.has_parent_path());
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void addWords(const std::string& text, std::set<std::string>& words)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        if (!isWord(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && isWord(text[j]))
            ++j;
        words.insert(text.substr(i, j - i));
        i = j;
    }
}

Tree readTree(const fs::path& root)
{
    Tree tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        if (isSkipped(relative)) {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        const std::string name = relative.generic_string();
        if (it->is_directory()) {
            tree.paths.push_back(name + "/");
            continue;
        }
        tree.paths.push_back(name);
        if (isCodeFile(relative)) {
            std::string text = readFile(it->path());
            addWords(text, tree.words);
            tree.codeTexts.emplace(name, std::move(text));
        }
    }
    return tree;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A map path may be written from the root or from a product's folder, so it
// names every tree path that equals it or ends with "/" and it.
std::vector<std::string> pathsNamed(const Tree& tree, std::string name)
{
    if (name.rfind("./", 0) == 0)
        name.erase(0, 2);
    std::vector<std::string> found;
    for (const std::string& p : tree.paths) {
        const std::string bare = endsWith(p, "/") && !endsWith(name, "/") ? p.substr(0, p.size() - 1) : p;
        if (bare == name || endsWith(bare, "/" + name))
            found.push_back(p);
    }
    return found;
}

std::regex globRegex(const std::string& glob, const std::string& prefix)
{
    std::string re = prefix;
    for (char c : glob) {
        if (c == '*')
            re += "[^/]*";
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '-')
            re += c;
        else
            re += std::string("\\") + c;
    }
    return std::regex(re + "/?");
}

bool anyPathMatches(const Tree& tree, const std::string& glob)
{
    const std::regex re = globRegex(glob, "(.*/)?");
    return std::any_of(tree.paths.begin(), tree.paths.end(), [&](const auto& p) { return std::regex_match(p, re); });
}

bool anyWordMatches(const Tree& tree, const std::string& glob)
{
    const std::regex re = globRegex(glob, "");
    return std::any_of(tree.words.begin(), tree.words.end(), [&](const auto& w) { return std::regex_match(w, re); });
}

bool inAnyCode(const Tree& tree, const std::string& text)
{
    return std::any_of(tree.codeTexts.begin(), tree.codeTexts.end(),
                       [&](const auto& entry) { return entry.second.find(text) != std::string::npos; });
}

std::vector<std::string> splitScope(const std::string& name)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = name.find("::", start)) != std::string::npos; start = at + 2)
        parts.push_back(name.substr(start, at - start));
    parts.push_back(name.substr(start));
    return parts;
}

// nullopt-like empty string when the name holds, else why not.
std::string problemWith(const Tree& tree, const std::string& token)
{
    static const std::regex kFileFunction(R"(([\w./-]+\.(h|cpp|c)):([A-Za-z_][\w:~]*))");
    static const std::regex kIdentifier(R"([A-Za-z_]\w*(::[A-Za-z_~]\w*)*)");
    static const std::regex kWordGlob(R"([\w*]*\*[\w*]*)");
    static const std::regex kExtensionOnly(R"(\.\w+|\.\.)");
    std::smatch m;
    if (token.find_first_of(" \t") != std::string::npos || std::regex_match(token, kExtensionOnly))
        return {};
    if (std::regex_match(token, m, kFileFunction)) {
        const auto files = pathsNamed(tree, m[1]);
        if (files.empty())
            return "no file " + m[1].str();
        for (const std::string& part : splitScope(m[3])) {
            const bool named = std::any_of(files.begin(), files.end(), [&](const auto& f) {
                const auto text = tree.codeTexts.find(f);
                if (text == tree.codeTexts.end())
                    return false;
                std::set<std::string> words;
                addWords(text->second, words);
                return words.count(part) > 0;
            });
            if (!named)
                return m[1].str() + " does not name " + part;
        }
        return {};
    }
    if (std::regex_match(token, kIdentifier)) {
        for (const std::string& part : splitScope(token))
            if (!tree.words.count(part))
                return "no code names " + part;
        return {};
    }
    if (std::regex_match(token, kWordGlob))
        return anyWordMatches(tree, token) ? std::string() : "no code name matches";
    if (token.find('*') != std::string::npos)
        return anyPathMatches(tree, token) ? std::string() : "no path matches";
    if (!pathsNamed(tree, token).empty() || anyPathMatches(tree, token + ".*"))
        return {};
    // Files the build or the program makes (a library, password.txt) are
    // named by the code that makes them; a tree path must exist as written.
    const bool innerSlash = token.find('/') != std::string::npos && token.find('/') + 1 != token.size();
    if (!innerSlash && inAnyCode(tree, token))
        return {};
    return "no such file or folder";
}

std::vector<std::string> backtickedNames(const std::string& map)
{
    std::vector<std::string> names;
    std::istringstream lines(map);
    bool fenced = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced)
            continue;
        for (std::size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
            const std::size_t close = line.find('`', open + 1);
            if (close == std::string::npos)
                break;
            names.push_back(line.substr(open + 1, close - open - 1));
            open = close;
        }
    }
    return names;
}

std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t`");
    const auto last = s.find_last_not_of(" \t`");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

std::set<std::string> listOf(const std::string& text, char separator)
{
    std::set<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, separator);) {
        item = trim(item);
        if (!item.empty() && item != "–" && item != "-")
            items.insert(item);
    }
    return items;
}

using LayerTable = std::map<std::string, std::set<std::string>>;

// The first "| layer | uses |" table under "## PRODUCT".
LayerTable mapLayers(const std::string& map, const std::string& product)
{
    LayerTable table;
    std::istringstream lines(map);
    bool inSection = false;
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("## ", 0) == 0) {
            if (inTable)
                break;
            inSection = line.rfind("## " + product, 0) == 0;
            continue;
        }
        if (!inSection)
            continue;
        if (!inTable) {
            inTable = line.rfind("| layer | uses |", 0) == 0;
            continue;
        }
        if (line.rfind("|", 0) != 0)
            break;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(trim(cell));
        if (cells.size() >= 2 && cells[0].find("---") == std::string::npos)
            table[cells[0]] = listOf(cells[1], ',');
    }
    return table;
}

LayerTable buildLayers(const std::string& cmake, const std::string& prefix)
{
    LayerTable table;
    const std::regex line("set\\(" + prefix + "(\\w+)([^)]*)\\)");
    for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), line); it != std::sregex_iterator(); ++it) {
        std::string uses = (*it)[2];
        uses.erase(std::remove(uses.begin(), uses.end(), '"'), uses.end());
        std::replace(uses.begin(), uses.end(), '\n', ' ');
        table[(*it)[1]] = listOf(uses, ' ');
    }
    return table;
}

std::string joined(const std::set<std::string>& items)
{
    std::string text;
    for (const auto& i : items)
        text += (text.empty() ? "" : ", ") + i;
    return text.empty() ? "–" : text;
}

int compareLayers(const fs::path& root, const std::string& map, const std::string& spec)
{
    const auto eq = spec.find('=');
    const auto colon = spec.rfind(':');
    if (eq == std::string::npos || colon == std::string::npos || colon < eq) {
        std::cerr << "bad layer argument: " << spec << "\n";
        return 1;
    }
    const std::string product = spec.substr(0, eq);
    const std::string file = spec.substr(eq + 1, colon - eq - 1);
    const LayerTable mapped = mapLayers(map, product);
    const LayerTable built = buildLayers(readFile(root / file), spec.substr(colon + 1));
    int failures = 0;
    if (mapped.empty()) {
        std::cerr << "the map has no layer table under \"## " << product << "\"\n";
        return 1;
    }
    for (const auto& [layer, uses] : built) {
        const auto row = mapped.find(layer);
        if (row == mapped.end()) {
            std::cerr << product << ": layer " << layer << " of " << file << " is not in the map\n";
            ++failures;
        } else if (row->second != uses) {
            std::cerr << product << ": the map says " << layer << " uses " << joined(row->second) << ", " << file
                      << " says " << joined(uses) << "\n";
            ++failures;
        }
    }
    for (const auto& [layer, uses] : mapped)
        if (!built.count(layer)) {
            std::cerr << product << ": the map's layer " << layer << " is not in " << file << "\n";
            ++failures;
        }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: map_names_exist ROOT MAP.md [PRODUCT=FILE:PREFIX]...\n";
        return 2;
    }
    const fs::path root = argv[1];
    const std::string map = readFile(root / argv[2]);
    const Tree tree = readTree(root);
    int failures = 0;
    for (const std::string& name : backtickedNames(map)) {
        const std::string problem = problemWith(tree, name);
        if (!problem.empty()) {
            std::cerr << argv[2] << ": `" << name << "`: " << problem << "\n";
            ++failures;
        }
    }
    for (int i = 3; i < argc; ++i)
        failures += compareLayers(root, map, argv[i]);
    if (failures)
        std::cerr << failures << " names in " << argv[2] << " do not match the tree\n";
    return failures ? 1 : 0;
}
