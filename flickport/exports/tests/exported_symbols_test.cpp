// The shared library shows exactly its 17 exports, needs the download
// library and finds it beside itself.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "exports/tests/flickport_host.h"

namespace flickport {
namespace {

// Runs the command through the shell and returns all it wrote to standard output; when popen fails
// the text is empty, so the expectations below fail and print nothing useful rather than the test
// crashing.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread answers 0 at end of output or on error, which ends the loop; each chunk of up to
        // 4096 bytes is appended as it arrives.
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

TEST(ExportedSymbolsTest, ExactlyTheSeventeenExportsAreDefined)
{
    // With -D and --defined-only, nm lists only the dynamic symbols the library itself defines,
    // one per line as address, type letter and name; lines without three words are skipped below.
    const auto listing = Output("nm -D --defined-only '" + testing_support::LibraryPath() + "'");
    std::set<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string address, kind, name;
        if (words >> address >> kind >> name)
            names.insert(name);
    }
    const std::set<std::string> expected{"initdll",  "destroydll", "startdll",  "startdllex",    "binddll",
                                         "binddllT", "binddllT2",  "setoutdll", "settrueoutdll", "setoutdllT",
                                         "setguidT", "setguidT2",  "getstatus", "getstatusInfo", "clearurllist",
                                         "stopT",    "stopT2"};
    // As a set comparison, any extra export or any missing one fails, and the whole listing is
    // printed to show which.
    EXPECT_EQ(names, expected) << listing;
}

TEST(ExportedSymbolsTest, NeedsTheDownloadLibraryFromItsOwnFolder)
{
    const auto dynamic = Output("readelf -d '" + testing_support::LibraryPath() + "'");
    EXPECT_NE(dynamic.find("Shared library: [libdownload.so]"), std::string::npos) << dynamic;
    const auto runpath = dynamic.find("runpath: [");
    ASSERT_NE(runpath, std::string::npos) << dynamic;
    // 10 is the length of "runpath: [", so this checks that the runpath begins with the literal
    // $ORIGIN, which the dynamic loader expands to the library's own folder.
    EXPECT_EQ(dynamic.compare(runpath + 10, 7, "$ORIGIN"), 0) << dynamic;
    // NODELETE keeps the library mapped after its last dlclose.
    EXPECT_NE(dynamic.find("NODELETE"), std::string::npos) << dynamic;
}

} // namespace
} // namespace flickport
