// The download task against the scripted fake of the download library.
#include <gtest/gtest.h>

#include <memory>

#include "download/decode_rounds.h"
#include "download/flv_socket.h"
#include "fake/fake_download.h"

namespace flickport {
namespace {

using fakedl::Call;
using fakedl::Step;
using Names = std::vector<std::string>;

class FlvSocketTest : public ::testing::Test {
protected:
    // Resets before every test, which lets each test expect its log to begin with
    // CreateDownloadMgr and its first handle to be 1.
    void SetUp() override { fakedl::Reset(); }
};

// Each field set here shows up one for one in the expected AddWatchURL, SetIndex and SetTaskParams
// arguments. param is the scrambled text under test.
std::unique_ptr<Turlitem> Item(std::string param)
{
    auto item = std::make_unique<Turlitem>();
    item->pageurl = "http://page/watch";
    item->index = 3;
    item->request = "GET /v.flv HTTP/1.1";
    item->responsehead = "HTTP/1.1 200 OK";
    item->param = std::move(param);
    item->extra = "extra";
    return item;
}

// Leaving the block ends the task, so ReleaseDownloadMgr with the same handle follows
// CreateDownloadMgr and the live count returns to 0.
TEST_F(FlvSocketTest, LivesWithOneManager)
{
    {
        TFLVSocket task;
        EXPECT_EQ(task.handle, 1);
        EXPECT_EQ(task.status, 0);
        EXPECT_EQ(task.started, 0);
        EXPECT_EQ(fakedl::LiveManagers(), 1);
    }
    EXPECT_EQ(fakedl::LiveManagers(), 0);
    EXPECT_EQ(fakedl::Calls(), (std::vector<Call>{{"CreateDownloadMgr", {}}, {"ReleaseDownloadMgr", {"1"}}}));
}

TEST_F(FlvSocketTest, StartItemCallsTheLibraryInOrder)
{
    // The parameter as the host scrambles it: Base64, rotated left.
    const std::string scrambled = "yYW09cGF"; // "cGFyYW09" ("param=") rotated left by 3
    const auto item = Item(scrambled);
    {
        TFLVSocket task;
        task.StartItem(item.get(), "http://v/a.flv", "?start=5", 999, true);
        EXPECT_EQ(task.status, 0);
    }
    std::string decoded;
    // Decodes with the same constants StartItem uses, showing that the expected "param=" argument
    // is what the rounds produce.
    DecodeRounds(scrambled, kParamDecodePasses, kParamRotation, decoded);
    EXPECT_EQ(decoded, "param=");
    // The order is drag, then the item's page, index and task parameters, then AddURL with url
    // plus tail, and Run last. The 999 length appears in no call.
    EXPECT_EQ(fakedl::Calls(),
              (std::vector<Call>{
                  {"CreateDownloadMgr", {}},
                  {"SetIEDrag", {"1", "-1"}},
                  {"AddWatchURL", {"1", "http://page/watch"}},
                  {"SetIndex", {"1", "3"}},
                  {"SetTaskParams", {"1", "GET /v.flv HTTP/1.1", "HTTP/1.1 200 OK", "param=", "extra"}},
                  {"AddURL", {"1", "http://v/a.flv?start=5"}},
                  {"Run", {"1"}},
                  {"ReleaseDownloadMgr", {"1"}},
              }));
}

TEST_F(FlvSocketTest, AParameterTooShortForTheRotationGoesUnchanged)
{
    const auto item = Item("ab");
    TFLVSocket task;
    // Rotation 3 is not smaller than "ab", so DecodeRounds fails and leaves "ab", which StartItem
    // passes on. Drag false omits SetIEDrag, making AddWatchURL the second call.
    task.StartItem(item.get(), "http://v/a.flv", "", 0, false);
    const auto calls = fakedl::Calls();
    ASSERT_EQ(calls[1].name, "AddWatchURL"); // no drag
    ASSERT_EQ(calls[3].name, "SetTaskParams");
    EXPECT_EQ(calls[3].args[3], "ab");
}

TEST_F(FlvSocketTest, StartWithoutItemAndBareAddress)
{
    {
        TFLVSocket task;
        task.StartItem(nullptr, "http://v/b.flv", "", 0, false);
    }
    // With a null item, only the address is added and run.
    EXPECT_EQ(fakedl::CallNames(), (Names{"CreateDownloadMgr", "AddURL", "Run", "ReleaseDownloadMgr"}));
    fakedl::Reset();
    {
        TFLVSocket task;
        task.StartUrl("http://v/c.mp4", "", 0, "GET /c.mp4 HTTP/1.1", "HTTP/1.1 200 OK", true);
        EXPECT_EQ(task.status, 0);
    }
    // StartUrl passes empty param and extra texts, and the empty tail leaves the address as given.
    EXPECT_EQ(fakedl::Calls(), (std::vector<Call>{
                                   {"CreateDownloadMgr", {}},
                                   {"SetIEDrag", {"1", "-1"}},
                                   {"SetTaskParams", {"1", "GET /c.mp4 HTTP/1.1", "HTTP/1.1 200 OK", "", ""}},
                                   {"AddURL", {"1", "http://v/c.mp4"}},
                                   {"Run", {"1"}},
                                   {"ReleaseDownloadMgr", {"1"}},
                               }));
}

TEST_F(FlvSocketTest, ALibraryFailureWhileStartingLeavesStatusMinusOne)
{
    // AddURL throws, and Guarded catches it, so Run is skipped and status stays -1. The second
    // start ends at -1 as well.
    fakedl::RaiseIn("AddURL");
    TFLVSocket task;
    task.StartUrl("http://v/c.mp4", "", 0, "", "", false);
    EXPECT_EQ(task.status, -1);
    EXPECT_EQ(fakedl::CallNames().back(), "AddURL"); // Run never came
    task.StartItem(nullptr, "http://v/c.mp4", "", 0, false);
    EXPECT_EQ(task.status, -1);
}

TEST_F(FlvSocketTest, ReadDataFollowsTheStatusTable)
{
    const struct {
        Step step;
        std::int32_t result;
        std::int32_t status;
    } table[] = {
        {Step::Bytes("abc"), 3, 0}, {Step::Code(0), 0, 0},   {Step::Code(-1), 0, 0},  {Step::Code(-3), 0, 0},
        {Step::Code(-2), 0, -2},    {Step::Code(-4), 0, -4}, {Step::Code(-5), 0, -5}, {Step::Raise(), 0, -1},
    };
    TFLVSocket task;
    for (const auto& row : table) {
        fakedl::ScriptGetData({row.step});
        char buffer[8] = {};
        EXPECT_EQ(task.ReadData(buffer, sizeof buffer, 0), row.result) << row.step.result;
        EXPECT_EQ(task.status, row.status) << row.step.result;
    }
}

TEST_F(FlvSocketTest, ReadDataHandsOutTheBytesInOrder)
{
    // The four-byte buffer takes at most four bytes per call, so "hello world" needs several
    // reads. -1 only pauses the stream, and -2 ends the loop.
    fakedl::ScriptGetData({Step::Bytes("hello world"), Step::Code(-1), Step::Bytes("!"), Step::Code(-2)});
    TFLVSocket task;
    std::string got;
    char buffer[4];
    while (true) {
        const auto n = task.ReadData(buffer, sizeof buffer, 100);
        got.append(buffer, static_cast<std::size_t>(n));
        if (task.status != 0)
            break;
    }
    EXPECT_EQ(got, "hello world!");
    EXPECT_EQ(task.status, -2);
}

TEST_F(FlvSocketTest, TotalLengthAsTheLibraryTellsIt)
{
    fakedl::SetTotalLength(12345);
    TFLVSocket task;
    EXPECT_EQ(task.TotalLength(), 12345);
    // A throw reads as 0, the same as no announced length.
    fakedl::RaiseIn("GetTotalLength");
    EXPECT_EQ(task.TotalLength(), 0);
}

} // namespace
} // namespace flickport
