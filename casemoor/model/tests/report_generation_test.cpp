/*
 * Tests generateReport, which writes a year's rows for one agency and kind. There is one row per
 * category in categoryList order: agency-saved rows are kept, fillers are written for the rest,
 * and the 合计 row holds the column sums. The tests cover repeated and mixed generation, deletion,
 * decimal amounts, names outside the list, and agency code handling. They also cover the
 * lowerapper receipt written for subordinate agencies. A stored value that is not usable makes
 * generation throw ReportDataError and leaves the rows as they were.
 */
#include "database/database.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "model/report_generation.h"
#include "support/param_names.h"
#include "testing/report_fixture.h"
#include "testing/report_row.h"

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::reports::testing;
using namespace Qt::StringLiterals;

namespace {

// Two fill dates in the same year; total() reads the 合计 row of an agency.
class GenerationTest : public ReportFixture {
protected:
    const QDate day1{2011, 1, 7};
    const QDate day2{2011, 12, 31};

    QSqlRecord total(const ReportKind& kind, const StoredAgency& a) const
    {
        return row(kind, a.record.username, u"合计"_s);
    }
};

// Row i holds categoryName(i) with expand6 i and expand7 "1", and it carries the own agency's code
// and label. Fillers get expand5 "1", while the total row leaves expand5 NULL. Every value column
// of the total row is 0 rather than NULL, so a sum over no values is written as 0.
TEST_F(GenerationTest, NothingSavedGivesFillersAndAZeroTotal)
{
    const ReportKind& kind = reconsiderationKind();
    generateReport(target(kind, own()), EntryAgencyKind::Own, day1);
    const auto all = rows(kind, own().record.username);
    ASSERT_EQ(all.size(), 45u);
    for (int i = 1; i <= 45; ++i) {
        const QSqlRecord& r = all[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(r.value(u"tcomtype"_s).toString(), categoryName(i));
        EXPECT_EQ(r.value(u"expand6"_s).toInt(), i);
        EXPECT_EQ(r.value(u"expand7"_s).toString(), u"1"_s);
        EXPECT_EQ(r.value(u"expand3"_s).toInt(), 130102);
        EXPECT_EQ(r.value(u"expand4"_s).toString(), u"长安区"_s);
    }
    EXPECT_EQ(all[0].value(u"expand5"_s).toString(), u"1"_s);
    EXPECT_TRUE(all[0].value(u"sqjz"_s).isNull());
    const QSqlRecord t = all[44];
    EXPECT_TRUE(t.value(u"expand5"_s).isNull());
    for (const ValueColumn& c : kind.columns) {
        EXPECT_FALSE(t.value(c.name).isNull()) << c.name.toStdString();
        EXPECT_EQ(t.value(c.name).toDouble(), 0.0);
    }
    EXPECT_EQ(lowerapperCount(), 0); // own agency: no receipt
}

// After two runs sqjz in the total is still 2, not 4, so each run replaces the sums rather than
// adding to them. The saved 公安 row keeps expand5 "2".
TEST_F(GenerationTest, RepeatedGenerationKeepsFortyFiveRowsAndTheSums)
{
    const ReportKind& kind = litigationKind();
    const auto t = target(kind, own());
    saveEntryRow(t, u"公安"_s, edits(kind, {{u"sqjz"_s, u"2"_s}, {u"wsj"_s, u"2"_s}}));
    generateReport(t, EntryAgencyKind::Own, day1);
    generateReport(t, EntryAgencyKind::Own, day2);
    EXPECT_EQ(rows(kind, own().record.username).size(), 45u);
    EXPECT_EQ(total(kind, own()).value(u"sqjz"_s).toInt(), 2);
    EXPECT_EQ(row(kind, own().record.username, u"公安"_s).value(u"expand5"_s).toString(), u"2"_s);
}

// 民政, saved after the first run, replaces its filler, and the totals become 2 + 5 = 7. After 公安 is
// deleted, regeneration puts a filler (expand5 "1") in its place, keeping 45 rows and a total of
// 5.
TEST_F(GenerationTest, SavedFillerCountsAndDeletedRowDrops)
{
    const ReportKind& kind = litigationKind();
    const auto t = target(kind, own());
    saveEntryRow(t, u"公安"_s, edits(kind, {{u"sqjz"_s, u"2"_s}, {u"wsj"_s, u"2"_s}}));
    generateReport(t, EntryAgencyKind::Own, day1);
    saveEntryRow(t, u"民政"_s, edits(kind, {{u"sqjz"_s, u"5"_s}, {u"wsj"_s, u"5"_s}}));
    generateReport(t, EntryAgencyKind::Own, day1);
    EXPECT_EQ(total(kind, own()).value(u"sqjz"_s).toInt(), 7);
    EXPECT_EQ(total(kind, own()).value(u"wsj"_s).toInt(), 7);

    const QSqlRecord police = row(kind, own().record.username, u"公安"_s);
    deleteEntryRow(kind, police.value(u"id"_s).toLongLong());
    generateReport(t, EntryAgencyKind::Own, day1);
    EXPECT_EQ(rows(kind, own().record.username).size(), 45u);
    const QSqlRecord filler = row(kind, own().record.username, u"公安"_s);
    EXPECT_EQ(filler.value(u"expand5"_s).toString(), u"1"_s);
    EXPECT_EQ(total(kind, own()).value(u"sqjz"_s).toInt(), 5);
}

// The amount column is summed as a decimal: 1.5 + 2.25 = 3.75.
TEST_F(GenerationTest, AmountIsADecimalSum)
{
    const ReportKind& kind = reconsiderationKind();
    const auto t = target(kind, own());
    saveEntryRow(t, u"公安"_s, edits(kind, {{u"pcse"_s, u"1.5"_s}}));
    saveEntryRow(t, u"税务"_s, edits(kind, {{u"pcse"_s, u"2.25"_s}}));
    generateReport(t, EntryAgencyKind::Own, day1);
    EXPECT_DOUBLE_EQ(total(kind, own()).value(u"pcse"_s).toDouble(), 3.75);
}

// These rows are inserted directly, bypassing saveEntryRow. Generation keeps 未知 as a row of its
// own, and the total sqjz is 4 + 1 = 5.
TEST_F(GenerationTest, NamesOutsideTheListStillCount)
{
    const ReportKind& kind = litigationKind();
    casemoor::testing::ReportRow(kind, own().record.username, u"未知"_s)
        .entered()
        .savedOnly()
        .value(u"sqjz"_s, 4)
        .insert();
    casemoor::testing::ReportRow(kind, own().record.username, u" 公安 "_s)
        .entered()
        .savedOnly()
        .value(u"sqjz"_s, 1)
        .insert();
    generateReport(target(kind, own()), EntryAgencyKind::Own, day1);
    EXPECT_EQ(rows(kind, own().record.username).size(), 46u); // " 公安 " found after trimming
    EXPECT_EQ(total(kind, own()).value(u"sqjz"_s).toInt(), 5);
}

// The receipt takes the agency's name, type and contacts, the report year as appeartime, the
// kind's name and short type, and the fill date without zero padding. On the second run the
// receipt is updated in place: filltime and the code (15, read anew from lowers) change.
// unitspeople keeps its first value although the contacts were saved again.
TEST_F(GenerationTest, SubordinateReceiptIsWrittenOnceAndUpdated)
{
    const ReportKind& kind = reconsiderationKind();
    const auto t = target(kind, subordinate());
    generateReport(t, EntryAgencyKind::Subordinate, day1);
    auto receipt = db::selectFirst(u"select * from lowerapper"_s);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->value(u"username"_s).toString(), u"河北省石家庄市公安局"_s);
    EXPECT_EQ(receipt->value(u"usertype"_s).toString(), u"部门"_s);
    EXPECT_EQ(receipt->value(u"appeartime"_s).toString(), u"2010"_s);
    EXPECT_EQ(receipt->value(u"reportname"_s).toString(), u"行政复议案件统计报表"_s);
    EXPECT_EQ(receipt->value(u"reporttype"_s).toString(), u"复议"_s);
    EXPECT_EQ(receipt->value(u"unitspeople"_s).toString(), u"王五"_s);
    EXPECT_EQ(receipt->value(u"fillpeople"_s).toString(), u"赵六"_s);
    EXPECT_EQ(receipt->value(u"phone"_s).toString(), u"0311-2"_s);
    EXPECT_EQ(receipt->value(u"filltime"_s).toString(), u"2011-1-7"_s);
    EXPECT_EQ(receipt->value(u"expand3"_s).toInt(), 12);

    saveAgencyContacts(EntryAgencyKind::Subordinate, subordinate().id, u"新"_s, u"新"_s, u"9"_s);
    db::run(u"update lowers set expand3=? where id=?"_s, {15, subordinate().id});
    generateReport(target(kind, subordinate()), EntryAgencyKind::Subordinate, day2);
    EXPECT_EQ(lowerapperCount(), 1);
    receipt = db::selectFirst(u"select * from lowerapper"_s);
    EXPECT_EQ(receipt->value(u"filltime"_s).toString(), u"2011-12-31"_s);
    EXPECT_EQ(receipt->value(u"expand3"_s).toInt(), 15);
    EXPECT_EQ(receipt->value(u"unitspeople"_s).toString(), u"王五"_s);

    // The other kind is a receipt of its own.
    generateReport(target(litigationKind(), subordinate()), EntryAgencyKind::Subordinate, day2);
    EXPECT_EQ(lowerapperCount(), 2);
}

// An agency with an empty code gets NULL in the receipt but 0 in its report rows, as
// agencyCodeValue reads an empty code.
TEST_F(GenerationTest, EmptyCodeStaysEmptyInTheReceipt)
{
    const StoredAgency baoding = *findAgency(EntryAgencyKind::Subordinate, u"河北省保定市法制局"_s);
    generateReport(target(litigationKind(), baoding), EntryAgencyKind::Subordinate, day1);
    EXPECT_TRUE(db::selectValue(u"select expand3 from lowerapper"_s).isNull());
    EXPECT_EQ(row(litigationKind(), baoding.record.username, u"公安"_s).value(u"expand3"_s).toInt(), 0);
}

// After every row's expand3 is forced to 99, regeneration writes the agency code back into the
// saved 公安 row only for reconsideration. The total row gets the code for both kinds.
TEST_F(GenerationTest, OnlyReconsiderationRewritesTheCodeOfCategoryRows)
{
    for (const ReportKind* kind : allReportKinds()) {
        const auto t = target(*kind, own());
        saveEntryRow(t, u"公安"_s, edits(*kind, {}));
        db::run(u"update "_s + kind->table + u" set expand3=99"_s);
        generateReport(t, EntryAgencyKind::Own, day1);
        const int expected = kind->id == ReportKindId::Reconsideration ? 130102 : 99;
        EXPECT_EQ(row(*kind, own().record.username, u"公安"_s).value(u"expand3"_s).toInt(), expected);
        EXPECT_EQ(total(*kind, own()).value(u"expand3"_s).toInt(), 130102);
    }
}

// A column and a value written into every row of reconsidertable by SQL.
struct BadStoredValue {
    const char* what;
    const char16_t* column;
    QVariant value;
};

void PrintTo(const BadStoredValue& c, std::ostream* os)
{
    *os << c.what;
}

// Needs the database fixture and a parameter, hence WithParamInterface.
class GenerationRefusals : public ReportFixture, public ::testing::WithParamInterface<BadStoredValue> {};

// Two rows are saved before the bad value is written. After the throw there are still only those
// two rows and expand7 is still NULL, so no filler or total was written.
TEST_P(GenerationRefusals, NothingIsWritten)
{
    const ReportKind& kind = reconsiderationKind();
    const auto t = target(kind, own());
    saveEntryRow(t, u"公安"_s, edits(kind, {}));
    saveEntryRow(t, u"民政"_s, edits(kind, {}));
    db::run(u"update reconsidertable set "_s + QString::fromUtf16(GetParam().column) + u"=?"_s, {GetParam().value});
    EXPECT_THROW(generateReport(t, EntryAgencyKind::Own, QDate(2011, 1, 7)), ReportDataError);
    const auto all = rows(kind, own().record.username);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].value(u"expand7"_s).isNull());
}

// For the 32-bit case both rows hold 2000000000, and their sum of 4000000000 exceeds 2147483647.
INSTANTIATE_TEST_SUITE_P(Table, GenerationRefusals,
                         ::testing::Values(BadStoredValue{"text count", u"sqjz", u"abc"_s},
                                           BadStoredValue{"fraction", u"sqjz", 1.5},
                                           BadStoredValue{"total beyond 32 bits", u"sqjz", 2000000000},
                                           BadStoredValue{"text amount", u"pcse", u"x"_s}),
                         casemoor::reports::testing::WhatName());

} // namespace
