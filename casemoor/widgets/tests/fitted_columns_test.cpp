// How the columns of a list share its width: the name first, then the
// others, and a cut cell's whole text as its tooltip.
#include "testing/fitted_list.h"
#include "widgets/fitted_columns.h"
#include "widgets/record_list_model.h"

#include <QApplication>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableView>
#include <gtest/gtest.h>
#include <vector>

using namespace casemoor;
using casemoor::testing::expectFittedList;
using casemoor::testing::restingTip;
using casemoor::testing::showsWhole;

namespace {

// Each column is a pair: the width its widest value wants, then its caption's width. With 400
// pixels for {60,40},{600,60},{130,40},{50,50}, the others keep 60+130+50=240 and the long one
// gets 160. With 300 pixels for two long columns beside a 40, the long ones share 260 as 130 each;
// at 301 the spare pixel goes to the first. When even the captions do not fit, each column keeps
// its caption and the total passes the budget.
TEST(FittedColumns, TheWidestColumnsGiveWayFirstDownToTheirCaptions)
{
    const struct {
        const char* what;
        std::vector<ColumnNeed> columns;
        int budget;
        std::vector<int> widths;
    } cases[] = {
        {"everything fits: each as wide as it wants", {{60, 40}, {120, 40}, {50, 50}}, 400, {60, 120, 50}},
        {"exactly fits", {{100, 40}, {100, 40}}, 200, {100, 100}},
        {"one long value is cut to what the others leave",
         {{60, 40}, {600, 60}, {130, 40}, {50, 50}},
         400,
         {60, 160, 130, 50}},
        {"two long values share the room alike", {{500, 40}, {300, 40}, {40, 40}}, 300, {130, 130, 40}},
        {"pixels the shared cap leaves go to the cut ones", {{500, 40}, {300, 40}, {40, 40}}, 301, {131, 130, 40}},
        {"captions stay whole when the room is too small", {{300, 80}, {300, 90}}, 100, {80, 90}},
        {"no room at all", {{300, 80}}, 0, {80}},
        {"a value narrower than its caption takes the caption", {{20, 40}, {500, 40}}, 200, {40, 160}},
        {"no columns", {}, 250, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sharedColumnWidths(c.columns, c.budget), c.widths);
    }
}

// The name column is served first, up to what it wants, and the others share the rest as above.
// When everything fits, the name also takes the surplus: 800 less 80 and 100 leaves it 620. When
// the name wants more than the list holds, the others drop to their captions: 800 less 70 and 50
// leaves it 680, and with nameColumn 1, 1000 less 50 and 60 leaves 890.
TEST(FittedColumns, TheNameTakesWhatItNeedsFirstAndWhatIsLeftOver)
{
    const struct {
        const char* what;
        std::vector<ColumnNeed> columns;
        int available;
        int nameColumn;
        std::vector<int> widths;
    } cases[] = {
        {"everything fits: the name takes the room left over",
         {{300, 60}, {80, 50}, {100, 60}},
         800,
         0,
         {620, 80, 100}},
        {"a long name whole beside a long telephone cut", {{550, 60}, {80, 50}, {500, 60}}, 800, 0, {550, 80, 170}},
        {"a short name leaves a long head its room", {{200, 60}, {600, 70}, {50, 50}}, 800, 0, {200, 550, 50}},
        {"a name too long for the list: the others keep their captions",
         {{1500, 60}, {300, 70}, {120, 50}},
         800,
         0,
         {680, 70, 50}},
        {"the name need not come first", {{80, 50}, {900, 60}, {100, 60}}, 1000, 1, {50, 890, 60}},
        {"not even the captions fit", {{500, 60}, {300, 70}}, 100, 0, {60, 70}},
        {"the name alone", {{300, 60}}, 200, 0, {200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fittedColumnWidths(c.columns, c.available, c.nameColumn), c.widths);
    }
}

// These are the field names of the rows List builds, in column order, so a row may hold at most
// four texts.
const QStringList kFields = {"username", "filltime", "usertype", "phone"};

// A list of the main window's columns, its rows replaced at once as a query's.
class List {
public:
    explicit List(int width)
    {
        view.setModel(&model);
        // Column 0 is the name column.
        keepColumnsFitted(&view, 0);
        view.resize(width, 300);
        // The view is shown so that its width is real when the columns are fitted.
        view.show();
    }
    void show(const std::vector<QStringList>& rows)
    {
        std::vector<QSqlRecord> records;
        for (const QStringList& texts : rows) {
            QSqlRecord record;
            for (int i = 0; i < texts.size(); ++i) {
                record.append(QSqlField(kFields[i], QMetaType(QMetaType::QString)));
                record.setValue(i, texts[i]);
            }
            records.push_back(record);
        }
        // All rows are replaced in one call, as a query result would be. Processing events
        // afterwards lets the view refit before the test measures it.
        model.setRows(records);
        QApplication::processEvents();
    }

    RecordListModel model{
        {{"username", "机关名称"}, {"filltime", "上报时间"}, {"usertype", "机关类型"}, {"phone", "机关电话"}}};
    QTableView view;
};

// A list of the main window's columns at the widths of the small screen and
// beyond, with long and short values.
TEST(FittedColumns, ListsGiveTheirRoomToTheText)
{
    const QString longName = QString(45, QChar(0x653F));
    const QString shortName = QStringLiteral("部门九");
    const QString longPhone = QString(40, u'8');
    const QString phone = QStringLiteral("0311-86000000");
    const struct {
        const char* what;
        std::vector<QStringList> rows;
        bool nameWhole;
    } cases[] = {
        {"a 45-character name and short values",
         {{longName, "2011-1-7", "政府", phone}, {shortName, "", "部门", ""}},
         true},
        {"a 45-character name and a long telephone", {{longName, "2011-1-7", "政府", longPhone}}, true},
        {"a short name and a long telephone", {{shortName, "2011-1-7", "部门", longPhone}}, true},
        {"two long names",
         {{longName + longName, "2011-1-7", "政府", phone}, {longName, "2011-1-7", "政府", phone}},
         false},
        {"no rows", {}, true},
    };
    // Each case is checked in a new list at each width, starting from a small-screen width.
    for (const int width : {820, 1020, 1280}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width));
            List list(width);
            list.show(c.rows);
            expectFittedList(list.view);
            // Only cases marked nameWhole must show the first row's name uncut; two long names
            // cannot both fit.
            if (c.nameWhole && !c.rows.empty()) {
                EXPECT_TRUE(showsWhole(list.view, 0, c.rows.front().front()));
            }
        }
    }
}

