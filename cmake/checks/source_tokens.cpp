/*
 * Lexer turns source into Token records in one pass and keeps string contents and #define names
 * apart in SourceTokens. run skips whitespace and sends a '#' that begins a line to directive.
 * token picks comment, literal, number, word or punctuation by the first characters. A directive
 * is lexed again by a nested Lexer only to find the name after define, and it adds no tokens.
 * Literal prefixes such as L, u8 and their R forms become part of the literal, not identifiers.
 */
#include "source_tokens.h"

#include "name_chars.h"

#include <cctype>

namespace mapcheck {
namespace {

bool isLiteralPrefix(std::string_view word)
{
    return word == "L" || word == "u" || word == "U" || word == "u8";
}

bool isRawPrefix(std::string_view word)
{
    return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}

class Lexer {
public:
    explicit Lexer(std::string_view source) : s_(source) {}

    SourceTokens run()
    {
        // Only a token clears lineStart, so indentation before '#' still counts as the line's
        // start. A '#' after a token on its line goes to punct.
        bool lineStart = true;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                lineStart = true;
                ++i_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
            } else if (c == '#' && lineStart) {
                directive();
            } else {
                lineStart = false;
                token();
            }
        }
        return std::move(out_);
    }

private:
    void token()
    {
        const char c = s_[i_];
        if (startsWith("//"))
            i_ = lineEnd(i_);
        else if (startsWith("/*"))
            blockComment();
        else if (c == '"')
            quoted('"');
        else if (c == '\'')
            quoted('\'');
        else if (std::isdigit(static_cast<unsigned char>(c)))
            number();
        else if (isWordChar(c))
            word();
        else
            punct();
    }

    void blockComment()
    {
        const std::size_t end = s_.find("*/", i_ + 2);
        i_ = end == std::string_view::npos ? s_.size() : end + 2;
    }

    bool startsWith(std::string_view text) const { return s_.substr(i_, text.size()) == text; }

    // The end of a line, counting backslash continuations.
    std::size_t lineEnd(std::size_t from) const
    {
        std::size_t at = from;
        while (at < s_.size() && s_[at] != '\n')
            ++at;
        // Each backslash right before a newline carries the end over to the next line, so a
        // #define split over three lines ends at the third newline.
        while (at < s_.size() && at > 0 && s_[at - 1] == '\\') {
            ++at;
            while (at < s_.size() && s_[at] != '\n')
                ++at;
        }
        return at;
    }

    void directive()
    {
        const std::size_t end = lineEnd(i_);
        // The nested lexer sees the text after '#', so "#  define X" gives define then X and
        // records X. #undef X, or #define followed by a number, records nothing.
        const SourceTokens inner = Lexer(s_.substr(i_ + 1, end - i_ - 1)).run();
        const auto& t = inner.tokens;
        if (t.size() >= 2 && t[0].text == "define" && t[1].kind == Token::Identifier)
            out_.macros.push_back(t[1].text);
        i_ = end;
    }

    void quoted(char quote)
    {
        std::string text;
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
            if (s_[i_] == '\\' && i_ + 1 < s_.size())
                text += s_[i_++];
            text += s_[i_++];
        }
        ++i_;
        literal(quote == '"' ? std::move(text) : std::string());
    }

    void raw()
    {
        // R"delim( ... )delim"
        const std::size_t open = s_.find('(', i_);
        if (open == std::string_view::npos) {
            i_ = s_.size();
            return;
        }
        const std::string close = ")" + std::string(s_.substr(i_ + 1, open - i_ - 1)) + "\"";
        const std::size_t end = s_.find(close, open);
        const std::size_t stop = end == std::string_view::npos ? s_.size() : end;
        literal(std::string(s_.substr(open + 1, stop - open - 1)));
        i_ = std::min(s_.size(), stop + close.size());
    }

    // A Literal token is pushed even for an empty string or a character literal, so literals can
    // hold fewer entries than there are Literal tokens.
    void literal(std::string text)
    {
        if (!text.empty())
            out_.literals.push_back(std::move(text));
        out_.tokens.push_back({Token::Literal, {}});
    }

    void number()
    {
        const std::size_t start = i_;
        // Digit separators and decimal points stay inside the number, so 1'000 and 3.14 are one
        // token each and the ' never opens a character literal.
        while (i_ < s_.size() && (isWordChar(s_[i_]) || s_[i_] == '.' || s_[i_] == '\''))
            ++i_;
        out_.tokens.push_back({Token::Number, std::string(s_.substr(start, i_ - start))});
    }

    void word()
    {
        const std::size_t start = i_;
        while (i_ < s_.size() && isWordChar(s_[i_]))
            ++i_;
        const std::string_view w = s_.substr(start, i_ - start);
        const char next = i_ < s_.size() ? s_[i_] : '\0';
        // The prefix word gives no token of its own; the literal that follows stands for it.
        if (next == '"' && isRawPrefix(w))
            raw();
        else if ((next == '"' || next == '\'') && isLiteralPrefix(w))
            quoted(next);
        else
            out_.tokens.push_back({Token::Identifier, std::string(w)});
    }

    void punct()
    {
        // These pairs are tried before single characters, so :: is one token. Anything not listed,
        // such as >> or <<, comes out one character at a time.
        static constexpr std::string_view kPairs[] = {"::", "->", "&&", "||", "==", "!=", "<=", ">=", "..."};
        for (std::string_view p : kPairs)
            if (startsWith(p)) {
                out_.tokens.push_back({Token::Punct, std::string(p)});
                i_ += p.size();
                return;
            }
        out_.tokens.push_back({Token::Punct, std::string(1, s_[i_++])});
    }

    std::string_view s_;
    std::size_t i_ = 0;
    SourceTokens out_;
};

} // namespace

SourceTokens tokenize(std::string_view source)
{
    return Lexer(source).run();
}

} // namespace mapcheck
