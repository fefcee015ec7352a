/*
 * Checks checkMap against a small checkout built once on disk. Each probe gives a map text and
 * either an empty problem, meaning the map must hold, or a piece of the first problem expected. A
 * probe whose map starts with the Casemoor heading is also checked against the layer source
 * casemoor/layers.cmake with prefix app; the other probes get no layer sources. Further tests pin
 * down the wording that names a differing links column, how layerSource reads its argument, and
 * that libraryKey gives the same key for a library named by the map and by the build.
 */
#include "map_check.h"

#include "param_names.h"
#include "scratch_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mapcheck {
namespace {

// A small made-up checkout: two layers, a window in each of two headers, a
// function renamed from launch() whose old name lives on in a comment, a
// declaration left behind, a string, a test and the checker's own source.
const CodeTree& fixture()
{
    // Each file has a purpose. runner.cpp defines startJob, Worker::go and Other::stop, while
    // caller.cpp only calls startJob and logs "launch". launch is defined only in a test file and
    // in the checker's own source, and the probes expect neither to count. names.h holds
    // password.txt in a string but bytes=0- only in a comment. The Sql line in layers.cmake is
    // commented out, and add_library(app SHARED) is what the libapp.so probe relies on.
    const std::pair<const char*, const char*> files[] = {
        {"casemoor/core/runner.h", "#pragma once\nvoid startJob();\nvoid staleJob();\nextern int staleCount;\nclass "
                                   "Worker {\npublic:\n    void go();\n};\n"
                                   "class Other {\npublic:\n    void stop();\n};\n"},
        {"casemoor/core/runner.cpp", "#include \"runner.h\"\n// startJob() was launch() before.\nvoid startJob() {}\n"
                                     "void Worker::go() {}\nvoid Other::stop() {}\n"},
        {"casemoor/core/caller.cpp", "#include \"runner.h\"\n// Worker::go runs the job.\n"
                                     "void callIt()\n{\n    startJob();\n    log(\"launch\");\n}\n"},
        {"casemoor/core/names.h", "inline const char* kFileName = \"password.txt\";\n// bytes=0-\n"},
        {"casemoor/core/tests/runner_test.cpp", "void launch() {}\n"},
        {"casemoor/ui/window.h", "class TFormA : public QDialog {\npublic:\n    TFormA();\n};\n"},
        {"casemoor/ui/window.cpp", "#include \"core/names.h\"\nTFormA::TFormA() {}\n"},
        {"casemoor/ui/other.h", "class TFormB : public QDialog {\npublic:\n    TFormB();\n};\n"
                                "class TFormC : public QDialog {\npublic:\n    TFormC();\n};\n"},
        {"casemoor/ui/other.cpp", "TFormB::TFormB() {}\n"},
        {"casemoor/ui/window_test_aid.h", ""},
        {"casemoor/layers.cmake", "set(app_uses_core \"\")\nset(app_uses_ui core)\n"
                                  "set(app_links_core Qt6::Core PkgConfig::SODIUM)\nset(app_links_ui Qt6::Widgets)\n"
                                  "# set(app_links_ui Qt6::Sql)\nadd_library(app SHARED x.cpp)\n"},
        {"cmake/checks/map_names_exist.cpp", "void launch() {}\n"},
    };
    // Function-local statics write and read the checkout once per test process. scratch is built
    // before tree, so the files exist before readCodeTree runs, and the folder is removed at exit.
    static const ScratchTree scratch("map_check_fixture");
    static const CodeTree tree = [&] {
        for (const auto& [path, text] : files)
            scratch.write(path, text);
        return readCodeTree(scratch.root());
    }();
    return tree;
}

// This layer table matches layers.cmake: core uses nothing and links Qt Core and libsodium; ui
// uses core and links Qt Widgets.
const char* const kLayers = "## Casemoor\n\n| layer | uses | links |\n|---|---|---|\n"
                            "| core | – | Qt Core, libsodium |\n| ui | core | Qt Widgets |\n\n";

struct Probe {
    const char* what;
    std::string map;
    const char* problem; // a part of the one problem expected; empty: the map holds
};

const Probe kProbes[] = {
    // Hops name the file that defines a function, not one that mentions it.
    {"hop to the defining file", "`core/runner.cpp:startJob`", ""},
    {"hop to a file that only calls it", "`core/caller.cpp:startJob`", "core/caller.cpp does not define startJob"},
    {"hop to a header that declares it", "`core/runner.h:startJob`", ""},
    {"hop to a file that only mentions a method", "`core/caller.cpp:Worker::go`",
     "core/caller.cpp does not define Worker::go"},
    {"hop to a test file", "`core/tests/runner_test.cpp:launch`", "is not product code"},
    // A method stands under its own class.
    {"method under its class", "`core/runner.cpp:Worker::go`", ""},
    {"method under another class", "`core/runner.cpp:Other::go`", "does not define Other::go"},
    {"bare method under another class", "`Other::go`", "no code defines Other::go"},
    {"bare method under its class", "`Worker::go` and `Other::stop`", ""},
    // The order of the hops is not checked; the map's preamble says so.
    {"hops out of order", "1. `core/runner.cpp:startJob`, called by\n2. `core/caller.cpp:callIt`", ""},
    // A renamed function's old name lives on only where code does not define it.
    {"renamed function", "`launch`", "no code defines launch"},
    {"current name", "`startJob`", ""},
    {"name only declared", "`staleJob`", "no code defines staleJob"},
    {"variable only declared", "`staleCount`", "no code defines staleCount"},
    {"hop with a blank after its colon", "`core/runner.cpp: noSuchFunction`", "does not define noSuchFunction"},
    // A folder's row describes that folder.
    {"folder row of its own folder", "| folder | what |\n|---|---|\n| `casemoor/core` | `startJob` in `runner.h` |",
     ""},
    {"folder row naming another folder's function", "| folder | what |\n|---|---|\n| `casemoor/ui` | `startJob` |",
     "no code defines startJob under casemoor/ui/"},
    {"folder row naming another folder's file", "| folder | what |\n|---|---|\n| `casemoor/ui` | `runner.h` |",
     "under casemoor/ui/"},
    {"folder row naming a file of its tests", "| folder | what |\n|---|---|\n| `casemoor/core` | `runner_test.cpp` |",
     "under casemoor/core/"},
    {"folder row naming a file its code only includes", "| folder | what |\n|---|---|\n| `casemoor/ui` | `names.h` |",
     "under casemoor/ui/"},
    {"folder row pointing into its tests by path",
     "| folder | what |\n|---|---|\n| `casemoor/core` | `tests/runner_test.cpp` |", ""},
    {"folder row pointing elsewhere by path", "| folder | what |\n|---|---|\n| `casemoor/ui` | `core/runner.h` |", ""},
    // Windows are declared in the header their row names and defined beside it.
    {"window in its header", "| class | file | role |\n|---|---|---|\n| `TFormA` | `ui/window.h` | main |", ""},
    {"window paired with the wrong header",
     "| class | file | role |\n|---|---|---|\n| `TFormA` | `ui/other.h` | main |",
     "`TFormA`: not declared in casemoor/ui/other.h"},
    {"window without a defined member", "| class | file | role |\n|---|---|---|\n| `TFormC` | `ui/other.h` | x |",
     "`TFormC`: no member defined in casemoor/ui/other.cpp"},
    // Texts and files the code makes hold where code holds them, not comments.
    {"a string the code holds", "`password.txt`", ""},
    {"a library the build makes", "`libapp.so`", ""},
    {"a text only a comment holds", "`bytes=0-`", "no such file, folder or text"},
    {"an extension the code holds", "`.txt`", ""},
    {"an extension no code holds", "`.rmz`", "no such file, folder or text"},
    // The layer table's uses and links are the build's.
    {"layer table as built", kLayers, ""},
    {"uses that differ",
     "## Casemoor\n\n| layer | uses | links |\n|---|---|---|\n| core | – | Qt Core, libsodium |\n"
     "| ui | – | Qt Widgets |\n",
     "the map says ui uses –, casemoor/layers.cmake says core"},
    {"links that differ",
     "## Casemoor\n\n| layer | uses | links |\n|---|---|---|\n| core | – | Qt Core |\n"
     "| ui | core | Qt Widgets, Sql |\n",
     "the map says core links core, casemoor/layers.cmake says core, sodium"},
};

class MapProbes : public testing::TestWithParam<Probe> {};

TEST_P(MapProbes, HoldOrFail)
{
    const Probe& p = GetParam();
    // The layer source is passed only with maps that start with the Casemoor heading, so every
    // other probe checks names alone.
    const bool withLayers = p.map.starts_with("## Casemoor");
    const std::vector<LayerSource> layers = {{"Casemoor", "casemoor/layers.cmake", "app"}};
    const auto problems = checkMap(fixture(), p.map, withLayers ? layers : std::vector<LayerSource>{});
    if (std::string(p.problem).empty()) {
        EXPECT_TRUE(problems.empty()) << p.what << ": " << (problems.empty() ? "" : problems.front());
        return;
    }
    ASSERT_FALSE(problems.empty()) << p.what;
    // Only the first problem is checked, and only for containing the expected text, so the wording
    // around it may change.
    EXPECT_NE(problems.front().find(p.problem), std::string::npos) << p.what << ": " << problems.front();
}

// rowName turns each probe's what into its test name, with every non-alphanumeric character made
// an underscore.
INSTANTIATE_TEST_SUITE_P(Table, MapProbes, testing::ValuesIn(kProbes), rowName<Probe>);

TEST(LinkColumns, TheLayerThatDiffersIsNamed)
{
    // ui's links differ here while core's match the build, so exactly one problem is expected. The
    // map's "Qt Widgets, Sql" reads as sql, widgets, against widgets for the build.
    const std::string map =
        "## Casemoor\n\n| layer | uses | links |\n|---|---|---|\n| core | – | Qt Core, libsodium |\n"
        "| ui | core | Qt Widgets, Sql |\n";
    const auto problems = checkMap(fixture(), map, {{"Casemoor", "casemoor/layers.cmake", "app"}});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("the map says ui links sql, widgets, casemoor/layers.cmake says widgets"),
              std::string::npos)
        << problems[0];
}

TEST(LayerSources, ReadTheirArgument)
{
    // The argument has the form heading=file:prefix; a heading with no = gives no value.
    const auto s = layerSource("Flickport=flickport/CMakeLists.txt:flickport");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->file, "flickport/CMakeLists.txt");
    EXPECT_EQ(s->prefix, "flickport");
    EXPECT_FALSE(layerSource("Flickport").has_value());
}

TEST(LibraryKeys, OneSpellingForMapAndBuild)
{
    // Each pair names one library the way the map writes it and the way the build links it. For
    // example, the map's `libdownload.so` must match the build's bare target download.
    const std::pair<const char*, const char*> same[] = {
        {"Qt Core", "Qt6::Core"},           {"Sql", "Qt6::Sql"},
        {"libcurl", "CURL::libcurl"},       {"`libdownload.so`", "download"},
        {"libsodium", "PkgConfig::SODIUM"}, {"zlib", "ZLIB::ZLIB"},
    };
    for (const auto& [mapName, buildName] : same)
        EXPECT_EQ(libraryKey(mapName), libraryKey(buildName)) << mapName;
}

} // namespace
} // namespace mapcheck
