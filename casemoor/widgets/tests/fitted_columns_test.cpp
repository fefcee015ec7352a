// How the short columns of a list share the room the name column leaves.
#include "widgets/fitted_columns.h"

#include <gtest/gtest.h>
#include <vector>

using namespace casemoor;

namespace {

TEST(FittedColumns, TheWidestColumnsGiveWayFirstDownToTheirCaptions)
{
    const struct {
        const char* what;
        std::vector<ColumnNeed> columns;
        int available;
        int kept;
        std::vector<int> widths;
    } cases[] = {
        {"everything fits: each as wide as it wants", {{60, 40}, {120, 40}, {50, 50}}, 800, 400, {60, 120, 50}},
        {"exactly fits", {{100, 40}, {100, 40}}, 600, 400, {100, 100}},
        {"one long value is cut to what the others leave",
         {{60, 40}, {600, 60}, {130, 40}, {50, 50}},
         800,
         400,
         {60, 160, 130, 50}},
        {"two long values share the room alike", {{500, 40}, {300, 40}, {40, 40}}, 600, 300, {130, 130, 40}},
        {"captions stay whole when the room is too small", {{300, 80}, {300, 90}}, 200, 100, {80, 90}},
        {"no room at all", {{300, 80}}, 0, 0, {80}},
        {"a value narrower than its caption takes the caption", {{20, 40}, {500, 40}}, 400, 200, {40, 160}},
        {"no other columns", {}, 500, 250, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sharedColumnWidths(c.columns, c.available, c.kept), c.widths);
    }
}

} // namespace
