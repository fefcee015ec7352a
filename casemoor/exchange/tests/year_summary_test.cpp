/*
 * Tests the year summary and its input helpers against the ExchangeFixture database. Each test
 * stores report rows with addRow or reportRow, calls buildYearSummary for a year, then reads the
 * "汇总" rows back through summaryRow and summaryRowCount. The cases cover the 45 category rows,
 * which source rows are summed, rebuilding in place, trimming the year, and refusal by
 * ReportDataError. When a value is unreadable, a sum overflows, the year is malformed or the own
 * agency is missing, no summary row is left behind.
 */
#include "database/database.h"
#include "exchange/year_summary.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "support/exchange_fixture.h"

#include <optional>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

using YearSummaryTest = ExchangeFixture;

TEST_F(YearSummaryTest, NoFinishedRowsGivesFortyFiveEmptyMarkedRows)
{
    const ReportKind& kind = litigationKind();
    buildYearSummary(kind, u"2010"_s);
    ASSERT_EQ(summaryRowCount(kind), 45);
    // With no source rows, one row is still written per category, and expand6 holds the category's
    // position from 1 to 45.
    for (int i = 1; i <= 45; ++i)
        EXPECT_EQ(summaryRow(kind, categoryName(i)).value(u"expand6"_s).toInt(), i);
    // The own-agency columns come from the fixture's own agency, and the two marks come from
    // rowMarks(RowKind::Summary).
    const QSqlRecord r = summaryRow(kind, u"合计"_s);
    EXPECT_EQ(r.value(u"usertype"_s).toString(), u"政府"_s);
    EXPECT_EQ(r.value(u"xzqh"_s).toString(), u"河北省石家庄市长安区"_s);
    EXPECT_EQ(r.value(u"expand4"_s).toString(), u"汇总数据"_s);
    EXPECT_EQ(r.value(u"expand2"_s).toString(), u"2"_s);
    EXPECT_EQ(r.value(u"expand7"_s).toString(), u"1"_s);
    EXPECT_EQ(r.value(u"expand3"_s).toInt(), 130102);
    EXPECT_TRUE(r.value(u"expand5"_s).isNull());
    // With nothing to sum, every value column stays null rather than 0.
    for (const ValueColumn& c : kind.columns)
        EXPECT_TRUE(r.value(c.name).isNull()) << c.name.toStdString();
}

TEST_F(YearSummaryTest, SumsEveryFinishedRowOfTheYearOnly)
{
    const ReportKind& kind = reconsiderationKind();
    addRow(kind, u"河北省石家庄市长安区人民政府法制办公室"_s, u"公安"_s, {{u"sqjz"_s, 2}, {u"pcse"_s, 1.5}});
    // The category " 公安 " is matched after trimming, so 公安 sums to 2+3=5 and pcse to
    // 1.5+2.25=3.75.
    addRow(kind, u"下级甲"_s, u" 公安 "_s, {{u"sqjz"_s, 3}, {u"pcse"_s, 2.25}});
    addRow(kind, u"下级甲"_s, u"合计"_s, {{u"sqjz"_s, 3}});
    // Each of these three rows holds 100: a saved-only row, a type-total row and a 2011 row.
    // Counting any of them would push the sum far past 5.
    reportRow(kind, u"下级乙"_s, u"公安"_s).value(u"sqjz"_s, 100).savedOnly().insert();
    reportRow(kind, u"部门"_s, u"公安"_s).value(u"sqjz"_s, 100).typeTotal().insert();
    reportRow(kind, u"下级丙"_s, u"公安"_s).value(u"sqjz"_s, 100).year(u"2011"_s).insert();
    buildYearSummary(kind, u"2010"_s);

    const QSqlRecord r = summaryRow(kind, u"公安"_s);
    EXPECT_EQ(r.value(u"sqjz"_s).toInt(), 5);
    EXPECT_DOUBLE_EQ(r.value(u"pcse"_s).toDouble(), 3.75);
    // "合计" is summed from source rows named 合计, giving 3, not from the other categories, which
    // would give 5.
    EXPECT_EQ(summaryRow(kind, u"合计"_s).value(u"sqjz"_s).toInt(), 3);
}

