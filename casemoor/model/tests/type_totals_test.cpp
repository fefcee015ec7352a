/*
 * Tests buildTypeTotals, analysisRows and analysisTitle against the report tables that
 * ReportFixture sets up. Each case inserts agency rows through ReportRow builders, builds the type
 * totals for 2010 and one type, and then reads the rows back by type and category. The cases cover
 * the first build appending 45 rows and which rows are summed. They also cover a second build
 * rewriting in place, an unreadable value or a bad year writing nothing, and the order in which
 * analysisRows lists rows.
 */
#include "database/database.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "model/report_row_writer.h"
#include "model/type_totals.h"
#include "testing/report_fixture.h"
#include "testing/report_row.h"

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::reports::testing;
using namespace Qt::StringLiterals;

namespace {

class TypeTotalsTest : public ReportFixture {
protected:
    // A finished 2010 row of one agency, labelled with its name.
    static casemoor::testing::ReportRow agencyRow(const ReportKind& kind, const QString& username,
                                                  const QString& usertype, const QString& category)
    {
        return casemoor::testing::ReportRow(kind, username, category).agencyType(usertype).label(username);
    }
    static void addRow(const ReportKind& kind, const QString& username, const QString& usertype,
                       const QString& category, const ColumnValues& values)
    {
        agencyRow(kind, username, usertype, category).values(values).insert();
    }

    // Type totals are written with the type's name as username, so rowCount(kind, "政府") counts the
    // type totals of 政府.
    static int rowCount(const ReportKind& kind, const QString& username)
    {
        return db::selectValue(u"select count(*) from "_s + kind.table + u" where username=?"_s, {username}).toInt();
    }

