#include "source_definitions.h"

#include <set>

namespace mapcheck {
namespace {

// Words before a name that make it an expression, not a declaration.
const std::set<std::string> kNotAType = {
    "return", "new",     "delete",    "throw",    "case",     "goto",     "else",     "do",
    "emit",   "Q_EMIT",  "co_return", "co_await", "co_yield", "sizeof",   "typename", "using",
    "public", "private", "protected", "virtual",  "operator", "template", "typedef",  "namespace",
    "class",  "struct",  "union",     "enum",     "friend",   "if",       "while",    "for"};

// Words that take parentheses but name nothing.
const std::set<std::string> kNotAFunction = {
    "if",       "for",           "while",   "switch",   "catch",  "return",   "sizeof",        "alignof", "decltype",
    "noexcept", "static_assert", "alignas", "requires", "typeid", "co_await", "__attribute__", "throw",   "defined"};

// What may stand between a function's parameters and its body.
const std::set<std::string> kSpecifiers = {"const", "volatile", "noexcept", "override", "final", "throw", "mutable"};

struct Frame {
    enum Kind { Namespace, Class, Function, Block };
    Kind kind;
    std::string name;
};

class Scanner {
public:
    explicit Scanner(const SourceTokens& source) : t_(source.tokens)
    {
        for (const std::string& m : source.macros)
            out_.push_back({m, {}, Definition::Macro, true});
    }

    std::vector<Definition> run()
    {
        std::size_t i = 0;
        while (i < t_.size())
            i = step(i);
        return std::move(out_);
    }

private:
    bool is(std::size_t i, std::string_view text) const { return i < t_.size() && t_[i].text == text; }
    bool isPunct(std::size_t i, std::string_view text) const
    {
        return i < t_.size() && t_[i].kind == Token::Punct && t_[i].text == text;
    }
    bool isIdentifier(std::size_t i) const { return i < t_.size() && t_[i].kind == Token::Identifier; }

    bool atDeclarationLevel() const
    {
        return frames_.empty() || frames_.back().kind == Frame::Namespace || frames_.back().kind == Frame::Class;
    }

    std::string classScope() const
    {
        std::string scope;
        for (const Frame& f : frames_)
            if (f.kind == Frame::Class)
                scope += (scope.empty() ? "" : "::") + f.name;
        return scope;
    }

    std::string innermostClass() const
    {
        return !frames_.empty() && frames_.back().kind == Frame::Class ? frames_.back().name : std::string();
    }

    void add(std::string name, std::string scope, Definition::Kind kind, bool complete)
    {
        out_.push_back({std::move(name), std::move(scope), kind, complete});
    }

    std::size_t step(std::size_t i)
    {
        if (isPunct(i, "{")) {
            frames_.push_back(pending_);
            pending_ = {Frame::Block, {}};
            return i + 1;
        }
        if (isPunct(i, "}")) {
            if (!frames_.empty())
                frames_.pop_back();
            return i + 1;
        }
        if (isPunct(i, ";"))
            pending_ = {Frame::Block, {}};
        if (!atDeclarationLevel() || !isIdentifier(i))
            return i + 1;
        return declaration(i);
    }

    std::size_t declaration(std::size_t i)
    {
        const std::string& word = t_[i].text;
        if (word == "namespace" ||
            (word == "extern" && i + 2 < t_.size() && t_[i + 1].kind == Token::Literal && isPunct(i + 2, "{"))) {
            pending_ = {Frame::Namespace, {}};
            return i + 1;
        }
        if (word == "template")
            return isPunct(i + 1, "<") ? skipBalanced(i + 1, "<", ">") : i + 1;
        if (word == "class" || word == "struct" || word == "union")
            return classHead(i);
        if (word == "enum")
            return enumHead(i);
        if (word == "using")
            return alias(i);
        if (word == "typedef")
            return typedefName(i);
        if (isPunct(i + 1, "("))
            return functionLike(i);
        if (isVariable(i))
            add(word, classScope(), Definition::Variable, true);
        return i + 1;
    }

    // The index past the bracket that closes the one at `open`.
    std::size_t skipBalanced(std::size_t open, std::string_view left, std::string_view right) const
    {
        int depth = 0;
        for (std::size_t j = open; j < t_.size(); ++j) {
            if (isPunct(j, left))
                ++depth;
            else if (isPunct(j, right) && --depth == 0)
                return j + 1;
        }
        return t_.size();
    }

    // The first index at or after `from` holding one of the stops, outside parentheses.
    std::size_t findStop(std::size_t from, std::initializer_list<std::string_view> stops) const
    {
        std::size_t j = from;
        while (j < t_.size()) {
            if (isPunct(j, "(")) {
                j = skipBalanced(j, "(", ")");
                continue;
            }
            for (std::string_view s : stops)
                if (isPunct(j, s))
                    return j;
            ++j;
        }
        return j;
    }

    std::size_t classHead(std::size_t i)
    {
        std::size_t j = i + 1;
        std::string name;
        std::string qualified; // `Outer::Inner` of `struct Outer::Inner {`
        while (isIdentifier(j) && !is(j, "final")) {
            name = t_[j].text;
            qualified += (qualified.empty() ? "" : "::") + name;
            j += isPunct(j + 1, "::") ? 2 : 1;
        }
        if (name.empty())
            return i + 1;
        if (isPunct(j, "<"))
            j = skipBalanced(j, "<", ">");
        if (is(j, "final"))
            ++j;
        if (isPunct(j, ":"))
            j = findStop(j, {"{", ";"});
        if (!isPunct(j, "{"))
            return i + 1;
        const std::string outer = qualified.substr(0, qualified.size() - name.size());
        add(name, outer.empty() ? classScope() : outer.substr(0, outer.size() - 2), Definition::Type, true);
        pending_ = {Frame::Class, qualified};
        return j;
    }

