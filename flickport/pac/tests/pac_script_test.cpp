/*
 * Checks the PAC script three ways. It compares the script byte for byte with a stored file. It
 * checks that the port is written from its number and that text which is not a port is refused. It
 * then runs the served script under Node through a helper script, over a table of URLs, and
 * compares each answer in order. The Node test is skipped when node is not found.
 */
#include "pac/pac_script.h"
#include "testing/scratch_folder.h"
#include "testing/test_tools.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace flickport {
namespace {

namespace fs = std::filesystem;

fs::path DataDir()
{
    const char* source = std::getenv("FLICKPORT_SOURCE_DIR");
    // When FLICKPORT_SOURCE_DIR is unset, the prefix is empty, so "pac/tests/data" is resolved
    // from the working directory.
    return fs::path(source ? source : "") / "pac" / "tests" / "data";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(PacScript, ByteForByte)
{
    const auto script = PacScript("3129");
    ASSERT_TRUE(script);
    EXPECT_EQ(*script, ReadFile(DataDir() / "application-3129.pac"));
    EXPECT_TRUE(script->starts_with("function FindProxyForURL(url,host){\r\n"));
    // The 556-character head is followed by "3129" and then the tail's closing quote and
    // semicolon, which makes six characters.
    EXPECT_EQ(script->substr(556, 6), "3129\";");
}

TEST(PacScript, PortWrittenAsItsNumber)
{
    // A leading zero gives the same script, because the port is written from its parsed number.
    const auto script = PacScript("03129");
    ASSERT_TRUE(script);
    EXPECT_EQ(*script, *PacScript("3129"));
}

TEST(PacScript, RefusesTextThatIsNoPort)
{
    // Each entry must be refused: an empty text, the out-of-range values 0 and 65536, signs,
    // surrounding spaces, a text containing a quote that would end the string inside the script,
    // and six digits.
    for (const char* port : {"", "0", "65536", "-1", "+80", " 80", "80 ", "3129\"; return \"DIRECT", "123456"}) {
        EXPECT_FALSE(PacScript(port)) << port;
    }
}

struct Decision {
    const char* url;
    const char* host;
    const char* answer;
};

// Runs the served script in Node's vm, as a browser's PAC engine would.
TEST(PacScript, DecisionsForAddresses)
{
    const auto node = fakes::FindTestTool("node");
    if (!node)
        GTEST_SKIP() << "node is not installed";

    const std::vector<Decision> table = {
        {"http://localhost/a.flv", "localhost", "DIRECT"},
        {"http://127.0.0.1/a.flv", "127.0.0.1", "DIRECT"},
        {"http://v.example.com/v/clip.flv", "v.example.com", "PROXY localhost:3129"},
        {"http://v.example.com/v/clip.FLV", "v.example.com", "PROXY localhost:3129"},
        {"http://v.example.com/v/clip.mp4", "v.example.com", "PROXY localhost:3129"},
        {"http://v.example.com/v/clip.flv?start=100", "v.example.com", "PROXY localhost:3129"},
        {"http://v.example.com/v/clip.mp4.flv", "v.example.com", "PROXY localhost:3129"},
        {"http://v.example.com/get?file=clip.flv", "v.example.com", "PROXY localhost:3129"},
        {"http://v.example.com/v/clip.flvx", "v.example.com", "DIRECT"},
        {"http://v.example.com/v/clip.flv/next", "v.example.com", "DIRECT"},
        {"http://v.example.com/v/&.flv", "v.example.com", "DIRECT"},
        {"http://v.example.com/index.html", "v.example.com", "DIRECT"},
        {"https://v.example.com/v/clip.flv", "v.example.com", "DIRECT"},
        {"ftp://v.example.com/v/clip.flv", "v.example.com", "DIRECT"},
        {"http://0.0.0.0/clip.flv", "0.0.0.0", "DIRECT"},
        {"http://127.1.2.3/clip.flv", "127.1.2.3", "DIRECT"},
        {"http://10.1.2.3/clip.flv", "10.1.2.3", "DIRECT"},
        {"http://100.1.2.3/clip.flv", "100.1.2.3", "PROXY localhost:3129"},
        {"http://172.16.0.1/clip.flv", "172.16.0.1", "DIRECT"},
        {"http://172.31.0.1/clip.flv", "172.31.0.1", "DIRECT"},
        {"http://172.32.0.1/clip.flv", "172.32.0.1", "PROXY localhost:3129"},
        {"http://169.254.9.9/clip.mp4", "169.254.9.9", "DIRECT"},
        {"http://192.168.1.5/clip.flv", "192.168.1.5", "DIRECT"},
        {"http://192.169.1.5/clip.flv", "192.169.1.5", "PROXY localhost:3129"},
        {"http://225.1.1.1/clip.flv", "225.1.1.1", "DIRECT"},
        {"http://250.1.1.1/clip.flv", "250.1.1.1", "DIRECT"},
        {"HTTP://v.example.com/clip.flv", "v.example.com", "DIRECT"},
    };

    // The script and a tab-separated case file are written inside a block, so both streams are
    // closed and flushed before node reads them.
    const fs::path dir = fakes::ScratchFolder("pac-script");
    {
        std::ofstream(dir / "application.pac", std::ios::binary) << *PacScript("3129");
        std::ofstream cases(dir / "cases.txt", std::ios::binary);
        for (const auto& row : table)
            cases << row.url << '\t' << row.host << '\n';
    }
    // The paths are single-quoted for the shell. The helper gets the script path first, then the
    // case file.
    const std::string command = node->string() + " '" + (DataDir() / "find_proxy.js").string() + "' '" +
                                (dir / "application.pac").string() + "' '" + (dir / "cases.txt").string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads node's whole output until end of file; pclose then gives its exit status.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A nonzero exit fails the test and shows whatever node printed.
    ASSERT_EQ(status, 0) << output;

    std::istringstream answers(output);
    // Node prints one answer line per case, in table order. A missing line stops the test at that
    // URL.
    for (const auto& row : table) {
        std::string answer;
        ASSERT_TRUE(std::getline(answers, answer)) << row.url;
        EXPECT_EQ(answer, row.answer) << row.url;
    }
}

} // namespace
} // namespace flickport
