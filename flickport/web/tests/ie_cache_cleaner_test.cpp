/*
 * Checks CleanPlayerCache on a cache in a scratch folder: which entries it removes for a prefix,
 * how often it calls its pump between entries, and that a false keep-going test or an empty cache
 * ends the walk. What is left is read back with Addresses and compared sorted, so the walk order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "testing/scratch_folder.h"
#include "web/ie_cache_cleaner.h"

namespace flickport {
namespace {

using testing_support::ScratchFolder;

// The first call passes no entry and only asks for the size. The walk then reads entries until
// FindNextUrlCacheEntry reports anything but ERROR_SUCCESS.
std::vector<std::string> Addresses(const UrlCache& cache)
{
    std::vector<std::string> found;
    std::uint32_t size = 0, error = 0;
    cache.FindFirstUrlCacheEntry(nullptr, &size, &error);
    UrlCacheEntry entry;
    auto search = cache.FindFirstUrlCacheEntry(&entry, &size, &error);
    while (search) {
        found.push_back(entry.sourceUrl);
        // size is set to 65536 before every next call rather than carried over from the last one.
        size = 1 << 16;
        if (search->FindNextUrlCacheEntry(&entry, &size) != ERROR_SUCCESS)
            break;
    }
    std::sort(found.begin(), found.end());
    return found;
}

constexpr const char* kPrefix = "http://player.ku6.com/podcast/swf/";

class CleanPlayerCacheTest : public ::testing::Test {
protected:
    // Each test gets its own folder, and TearDown deletes it with everything the cache wrote
    // there.
    std::filesystem::path folder = ScratchFolder("cache");
    UrlCache cache{folder};
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(CleanPlayerCacheTest, KeepsThePlayersThreeFilesAndWhatIsNotTheirs)
{
    // Three of these eight must go: Main.swf and skin/a.png under the prefix, and the address that
    // only carries the prefix in its query. More.swf, the upper-case panel.SWF, Roll.swf with a
    // query, and the addresses outside the prefix stay.
    for (const char* url :
         {"http://player.ku6.com/podcast/swf/Main.swf", "http://player.ku6.com/podcast/swf/More.swf",
          "HTTP://PLAYER.KU6.COM/PODCAST/SWF/panel.SWF", "http://player.ku6.com/podcast/swf/Roll.swf?v=2",
          "http://player.ku6.com/podcast/swf/skin/a.png", "http://x.example/?u=http://player.ku6.com/podcast/swf/b.swf",
          "http://player.ku6.com/other/Main.swf", "http://v.example/page.html"})
        cache.Store(url, "bytes");
    int pumps = 0;
    CleanPlayerCache(
        cache, kPrefix, [] { return true; }, [&] { ++pumps; });
    EXPECT_EQ(Addresses(cache), (std::vector<std::string>{
                                    "HTTP://PLAYER.KU6.COM/PODCAST/SWF/panel.SWF",
                                    "http://player.ku6.com/other/Main.swf",
                                    "http://player.ku6.com/podcast/swf/More.swf",
                                    "http://player.ku6.com/podcast/swf/Roll.swf?v=2",
                                    "http://v.example/page.html",
                                }));
    // Between entries, except after a spared one (the first entry is not followed by one).
    EXPECT_GE(pumps, 4);
    // Eight entries leave seven gaps, which gives the upper bound. Each of the three spared
    // entries can save at most one pump, which gives the lower bound of 4.
    EXPECT_LE(pumps, 7);
}

TEST_F(CleanPlayerCacheTest, AStopEndsTheWalk)
{
    for (int i = 0; i < 10; ++i)
        cache.Store(std::string(kPrefix) + std::to_string(i) + ".swf", "x");
    bool running = true;
    int pumps = 0;
    CleanPlayerCache(
        cache, kPrefix, [&] { return running; },
        [&] {
            ++pumps;
            running = false; // a stop request handled in the middle
        });
    // The stop is set in the first pump, yet one more entry goes before the walk sees it, so a
    // single pump still costs two entries.
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(Addresses(cache).size(), 8u); // the first two were removed
}

TEST_F(CleanPlayerCacheTest, AnEmptyCacheEndsAtOnce)
{
    int pumps = 0;
    CleanPlayerCache(
        cache, kPrefix, [] { return true; }, [&] { ++pumps; });
    // With no first entry the walk reaches no gap, so the pump is never called.
    EXPECT_EQ(pumps, 0);
}

} // namespace
} // namespace flickport