TEST_F(YearSummaryTest, SecondRunEditsTheRowsInPlaceAndNeverCountsItself)
{
    const ReportKind& kind = litigationKind();
    addRow(kind, u"下级甲"_s, u"其他"_s, {{u"sqjz"_s, 4}, {u"wsj"_s, 1}});
    buildYearSummary(kind, u"2010"_s);
    // Columns written only on insert (usertype) keep the edit, while run columns (expand3) and the
    // category index (expand6) are written again by the second run.
    db::run(u"update telltable set usertype='x', expand6=NULL, expand3=NULL where username='汇总'"_s);
    // A source value cleared to null must clear the summary value too, so the second run replaces
    // values rather than adding to them.
    db::run(u"update telltable set wsj=NULL where username='下级甲'"_s);
    buildYearSummary(kind, u"2010"_s);

    // Still 45 rows and sqjz 4, not 8: the first run's own rows are neither duplicated nor summed
    // back in.
    EXPECT_EQ(summaryRowCount(kind), 45);
    const QSqlRecord r = summaryRow(kind, u"其他"_s);
    EXPECT_EQ(r.value(u"sqjz"_s).toInt(), 4);
    EXPECT_TRUE(r.value(u"wsj"_s).isNull());
    EXPECT_EQ(r.value(u"expand6"_s).toInt(), 44);
    EXPECT_EQ(r.value(u"expand3"_s).toInt(), 130102);
    EXPECT_EQ(r.value(u"usertype"_s).toString(), u"x"_s); // kept from the first run
}

TEST_F(YearSummaryTest, YearWithBlanksIsTrimmedForQueryAndRows)
{
    const ReportKind& kind = litigationKind();
    addRow(kind, u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, 7}});
    buildYearSummary(kind, u" 2010 "_s);
    // The padded year and the plain year select and store the same rows, so the second run updates
    // them and the count stays 45.
    buildYearSummary(kind, u"2010"_s);
    EXPECT_EQ(summaryRowCount(kind), 45);
    EXPECT_EQ(summaryRow(kind, u"公安"_s).value(u"sqjz"_s).toInt(), 7);
}

TEST_F(YearSummaryTest, UnreadableValueOrOverflowWritesNothing)
{
    const ReportKind& kind = litigationKind();
    // 2147483647 + 1 exceeds a 32-bit int, so the sum is refused.
    addRow(kind, u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, 2147483647}});
    addRow(kind, u"下级乙"_s, u"公安"_s, {{u"sqjz"_s, 1}});
    EXPECT_THROW(buildYearSummary(kind, u"2010"_s), ReportDataError);
    // Zero rows shows that a failed build leaves nothing written, not even a partial summary.
    EXPECT_EQ(summaryRowCount(kind), 0);
    db::run(u"update telltable set sqjz='abc' where username='下级乙'"_s);
    EXPECT_THROW(buildYearSummary(kind, u"2010"_s), ReportDataError);
    EXPECT_EQ(summaryRowCount(kind), 0);
}

// A stored count of "公安" beside another agency's 1: its sum, or the message.
struct StoredCountCase {
    const char* name;
    QVariant stored;
    // When the value is present it is the expected 公安 sum, which includes the other agency's 1.
    std::optional<int> sum; // nullopt: refused, naming category, column and value
};

TEST_F(YearSummaryTest, StoredCountsAreSummedOrNamedWithCategoryAndColumn)
{
    const ReportKind& kind = litigationKind();
    const QString caption = kind.column(u"sqjz"_s)->caption();
    // 3.0 counts as the whole number 3, empty text counts as nothing (sum 1), and 1.5, "abc" and
    // 2^32 are refused.
    const StoredCountCase cases[] = {
        {"integer", 4, 5},
        {"whole decimal", 3.0, 4},
        {"empty text", u""_s, 1},
        {"fraction", 1.5, std::nullopt},
        {"text", u"abc"_s, std::nullopt},
        {"beyond 32 bits", 4294967296LL, std::nullopt},
    };
    for (const StoredCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        db::run(u"delete from telltable"_s);
        addRow(kind, u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, c.stored}});
        addRow(kind, u"下级乙"_s, u"公安"_s, {{u"sqjz"_s, 1}});
        if (c.sum) {
            buildYearSummary(kind, u"2010"_s);
            EXPECT_EQ(summaryRow(kind, u"公安"_s).value(u"sqjz"_s).toInt(), *c.sum);
            continue;
        }
        try {
            buildYearSummary(kind, u"2010"_s);
            ADD_FAILURE() << "no error";
        } catch (const ReportDataError& e) {
            // The message names the category, the column's caption and the stored text.
            EXPECT_EQ(e.text(),
                      u"‘公安’一行的‘"_s + caption + u"’值“"_s + c.stored.toString() + u"”不是有效的数值！"_s);
        }
        EXPECT_EQ(summaryRowCount(kind), 0);
    }
}

