/*
 * Checks the text-marker helpers: marker-and-terminator lookups, the unchecked lookup that reads
 * from a fixed offset when its marker is absent, and SplitAt's trimming and stopping rules.
 */
#include "resolvers/text_markers.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

TEST(TextMarkers, ValueAfterMarkerUpToTerminator)
{
    EXPECT_EQ(FindValueAfter(R"(x "f":"abc","g")", R"("f":")", R"(",")"), "abc");
    // FindValueAfter gives empty text when only the terminator is missing and nullopt when the
    // marker is missing. FindDelimited below gives nullopt when the terminator is missing.
    EXPECT_EQ(FindValueAfter("marker then no end", "marker", "#"), "");
    EXPECT_EQ(FindValueAfter("nothing here", "marker", "#"), std::nullopt);
    EXPECT_EQ(FindDelimited("a=1;", "a=", ";"), "1");
    EXPECT_EQ(FindDelimited("a=1", "a=", ";"), std::nullopt);
}

TEST(TextMarkers, MissingMarkerReadsFromNearTheStart)
{
    // As if the five-character marker stood just before the text: reading
    // starts at the fifth byte (index 4).
    EXPECT_EQ(ValueAfterUnchecked("0123456\"rest", "ABCDE", "\""), "456");
    // Text shorter than the marker yields empty text.
    EXPECT_EQ(ValueAfterUnchecked("ab", "ABCDE", "\""), "");
}

TEST(TextMarkers, SplitTrimsAndStopsAtFirstEmptyPart)
{
    const std::vector<std::string> expected{"a", "b"};
    EXPECT_EQ(SplitAt(" a , b ", ','), expected);
    // A trailing separator or an empty middle part ends the split, so nothing after ",," is kept.
    // A first part that is empty after trimming yields no parts at all.
    EXPECT_EQ(SplitAt("a,b,", ','), expected);
    EXPECT_EQ(SplitAt("a,b,,c", ','), expected);
    EXPECT_TRUE(SplitAt("", ',').empty());
    EXPECT_TRUE(SplitAt(" ,a", ',').empty());
}

} // namespace
} // namespace flickport