TEST(FittedColumns, RefitWhenTheListIsResizedOrItsRowsReplaced)
{
    const QString longName = QString(45, QChar(0x653F));
    List list(1020);
    list.show({{longName, "2011-1-7", "政府", QString(80, u'8')}});
    expectFittedList(list.view);
    EXPECT_TRUE(showsWhole(list.view, 0, longName));
    // Resizing alone, without new rows, must refit once events are processed.
    list.view.resize(820, 300);
    QApplication::processEvents();
    expectFittedList(list.view);
    list.show({{QStringLiteral("部门九"), "2011-1-7", "部门", QString(150, u'8')}});
    expectFittedList(list.view);
    // The cut telephone shows its whole text as the resting tooltip, while the short name is not
    // cut and shows none.
    EXPECT_EQ(restingTip(list.view, 0, 3), QString(150, u'8'));
    EXPECT_EQ(restingTip(list.view, 0, 0), QString());
}

// Of thousands of rows only the likely widest texts are measured: the widest
// must be among them wherever it stands, a long run of narrow letters too.
TEST(FittedColumns, TheWidestOfManyRowsIsFound)
{
    const QString longName = QString(45, QChar(0x653F));
    const QString narrow = QString(80, u'i');
    // The wide row is placed first, in the middle and last. The narrow-letter row sits seven rows
    // after it, wrapping to row 6 when the wide row is last.
    for (const int at : {0, 1500, 2999}) {
        SCOPED_TRACE(at);
        std::vector<QStringList> rows(3000, {QStringLiteral("部门九"), "2011-1-7", "部门", "0311-1"});
        rows[static_cast<std::size_t>(at)] = {longName, "2011-1-7", "政府", "0311-86000000"};
        rows[static_cast<std::size_t>((at + 7) % 3000)] = {narrow, "2011-1-7", "政府", QString(20, u'8')};
        List list(1020);
        list.show(rows);
        expectFittedList(list.view);
        EXPECT_TRUE(showsWhole(list.view, 0, longName));
        // The widest name and the other row's 20-digit telephone must both have been measured for
        // their columns to show them whole.
        EXPECT_TRUE(showsWhole(list.view, 3, QString(20, u'8')));
    }
}

} // namespace