// Rows are added as 其他, 税务, then 公安, yet 公安 is named first, and 税务 is named before the still
// unreadable 其他. The reported problem therefore follows category order rather than insertion
// order.
TEST_F(YearSummaryTest, TheFirstCategoryWithAProblemIsNamed)
{
    const ReportKind& kind = litigationKind();
    addRow(kind, u"下级甲"_s, u"其他"_s, {{u"sqjz"_s, u"x"_s}});
    addRow(kind, u"下级甲"_s, u"税务"_s, {{u"sqjz"_s, 2147483647}});
    addRow(kind, u"下级乙"_s, u"税务"_s, {{u"sqjz"_s, 1}});
    addRow(kind, u"下级乙"_s, u"公安"_s, {{u"wsj"_s, u"y"_s}});
    try {
        buildYearSummary(kind, u"2010"_s);
        ADD_FAILURE() << "no error";
    } catch (const ReportDataError& e) {
        EXPECT_TRUE(e.text().startsWith(u"‘公安’一行的‘"_s)) << e.text().toStdString();
    }
    db::run(u"update telltable set wsj=NULL"_s);
    try {
        buildYearSummary(kind, u"2010"_s);
        ADD_FAILURE() << "no error";
    } catch (const ReportDataError& e) {
        EXPECT_TRUE(e.text().startsWith(u"‘税务’一行‘"_s)) << e.text().toStdString();
        // An overflow has its own message, which names the category and the column but no single
        // value.
        EXPECT_TRUE(e.text().endsWith(u"’的合计超出了可保存的范围！"_s));
    }
    EXPECT_EQ(summaryRowCount(kind), 0);
}

TEST_F(YearSummaryTest, ContactsAreStoredTrimmed)
{
    // Head, filler and year are each required. A head of blanks counts as present, but a year of
    // blanks counts as missing.
    EXPECT_FALSE(summaryInputComplete({u"甲"_s, QString(), QString()}, u"2010"_s));
    EXPECT_FALSE(summaryInputComplete({u"甲"_s, u"乙"_s, QString()}, QString()));
    EXPECT_FALSE(summaryInputComplete({u"甲"_s, u"乙"_s, QString()}, u"  "_s));
    EXPECT_TRUE(summaryInputComplete({u"  "_s, u"乙"_s, QString()}, u"2010"_s));
    // The blank head is stored as empty text and " 乙 " as "乙".
    saveSummaryContacts({u"  "_s, u" 乙 "_s, QString()});
    const auto own = db::selectFirst(u"select expand, expand1, expand2 from userright"_s);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->value(0).toString(), QString());
    EXPECT_EQ(own->value(1).toString(), u"乙"_s);
    EXPECT_EQ(own->value(2).toString(), QString());
}

TEST(YearSummaryWithoutOwnAgency, IsAClearError)
{
    // A scratch database without the fixture has no own agency, so the build is refused instead of
    // writing rows with empty agency columns.
    ScratchDatabase scratch;
    EXPECT_THROW(buildYearSummary(litigationKind(), u"2010"_s), ReportDataError);
}

// "abc" once gave 45 summary rows of the year "abc".
TEST_F(YearSummaryTest, AYearThatIsNotFourDigitsWritesNothing)
{
    const ReportKind& kind = litigationKind();
    addRow(kind, u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, 7}});
    const QString notAYear = u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s;
    // Full-width digits get their own message, separate from other malformed years.
    const QString fullWidth =
        u"报表年度须用半角数字输入（如 2010），所输入的年份中有全角数字；请把输入法切换到半角后重新输入！"_s;
    const struct {
        QString year;
        QString told;
    } cases[] = {
        {u"abc"_s, notAYear},       {u"201"_s, notAYear},    {u"20100"_s, notAYear}, {u"20 10"_s, notAYear},
        {u"２０１０"_s, fullWidth}, {u"2010年"_s, notAYear}, {QString(), notAYear},
    };
    for (const auto& [year, told] : cases) {
        SCOPED_TRACE(year.toStdString());
        try {
            buildYearSummary(kind, year);
            ADD_FAILURE() << "built";
        } catch (const ReportDataError& e) {
            EXPECT_EQ(e.text(), told);
        }
        // No "汇总" row exists after any of these refusals.
        EXPECT_EQ(db::selectValue(u"select count(*) from telltable where username='汇总'"_s).toInt(), 0);
    }
}

} // namespace
