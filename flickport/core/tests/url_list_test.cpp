/*
 * Tests Turllist searches, FindOrAdd and Clear under both the plain address rules and a prefix
 * rule defined here. Items come from Item() with only videourl and id set. The tests compare the
 * shared pointers the list returns, so they check which item comes back, not whether two items
 * merely look alike.
 */
#include "core/url_list.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

// Fills only the two search keys; every other field keeps its default.
UrlItemPtr Item(std::string videourl, std::string id = {})
{
    auto item = std::make_shared<Turlitem>();
    item->videourl = std::move(videourl);
    item->id = std::move(id);
    return item;
}

// As a site's rule may have it: an address that begins with the wanted one
// is its video.
class PrefixRules final : public VideoAddressRules {
public:
    bool IsVideo(std::string_view) const override { return true; }
    // The match is one way: a registered "…1.flv?a" matches a wanted "…1.flv", but a registered
    // "…1.flv" does not match a wanted "…1.flv?a".
    bool SameVideo(std::string_view itemUrl, std::string_view wanted) const override
    {
        return itemUrl.starts_with(wanted);
    }
};
// One instance shared by all tests, because Turllist keeps only a reference to its rules and they
// must outlive the list.
const PrefixRules kPrefixRules;

TEST(PlainAddressRulesTest, EveryAddressIsAVideoOfItsOwn)
{
    const auto& rules = PlainAddressRules();
    EXPECT_TRUE(rules.IsVideo("http://a.com/v.flv"));
    EXPECT_TRUE(rules.SameVideo("http://a.com/v.flv", "http://a.com/v.flv"));
    // Plain rules compare the whole text, so a query string or a change of host case makes a
    // different video.
    EXPECT_FALSE(rules.SameVideo("http://a.com/v.flv?x=1", "http://a.com/v.flv"));
    EXPECT_FALSE(rules.SameVideo("http://A.com/v.flv", "http://a.com/v.flv"));
}

TEST(TurllistTest, FindByUrlReturnsTheNewestOfEqualAddresses)
{
    Turllist list;
    const auto older = list.Add(Item("http://a.com/v.flv", "1"));
    const auto newer = list.Add(Item("http://a.com/v.flv", "2"));
    // Both items share one address. The search runs newest first, so id "2" wins, while FindById
    // still reaches the older item.
    EXPECT_EQ(list.FindByUrl("http://a.com/v.flv"), newer);
    EXPECT_EQ(list.current(), newer);
    EXPECT_EQ(list.FindById("1"), older);
    EXPECT_EQ(list.FindById("2"), newer);
}

TEST(TurllistTest, FindByUrlPrefersTheNewestMatchOfItsRules)
{
    Turllist list(kPrefixRules);
    list.Add(Item("http://v.tudou.com/1.flv?a"));
    const auto newer = list.Add(Item("http://v.tudou.com/1.flv?b"));
    EXPECT_EQ(list.FindByUrl("http://v.tudou.com/1.flv"), newer);
}

TEST(TurllistTest, MissingAddressesAndIdsGiveNull)
{
    Turllist list;
    EXPECT_EQ(list.FindByUrl("x"), nullptr);
    list.Add(Item("http://a.com/v.flv", "123"));
    EXPECT_EQ(list.FindByUrl("http://a.com/v"), nullptr);
    EXPECT_EQ(list.FindById("12"), nullptr);
    EXPECT_EQ(list.FindById("1234"), nullptr);
}

TEST(TurllistTest, FindOrAddKeepsAFoundItemAndAddsOnlyANewAddress)
{
    Turllist list(kPrefixRules);
    const auto known = list.Add(Item("http://v.tudou.com/1.flv?a", "1"));
    // The candidate "…1.flv" is a prefix of the known "…1.flv?a", so the known item is returned
    // and nothing is added.
    const auto found = list.FindOrAdd(Item("http://v.tudou.com/1.flv", "2"));
    EXPECT_FALSE(found.added) << "the list's prefix rule finds the known item";
    EXPECT_EQ(found.item, known);

    const auto fresh = Item("http://a.com/v.flv", "3");
    const auto added = list.FindOrAdd(fresh);
    EXPECT_TRUE(added.added);
    EXPECT_EQ(added.item, fresh);
    EXPECT_EQ(list.current(), fresh);
    EXPECT_EQ(list.Count(), 2u);
    // Same address as fresh, so fresh is found and the count stays 2.
    EXPECT_EQ(list.FindOrAdd(Item("http://a.com/v.flv", "4")).item, fresh);
    EXPECT_EQ(list.Count(), 2u);
}

TEST(TurllistTest, ClearEmptiesTheListWhileHeldItemsStayValid)
{
    Turllist list;
    const auto held = list.Add(Item("http://a.com/v.flv", "7"));
    EXPECT_TRUE(list.Clear());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.FindById("7"), nullptr);
    EXPECT_EQ(list.current(), nullptr);
    // The test's own shared pointer keeps the item alive after the list drops it.
    EXPECT_EQ(held->videourl, "http://a.com/v.flv");
}

} // namespace
} // namespace flickport
