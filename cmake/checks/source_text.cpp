/*
 * Splitter walks the source once with a single cursor. It copies code characters into
 * SourceText::code and sends each string literal's contents to literals. A comment becomes one
 * space, a preprocessor line is dropped up to its newline, and every string or character literal
 * leaves one space. The newline that ends a line comment or a directive stays in code. A word is
 * copied whole, and a raw-string prefix hands the quote after it to raw.
 */
#include "source_text.h"

#include "name_chars.h"

#include <cctype>

namespace mapcheck {
namespace {

bool isRawPrefix(std::string_view word)
{
    return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}

class Splitter {
public:
    explicit Splitter(std::string_view source) : s_(source) {}

    SourceText run()
    {
        while (i_ < s_.size()) {
            if (atDirective())
                i_ = directiveEnd();
            else if (startsWith("//"))
                i_ = skipTo("\n", 0);
            else if (startsWith("/*"))
                i_ = skipTo("*/", 2);
            else if (s_[i_] == '"' || s_[i_] == '\'')
                quoted(s_[i_]);
            else if (isWordChar(s_[i_]))
                word();
            else
                out_.code += s_[i_++];
        }
        return std::move(out_);
    }

private:
    // A preprocessor line: what it includes or defines is no string of the code.
    bool atDirective() const
    {
        // '#' opens a directive only when nothing but spaces and tabs stands before it on its
        // line; find_last_not_of gives npos at the start of the source.
        const std::size_t before = i_ == 0 ? std::string_view::npos : s_.find_last_not_of(" \t", i_ - 1);
        return s_[i_] == '#' && (before == std::string_view::npos || s_[before] == '\n');
    }

    std::size_t directiveEnd() const
    {
        std::size_t at = i_;
        // A newline right after a backslash continues the directive. s_[at - 1] is safe because at
        // starts on the '#'.
        while (at < s_.size() && (s_[at] != '\n' || s_[at - 1] == '\\'))
            ++at;
        return at;
    }

    bool startsWith(std::string_view text) const { return s_.substr(i_, text.size()) == text; }

    // Past `end` (by `past` characters), or the end of the source.
    std::size_t skipTo(std::string_view end, std::size_t past)
    {
        out_.code += ' ';
        const std::size_t at = s_.find(end, i_ + 2);
        return at == std::string_view::npos ? s_.size() : at + past;
    }

    void literal(std::string text)
    {
        if (!text.empty())
            out_.literals.push_back(std::move(text));
        out_.code += ' ';
    }

    void quoted(char quote)
    {
        std::string text;
        ++i_;
        // An escaped character is kept with its backslash, so \" does not end the string. A
        // newline ends an unterminated literal.
        while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
            if (s_[i_] == '\\' && i_ + 1 < s_.size())
                text += s_[i_++];
            text += s_[i_++];
        }
        ++i_;
        literal(quote == '"' ? std::move(text) : std::string());
    }

    // R"delim( ... )delim"
    void raw()
    {
        const std::size_t open = s_.find('(', i_);
        if (open == std::string_view::npos) {
            i_ = s_.size();
            return;
        }
        // In R"x(a)x" the delimiter between the quote and ( is x, so the closer is )x". With no
        // closer, the text runs to the end of the source.
        const std::string close = ")" + std::string(s_.substr(i_ + 1, open - i_ - 1)) + "\"";
        const std::size_t end = std::min(s_.find(close, open), s_.size());
        literal(std::string(s_.substr(open + 1, end - open - 1)));
        i_ = std::min(s_.size(), end + close.size());
    }

    // A name, or a number with its digit separators (1'000), which open no literal.
    void word()
    {
        const std::size_t start = i_;
        const bool number = std::isdigit(static_cast<unsigned char>(s_[i_])) != 0;
        while (i_ < s_.size() && (isWordChar(s_[i_]) || (number && (s_[i_] == '\'' || s_[i_] == '.'))))
            ++i_;
        const std::string_view w = s_.substr(start, i_ - start);
        out_.code += w;
        // The prefix stays in code. Only an R form goes to raw; for u8"..." the next loop pass
        // reads the quote with quoted.
        if (i_ < s_.size() && s_[i_] == '"' && isRawPrefix(w))
            raw();
    }

    std::string_view s_;
    std::size_t i_ = 0;
    SourceText out_;
};

} // namespace

SourceText splitSource(std::string_view source)
{
    return Splitter(source).run();
}

} // namespace mapcheck