    // The type total of a type and category is looked up through the fixture's row() under the
    // type's name.
    QSqlRecord typeTotal(const ReportKind& kind, const QString& type, const QString& category) const
    {
        return row(kind, type, category);
    }
};

// With no agency rows at all, the build still appends one row per category, numbered 1 to 45 in
// expand6.
TEST_F(TypeTotalsTest, FirstBuildAppendsFortyFiveMarkedRows)
{
    const ReportKind& kind = litigationKind();
    buildTypeTotals(kind, u"2010"_s, u"政府"_s);
    const auto all = rows(kind, u"政府"_s);
    ASSERT_EQ(all.size(), 45u);
    // expand6 starts at 1, so row i is at index i - 1.
    for (int i = 1; i <= 45; ++i) {
        const QSqlRecord& r = all[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(r.value(u"tcomtype"_s).toString(), categoryName(i));
        EXPECT_EQ(r.value(u"expand6"_s).toInt(), i);
    }
    const QSqlRecord r = all[0];
    EXPECT_EQ(r.value(u"usertype"_s).toString(), u"政府"_s);
    EXPECT_EQ(r.value(u"xzqh"_s).toString(), u"政府"_s);
    // The label is the type name followed by 总计; expand2 "1" and expand7 "2" are the type-total
    // marks.
    EXPECT_EQ(r.value(u"expand4"_s).toString(), u"政府总计"_s);
    EXPECT_EQ(r.value(u"expand2"_s).toString(), u"1"_s);
    EXPECT_EQ(r.value(u"expand7"_s).toString(), u"2"_s);
    EXPECT_TRUE(r.value(u"expand3"_s).isNull());
    EXPECT_TRUE(r.value(u"expand5"_s).isNull());
    // Nothing was summed, so every value column stays NULL rather than 0.
    for (const ValueColumn& c : kind.columns)
        EXPECT_TRUE(r.value(c.name).isNull()) << c.name.toStdString();
}

TEST_F(TypeTotalsTest, SumsOnlyTheTypesFinishedRows)
{
    const ReportKind& kind = reconsiderationKind();
    // The category is stored with blanks around it and is still summed under 公安.
    addRow(kind, u"甲"_s, u"部门"_s, u" 公安 "_s, {{u"sqjz"_s, 2}, {u"pcse"_s, 1.5}});
    addRow(kind, u"乙"_s, u"部门"_s, u"公安"_s, {{u"sqjz"_s, 3}, {u"pcse"_s, 2.25}});
    // A row that is saved but not finished is left out.
    agencyRow(kind, u"丙"_s, u"部门"_s, u"公安"_s).value(u"sqjz"_s, 100).savedOnly().insert();
    addRow(kind, u"丁"_s, u"政府"_s, u"公安"_s, {{u"sqjz"_s, 100}});   // other type
    addRow(kind, u"汇总"_s, u"部门"_s, u"公安"_s, {{u"sqjz"_s, 100}}); // summary
    // A finished row of another year is left out.
    agencyRow(kind, u"戊"_s, u"部门"_s, u"公安"_s).value(u"sqjz"_s, 100).year(u"2011"_s).insert();
    buildTypeTotals(kind, u"2010"_s, u"部门"_s);

    const QSqlRecord t = typeTotal(kind, u"部门"_s, u"公安"_s);
    // Only 甲 and 乙 count: 2 + 3 = 5 for sqjz and 1.5 + 2.25 = 3.75 for pcse.
    EXPECT_EQ(t.value(u"sqjz"_s).toInt(), 5);
    EXPECT_DOUBLE_EQ(t.value(u"pcse"_s).toDouble(), 3.75);
    // No row is filed under 合计, so its total stays NULL.
    EXPECT_TRUE(typeTotal(kind, u"部门"_s, u"合计"_s).value(u"sqjz"_s).isNull());
}

TEST_F(TypeTotalsTest, SecondBuildRewritesInPlace)
{
    const ReportKind& kind = litigationKind();
    addRow(kind, u"甲"_s, u"政府"_s, u"公安"_s, {{u"sqjz"_s, 4}, {u"wsj"_s, 1}});
    buildTypeTotals(kind, u"2010"_s, u"政府"_s);
    EXPECT_EQ(typeTotal(kind, u"政府"_s, u"公安"_s).value(u"wsj"_s).toInt(), 1);

    // Changes 甲's stored values directly, so the rebuild sees a NULL wsj and sqjz 6.
    db::run(u"update telltable set wsj=NULL, sqjz=6 where username=?"_s, {u"甲"_s});
    buildTypeTotals(kind, u"2010"_s, u"政府"_s);
    // The rebuild updates the 45 existing rows rather than appending more, and the old wsj of 1 is
    // replaced by NULL.
    EXPECT_EQ(rowCount(kind, u"政府"_s), 45);
    const QSqlRecord t = typeTotal(kind, u"政府"_s, u"公安"_s);
    EXPECT_EQ(t.value(u"sqjz"_s).toInt(), 6);
    EXPECT_TRUE(t.value(u"wsj"_s).isNull());
}

// The text "x" in a count column makes the build throw before any type-total row exists.
TEST_F(TypeTotalsTest, UnreadableValueStopsBeforeAnyWrite)
{
    const ReportKind& kind = litigationKind();
    addRow(kind, u"甲"_s, u"政府"_s, u"其他"_s, {{u"sqjz"_s, u"x"_s}});
    EXPECT_THROW(buildTypeTotals(kind, u"2010"_s, u"政府"_s), ReportDataError);
    EXPECT_EQ(rowCount(kind, u"政府"_s), 0);
}

TEST_F(TypeTotalsTest, RowsListAgenciesThenTypeTotalThenSummary)
{
    const ReportKind& kind = litigationKind();
    addRow(kind, u"汇总"_s, u"政府"_s, u"合计"_s, {});
    // Marking the summary row with expand2 "2" makes it sort after the type totals ("1").
    db::run(u"update telltable set expand2='2' where username=?"_s, {u"汇总"_s});
    addRow(kind, u"政府机关"_s, u"政府"_s, u"合计"_s, {{u"sqjz"_s, 1}});
    addRow(kind, u"部门机关"_s, u"部门"_s, u"合计"_s, {{u"sqjz"_s, 2}});
    buildTypeTotals(kind, u"2010"_s, u"政府"_s);

    auto names = [&](const AnalysisScope& scope) {
        QStringList list;
        for (const QSqlRecord& r : analysisRows(kind, scope, u"合计"_s))
            list << r.value(u"username"_s).toString();
        return list;
    };
    // For one type, the summary and the other type's agencies are excluded, and the agency row
    // comes before the type total.
    EXPECT_EQ(names({u"2010"_s, u"政府"_s}), (QStringList{u"政府机关"_s, u"政府"_s}));
    // For both types, only finished rows are listed, so the type total is dropped and the summary
    // is kept. 部门 sorts before 政府 under the pinyin collation, and the summary comes last.
    EXPECT_EQ(names({u"2010"_s, std::nullopt}), (QStringList{u"部门机关"_s, u"政府机关"_s, u"汇总"_s}));
}

TEST(AnalysisTitle, NamesYearKindAndType)
{
    EXPECT_EQ(analysisTitle(reconsiderationKind(), {u"2010"_s, u"部门"_s}), u"2010年度行政复议案件统计报表(部门)"_s);
    EXPECT_EQ(analysisTitle(litigationKind(), {u"2011"_s, std::nullopt}),
              u"2011年度行政应诉案件统计报表(政府、部门)"_s);
}

TEST_F(TypeTotalsTest, AYearThatIsNotFourDigitsWritesNothing)
{
    const ReportKind& kind = litigationKind();
    addRow(kind, u"甲"_s, u"政府"_s, u"公安"_s, {{u"sqjz"_s, 1}});
    // " 2010" is refused as well, because the year is checked untrimmed. After each failure no
    // type total exists.
    for (const QString& year : {u"abc"_s, u" 2010"_s, u"201"_s}) {
        EXPECT_THROW(buildTypeTotals(kind, year, u"政府"_s), ReportDataError) << year.toStdString();
        EXPECT_EQ(rowCount(kind, u"政府"_s), 0);
    }
}

} // namespace
