/*
 * Checks findDefinitions against one-snippet files and splitSource against one mixed source. Each
 * Shape row writes its snippet to shape.cpp in a scratch folder, runs ctags on it and looks for a
 * definition by name and scope. A row with a null scope passes only if that name is defined under
 * no scope at all. Otherwise the definition found must have the expected complete flag. The last
 * test checks that definitions are filed under each file's relative path.
 */
#include "source_definitions.h"

#include "param_names.h"
#include "scratch_tree.h"
#include "source_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace mapcheck {
namespace {

struct Shape {
    const char* what;
    const char* source;
    const char* name;
    const char* scope; // nullptr: the name must not be defined
    // The expected Definition::complete: false for a declaration only, such as a prototype, a
    // signal or an extern variable.
    bool complete;
};

// The rows cover what must count as a definition (bodies, out-of-line and namespaced methods,
// members, aliases, macros) and what must not (calls, initializers, comments, strings, forward
// declarations and anything local to a function body).
const Shape kShapes[] = {
    {"free function with body", "void run(int a) { go(a); }", "run", "", true},
    {"call inside a body", "void run(int a) { go(a); }", "go", nullptr, false},
    {"declaration only", "bool ready(const Row& r);", "ready", "", false},
    {"out-of-line method", "int Box::size() const\n{\n    return n;\n}", "size", "Box", true},
    {"namespaced method", "void ns::Box::open() noexcept {}", "open", "ns::Box", true},
    {"constructor with initializers", "Box::Box(int v) : a(v), b{v} {}", "Box", "Box", true},
    {"initializer is not a definition", "Box::Box(int v) : a(v), b{v} {}", "b", nullptr, false},
    {"method declared in its class", "class Box {\npublic:\n    void open();\n};", "open", "Box", false},
    {"inline method in its class", "struct Box { int size() const { return 0; } };", "size", "Box", true},
    {"constructor declared in its class", "class Box { public: Box(); };", "Box", "Box", false},
    {"class with a base", "class Form : public QDialog { };", "Form", "", true},
    {"nested class defined outside", "struct Book::Impl { bool legacy = false; };", "legacy", "Book::Impl", true},
    {"forward declaration", "class Form;", "Form", nullptr, false},
    {"member variable", "class Box { int count = 0; };", "count", "Box", true},
    {"member with brace initializer", "class Box { Slot<T> slot{gate}; };", "slot", "Box", true},
    {"array constant", "constexpr const Site* kSites[] = {&a, &b};", "kSites", "", true},
    {"initializer call", "const auto table = makeTable(3);", "makeTable", nullptr, false},
    {"alias", "using Rows = std::vector<Row>;", "Rows", "", true},
    {"pointer typedef", "typedef void(CALL* TProc)(int id);", "TProc", "", true},
    {"enum", "enum class Kind : int { A, B };", "Kind", "", true},
    {"macro", "#define LIMIT 3\n", "LIMIT", "", true},
    {"exported C function", "extern \"C\" {\nEXPORT int CALL bindit(const char* p) { return 0; }\n}", "bindit", "",
     true},
    {"template member",
     "template <class T>\nclass Slot {\n    template <class... A>\n    bool Call(A... a) const\n    {\n"
     "        return true;\n    }\n};",
     "Call", "Slot", true},
    {"line comment", "// void old() {}\nvoid fresh() {}", "old", nullptr, false},
    {"block comment", "/* void old() {} */ void fresh() {}", "old", nullptr, false},
    {"string literal", "const char* s = \"void old() {}\";", "old", nullptr, false},
    {"raw string literal", "const char* s = R\"x(void old() {})x\";", "old", nullptr, false},
    {"local type in a body", "void f()\n{\n    struct Item {\n        int handler;\n    };\n}", "Item", nullptr, false},
    {"member of a local type", "void f()\n{\n    struct Item {\n        int handler;\n    };\n}", "handler", nullptr,
     false},
    {"extern variable", "extern char** environ;", "environ", "", false},
    {"several members in one declaration", "class Task { std::string a_, b_; };", "b_", "Task", true},
    {"signal", "class P : public QLabel {\n    Q_OBJECT\nsignals:\n    void clicked();\n};", "clicked", "P", false},
    {"function in a namespace", "namespace ns {\nvoid f() {}\n}", "f", "ns", true},
    {"statement in a body", "void f()\n{\n    if (ok)\n        old(x);\n    Row old2(3);\n}", "old2", nullptr, false},
};

class DefinitionShapes : public testing::TestWithParam<Shape> {};

TEST_P(DefinitionShapes, AreFoundOrNot)
{
    const Shape& s = GetParam();
    // Each row gets its own ScratchTree, removed when the test ends, so one row's shape.cpp never
    // carries into the next.
    const ScratchTree scratch("source_definitions");
    scratch.write("shape.cpp", s.source);
    // operator[] yields an empty list when ctags reported nothing for the file, and a row with a
    // null scope then passes.
    const std::vector<Definition> found = findDefinitions(scratch.root(), {"shape.cpp"})["shape.cpp"];
    const auto match = std::find_if(found.begin(), found.end(), [&](const Definition& d) {
        // A null scope matches the name under any scope, so the name must be missing under every
        // scope.
        return d.name == s.name && (s.scope == nullptr || d.scope == s.scope);
    });
    if (s.scope == nullptr) {
        EXPECT_EQ(match, found.end()) << s.what;
        return;
    }
    ASSERT_NE(match, found.end()) << s.what;
    EXPECT_EQ(match->complete, s.complete) << s.what;
}

INSTANTIATE_TEST_SUITE_P(Table, DefinitionShapes, testing::ValuesIn(kShapes), rowName<Shape>);

TEST(SourceText, KeepsLiteralsApartAndDropsComments)
{
    // The continued #define's string, the commented "not this" and the character literal '"' must
    // yield no literal text. The u8 prefix and the raw string's inner quotes must not throw off
    // literal reading.
    const SourceText t = splitSource("#include \"other.h\"\n  #define NAME \"macro \\\n text\"\nconst char* f = "
                                     "u8\"password.txt\"; // \"not this\"\nint n = 1'000;\n"
                                     "char q = '\"'; /* old() */ auto r = R\"x(a \"b\")x\"; int after;");
    // Only the two string literals in the code are kept: the u8 string without its prefix, and the
    // raw string's text with its quotes.
    EXPECT_EQ(t.literals, (std::vector<std::string>{"password.txt", "a \"b\""}));
    EXPECT_EQ(t.code.find("not this"), std::string::npos);
    EXPECT_EQ(t.code.find("old"), std::string::npos);
    EXPECT_EQ(t.code.find("password"), std::string::npos);
    EXPECT_EQ(t.code.find("NAME"), std::string::npos);
    // int after; survives only if the raw string closed at )x" and the cursor resumed after it.
    EXPECT_NE(t.code.find("int after;"), std::string::npos);
}

TEST(SourceDefinitions, AreReadPerFile)
{
    const ScratchTree scratch("source_definitions_files");
    scratch.write("a/one.h", "class One {\n    void go();\n};\n");
    scratch.write("a/one.cpp", "void One::go() {}\n");
    auto found = findDefinitions(scratch.root(), {"a/one.h", "a/one.cpp"});
    // one.h yields the class One and the declaration of go. one.cpp yields only go, with its body
    // and the scope One.
    ASSERT_EQ(found["a/one.h"].size(), 2u);
    ASSERT_EQ(found["a/one.cpp"].size(), 1u);
    EXPECT_TRUE(found["a/one.cpp"][0].complete);
    EXPECT_EQ(found["a/one.cpp"][0].scope, "One");
}

} // namespace
} // namespace mapcheck
