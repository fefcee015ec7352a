/*
 * Tests UrlCache in a scratch folder, mostly through Walk. Walk drives the first/next search the
 * way a caller sizing its buffer would, and checks each size and error answer on the way.
 */
#include "desktop/url_cache.h"

#include <gtest/gtest.h>

#include <set>

#include "testing/scratch_folder.h"

namespace flickport {
namespace {

class UrlCacheTest : public testing::Test {
protected:
    std::filesystem::path folder = testing_support::ScratchFolder("urlcache");
    UrlCache cache{folder / "cache"};

    // Walks the cache the way the page's cache cleaning does: a size query,
    // then the entry into a buffer of that size.
    std::vector<std::string> Walk(const std::function<void(const UrlCacheEntry&)>& visit = {})
    {
        std::vector<std::string> seen;
        std::uint32_t size = 0, error = 0;
        // A null entry never succeeds: a non-empty cache answers 122 with *size set and returns no
        // search.
        EXPECT_EQ(cache.FindFirstUrlCacheEntry(nullptr, &size, &error), nullptr);
        if (error == ERROR_NO_MORE_ITEMS)
            return seen;
        EXPECT_EQ(error, ERROR_INSUFFICIENT_BUFFER);
        UrlCacheEntry entry;
        auto search = cache.FindFirstUrlCacheEntry(&entry, &size, &error);
        EXPECT_TRUE(search);
        if (!search)
            return seen;
        for (;;) {
            seen.push_back(entry.sourceUrl);
            if (visit)
                visit(entry);
            std::uint32_t needed = 0;
            const auto answer = search->FindNextUrlCacheEntry(nullptr, &needed);
            if (answer == ERROR_NO_MORE_ITEMS)
                break;
            EXPECT_EQ(answer, ERROR_INSUFFICIENT_BUFFER);
            // One byte short still fails and resets small to the needed size.
            std::uint32_t small = needed - 1;
            EXPECT_EQ(search->FindNextUrlCacheEntry(&entry, &small), ERROR_INSUFFICIENT_BUFFER);
            EXPECT_EQ(small, needed);
            // The refused calls did not advance the search, so this delivers the entry just sized.
            EXPECT_EQ(search->FindNextUrlCacheEntry(&entry, &needed), ERROR_SUCCESS);
        }
        return seen;
    }
};

TEST_F(UrlCacheTest, EmptyCacheAnswersNoMoreItems)
{
    std::uint32_t size = 0, error = 0;
    UrlCacheEntry entry;
    // Only Store makes the folder, so here it does not exist and the search finds no address
    // files.
    EXPECT_EQ(cache.FindFirstUrlCacheEntry(&entry, &size, &error), nullptr);
    EXPECT_EQ(error, ERROR_NO_MORE_ITEMS);
}

TEST_F(UrlCacheTest, StoredEntriesAreEnumeratedOnceEach)
{
    ASSERT_TRUE(cache.Store("http://a/1.swf", "one"));
    ASSERT_TRUE(cache.Store("http://a/2.swf", "two"));
    // Storing the same address again overwrites its files rather than adding an entry.
    ASSERT_TRUE(cache.Store("http://a/2.swf", "two again"));
    const auto seen = Walk();
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()),
              (std::set<std::string>{"http://a/1.swf", "http://a/2.swf"}));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(cache.Load("http://a/2.swf"), "two again");
}

TEST_F(UrlCacheTest, EntriesDeletedDuringAWalkAreGoneAndPassedOver)
{
    for (const char* url : {"http://a/1", "http://a/2", "http://a/3", "http://a/4"})
        cache.Store(url, url);
    std::size_t visited = 0;
    Walk([&](const UrlCacheEntry& entry) {
        ++visited;
        EXPECT_TRUE(cache.DeleteUrlCacheEntry(entry.sourceUrl));
        // Each entry's data is its own address, so the data size equals the address length.
        EXPECT_EQ(entry.size, entry.sourceUrl.size());
    });
    EXPECT_EQ(visited, 4u);
    EXPECT_TRUE(Walk().empty());
    EXPECT_FALSE(cache.Load("http://a/1"));
    EXPECT_FALSE(cache.DeleteUrlCacheEntry("http://a/1"));
}

TEST_F(UrlCacheTest, EntrySizeCountsBothTexts)
{
    UrlCacheEntry entry{"http://x", "/c/1.data", 5};
    // Each side adds 80 plus two terminators, and the texts differ by 8 + 9 = 17 characters; size
    // 5 plays no part.
    EXPECT_EQ(UrlCacheEntrySize(entry), UrlCacheEntrySize(UrlCacheEntry{"", "", 5}) + 17);
}

} // namespace
} // namespace flickport
