/*
 * Turns CMake text into the pieces the checks compare: withoutHashComments removes # comments line
 * by line, and buildCommands takes each name followed by an opening parenthesis and lets arguments
 * split what follows at blanks outside quotes. buildDefinitions and sharedLibraries read only that
 * command list, so buildCommands must run first. It strips comments itself, so it takes raw text.
 */
#include "build_files.h"

#include "name_chars.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace mapcheck {
namespace {

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The arguments between the parentheses opening at `open`; `end` gets the index past the closing one.
std::vector<std::string> arguments(std::string_view text, std::size_t open, std::size_t& end)
{
    std::vector<std::string> args;
    std::string current;
    // quoted makes an empty quoted string still count as one argument, while runs of blanks add
    // none.
    bool quoted = false;
    bool inQuotes = false;
    int depth = 0;
    const auto finish = [&] {
        if (!current.empty() || quoted)
            args.push_back(current);
        current.clear();
        quoted = false;
    };
    std::size_t i = open;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            // Inside quotes a backslash is dropped and the character after it is kept, whatever it
            // is.
            if (c == '\\' && i + 1 < text.size())
                current += text[++i];
            else if (c == '"')
                inQuotes = false;
            else
                current += c;
        } else if (c == '"') {
            inQuotes = quoted = true;
        } else if (c == '(') {
            // The opening parenthesis (depth 0 to 1) is not kept but nested ones are, so if(NOT
            // (A)) gives NOT and (A).
            if (depth++ > 0)
                current += c;
        } else if (c == ')') {
            if (--depth == 0)
                break;
            current += c;
        } else if (isSpace(c)) {
            finish();
        } else {
            current += c;
        }
    }
    // Also reached when the text ends unclosed, and then end is one past the text's size.
    finish();
    end = i + 1;
    return args;
}

} // namespace

std::string withoutHashComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool inQuotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && (i == 0 || text[i - 1] != '\\'))
            inQuotes = !inQuotes;
        // A # counts only at the start or after a blank, so ${x}#y stays. The comment and its
        // newline become one newline, so later lines keep their numbers.
        if (c == '#' && !inQuotes && (i == 0 || isSpace(text[i - 1]))) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += '\n';
            continue;
        }
        out += c;
    }
    return out;
}

std::vector<BuildCommand> buildCommands(std::string_view text)
{
    const std::string code = withoutHashComments(text);
    std::vector<BuildCommand> commands;
    std::size_t i = 0;
    while (i < code.size()) {
        const std::size_t start = i;
        // A whole name is jumped at once and anything else one character, so names are read only
        // from their first character and the loop always moves on.
        i = std::max(wordEnd(code, i), i + 1);
        if (!isWordChar(code[start]))
            continue;
        std::size_t open = i;
        // Spaces and tabs may stand before the parenthesis, but not a newline: Add_Library (core
        // SHARED a.cpp) gives add_library with core, SHARED and a.cpp.
        while (open < code.size() && (code[open] == ' ' || code[open] == '\t'))
            ++open;
        if (open < code.size() && code[open] == '(') {
            BuildCommand command{lower(code.substr(start, i - start)), {}};
            command.args = arguments(code, open, i);
            commands.push_back(std::move(command));
        }
    }
    return commands;
}

std::vector<std::string> buildDefinitions(const std::vector<BuildCommand>& commands)
{
    static const std::set<std::string> kDefiners = {"function",       "macro",       "option",           "set",
                                                    "add_executable", "add_library", "add_custom_target"};
    std::vector<std::string> names;
    for (const BuildCommand& c : commands) {
        std::string name;
        if (kDefiners.count(c.name) && !c.args.empty())
            name = c.args[0];
        else if (c.name == "add_test" && c.args.size() >= 2 && c.args[0] == "NAME")
            name = c.args[1];
        // Names built from a variable, such as ${p}_core, are left out; duplicates are kept.
        if (!name.empty() && name.find("${") == std::string::npos)
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> sharedLibraries(const std::vector<BuildCommand>& commands)
{
    std::vector<std::string> names;
    for (const BuildCommand& c : commands)
        if (c.name == "add_library" && c.args.size() >= 2 && (c.args[1] == "SHARED" || c.args[1] == "MODULE"))
            names.push_back("lib" + c.args[0] + ".so");
    return names;
}

} // namespace mapcheck
