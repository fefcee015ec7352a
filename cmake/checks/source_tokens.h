#pragma once
// C and C++ source as tokens, with comments, string and character literals
// and preprocessor lines taken out: what the compiler sees of names, not what
// a comment or a message says. Literal contents and #define names are kept
// apart.
#include <string>
#include <string_view>
#include <vector>

namespace mapcheck {

struct Token {
    enum Kind { Identifier, Number, Literal, Punct };
    Kind kind;
    std::string text; // a literal's text is left empty; see SourceTokens::literals
};

struct SourceTokens {
    std::vector<Token> tokens;
    std::vector<std::string> literals; // contents of string literals, in order
    std::vector<std::string> macros;   // names given by #define
};

SourceTokens tokenize(std::string_view source);

} // namespace mapcheck