    std::size_t enumHead(std::size_t i)
    {
        std::size_t j = i + 1;
        if (is(j, "class") || is(j, "struct"))
            ++j;
        const std::string name = isIdentifier(j) ? t_[j].text : std::string();
        j = findStop(j, {"{", ";"});
        if (!name.empty())
            add(name, classScope(), Definition::Type, isPunct(j, "{"));
        return j;
    }

    std::size_t alias(std::size_t i)
    {
        if (isIdentifier(i + 1) && isPunct(i + 2, "="))
            add(t_[i + 1].text, classScope(), Definition::Type, true);
        return findStop(i, {";"});
    }

    // `typedef T Name;` or `typedef R (*Name)(...);`
    std::size_t typedefName(std::size_t i)
    {
        const std::size_t end = findStop(i, {";"});
        std::string name;
        for (std::size_t j = i + 1; j < end && j < t_.size(); ++j) {
            if (isPunct(j, "*") && isIdentifier(j + 1) && isPunct(j + 2, ")")) {
                name = t_[j + 1].text;
                break;
            }
            if (isIdentifier(j))
                name = t_[j].text;
        }
        if (!name.empty())
            add(name, classScope(), Definition::Type, true);
        return end;
    }

    bool typeBefore(std::size_t at) const
    {
        if (at >= t_.size())
            return false;
        const Token& p = t_[at];
        if (p.kind == Token::Identifier)
            return !kNotAType.count(p.text);
        return p.kind == Token::Punct && (p.text == "*" || p.text == "&" || p.text == "&&" || p.text == ">");
    }

    bool boundaryBefore(std::size_t head) const
    {
        return head == 0 || isPunct(head - 1, ";") || isPunct(head - 1, "{") || isPunct(head - 1, "}") ||
               isPunct(head - 1, "]") || isPunct(head - 1, ":");
    }

    bool isVariable(std::size_t i) const
    {
        if (kNotAType.count(t_[i].text) || i == 0 || !typeBefore(i - 1))
            return false;
        return isPunct(i + 1, "=") || isPunct(i + 1, "{") || isPunct(i + 1, ";") || isPunct(i + 1, "[");
    }

    // The specifiers after a parameter list: const, noexcept(...), -> T and the like.
    std::size_t skipSpecifiers(std::size_t j) const
    {
        while (j < t_.size()) {
            if (isIdentifier(j) && kSpecifiers.count(t_[j].text))
                j = isPunct(j + 1, "(") ? skipBalanced(j + 1, "(", ")") : j + 1;
            else if (isPunct(j, "&") || isPunct(j, "&&"))
                ++j;
            else if (isPunct(j, "->"))
                j = findStop(j, {"{", ";", "="});
            else
                return j;
        }
        return j;
    }

    // The body's opening brace after a constructor's `: a(x), b{y}`, or where the list stopped short.
    std::size_t skipInitializers(std::size_t j) const
    {
        while (j < t_.size()) {
            if (isPunct(j, "("))
                j = skipBalanced(j, "(", ")");
            else if (isPunct(j, "{") && j > 0 && isIdentifier(j - 1))
                j = skipBalanced(j, "{", "}");
            else if (isPunct(j, "{") || isPunct(j, ";"))
                return j;
            else
                ++j;
        }
        return j;
    }

    std::size_t functionLike(std::size_t i)
    {
        std::string name = t_[i].text;
        if (kNotAFunction.count(name))
            return i + 1;
        std::size_t head = i;
        if (head > 0 && isPunct(head - 1, "~")) {
            name = "~" + name;
            --head;
        }
        std::string qualifier;
        while (head >= 2 && isPunct(head - 1, "::") && isIdentifier(head - 2)) {
            qualifier = t_[head - 2].text + (qualifier.empty() ? "" : "::") + qualifier;
            head -= 2;
        }
        const bool constructor = qualifier.empty() && (name == innermostClass() || name == "~" + innermostClass());
        const bool shaped =
            (head > 0 && typeBefore(head - 1)) || ((!qualifier.empty() || constructor) && boundaryBefore(head));
        if (!shaped)
            return i + 1;
        std::size_t after = skipSpecifiers(skipBalanced(i + 1, "(", ")"));
        if (isPunct(after, ":"))
            after = skipInitializers(after + 1);
        const bool body = isPunct(after, "{");
        if (!body && !isPunct(after, ";") && !isPunct(after, "=") && !isPunct(after, ","))
            return i + 1;
        add(name, qualifier.empty() ? classScope() : qualifier, Definition::Function, body);
        if (body)
            pending_ = {Frame::Function, {}};
        return after;
    }

    const std::vector<Token>& t_;
    std::vector<Frame> frames_;
    Frame pending_{Frame::Block, {}};
    std::vector<Definition> out_;
};

} // namespace

std::vector<Definition> findDefinitions(const SourceTokens& source)
{
    return Scanner(source).run();
}

} // namespace mapcheck
