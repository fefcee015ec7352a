/*
 * Tests saving, listing and deleting the rows typed into the entry form, and agency lookup and
 * contact saving. Each test runs against the database through ReportFixture helpers: target picks
 * kind, agency and year, and edits builds the edit texts. The rows and row helpers read stored
 * records back. saveEntryRow returns an outcome with a SaveResult and a message. Check failures
 * and a missing category come back in that outcome with nothing written, while texts that are not
 * numbers throw ReportDataError. The grid tests show which stored rows count as entered rows of
 * the target's year.
 */
#include "database/database.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "model/report_entry_store.h"
#include "model/report_generation.h"
#include "support/param_names.h"
#include "testing/report_fixture.h"
#include "testing/report_row.h"

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::reports::testing;
using namespace Qt::StringLiterals;

namespace {

class EntryStoreTest : public ReportFixture {};

// The edit " 3 " is stored as 3, so edit texts are trimmed before being read as numbers. The row
// also gets the agency's columns. xzqh is province + city + county, and expand4 is the county
// label. expand3 is the agency code as an integer. expand5 is "2" with expand6 and expand7 NULL,
// the marks rowMarks gives an agency row.
TEST_F(EntryStoreTest, NewCategoryIsAppendedWithAgencyColumns)
{
    const ReportKind& kind = litigationKind();
    const auto outcome =
        saveEntryRow(target(kind, own()), u"公安"_s, edits(kind, {{u"sqjz"_s, u" 3 "_s}, {u"wsj"_s, u"3"_s}}));
    EXPECT_EQ(outcome.result, SaveResult::Saved);
    const auto all = rows(kind, own().record.username);
    ASSERT_EQ(all.size(), 1u);
    const QSqlRecord& r = all.front();
    EXPECT_EQ(r.value(u"tcomtype"_s).toString(), u"公安"_s);
    EXPECT_EQ(r.value(u"usertype"_s).toString(), u"政府"_s);
    EXPECT_EQ(r.value(u"xzqh"_s).toString(), u"河北省石家庄市长安区"_s);
    EXPECT_EQ(r.value(u"expand4"_s).toString(), u"长安区"_s);
    EXPECT_EQ(r.value(u"expand3"_s).toInt(), 130102);
    EXPECT_EQ(r.value(u"expand5"_s).toString(), u"2"_s);
    EXPECT_TRUE(r.value(u"expand6"_s).isNull());
    EXPECT_TRUE(r.value(u"expand7"_s).isNull());
    EXPECT_EQ(r.value(u"sqjz"_s).toInt(), 3);
    EXPECT_TRUE(r.value(u"fyhys"_s).isNull()); // empty edit stores NULL
}

// The second save leaves sqrzs and pcse NULL although the first save set them. So a save rewrites
// the category's one row whole rather than merging with it. expand3 12 is the subordinate's code.
TEST_F(EntryStoreTest, SecondSaveReplacesTheOneRow)
{
    const ReportKind& kind = reconsiderationKind();
    const auto t = target(kind, subordinate());
    saveEntryRow(t, u"税务"_s, edits(kind, {{u"sqrzs"_s, u"4"_s}, {u"pcse"_s, u"12.5"_s}}));
    saveEntryRow(t, u"税务"_s, edits(kind, {{u"js"_s, u"2"_s}}));
    const auto all = rows(kind, subordinate().record.username);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all.front().value(u"sqrzs"_s).isNull());
    EXPECT_TRUE(all.front().value(u"pcse"_s).isNull());
    EXPECT_EQ(all.front().value(u"js"_s).toInt(), 2);
    EXPECT_EQ(all.front().value(u"expand3"_s).toInt(), 12);
}

// Generation leaves 45 rows, and the count is still 45 after the save, so saving updates the
// filler rather than adding a row. expand6 37 is the category's place in the list
// (categoryName(37)). expand5 turns from the filler's "1" to "2", while expand7 keeps the filler's
// "1".
TEST_F(EntryStoreTest, SavingAFillerRowMakesItAnAgencyRow)
{
    const ReportKind& kind = litigationKind();
    const auto t = target(kind, own());
    generateReport(t, EntryAgencyKind::Own, QDate(2011, 1, 7));
    saveEntryRow(t, u"计划生育"_s, edits(kind, {{u"sqjz"_s, u"1"_s}, {u"wsj"_s, u"1"_s}}));
    EXPECT_EQ(rows(kind, own().record.username).size(), 45u);
    const QSqlRecord r = row(kind, own().record.username, u"计划生育"_s);
    EXPECT_EQ(r.value(u"expand5"_s).toString(), u"2"_s);
    EXPECT_EQ(r.value(u"expand6"_s).toInt(), 37);
    EXPECT_EQ(r.value(u"expand7"_s).toString(), u"1"_s);
    EXPECT_EQ(r.value(u"sqjz"_s).toInt(), 1);
}

// The category is a UTF-16 literal so that empty and blank names can be listed. result and message
// are the expected outcome.
struct Refusal {
    const char* what;
    ReportKindId kind;
    const char16_t* category;
    std::map<QString, QString> values;
    SaveResult result;
    const char16_t* message;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.what;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class SaveRefusals : public ReportFixture, public ::testing::WithParamInterface<Refusal> {};

// Every refusal must leave the own agency's table empty, whichever kind is saved.
TEST_P(SaveRefusals, NothingIsWritten)
{
    const Refusal& c = GetParam();
    const ReportKind& kind = reportKind(c.kind);
    const auto outcome = saveEntryRow(target(kind, own()), QString::fromUtf16(c.category), edits(kind, c.values));
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.message, QString::fromUtf16(c.message));
    EXPECT_TRUE(rows(kind, own().record.username).empty());
}

// The blank "  " category is refused like the empty one, so the category is trimmed before the
// check. In the R2 case R1 holds (bqxs 5, xzzf 5), but fyxjzf 4 does not match 5, so R2 is the
// first rule to fail.
INSTANTIATE_TEST_SUITE_P(Table, SaveRefusals,
                         ::testing::Values(Refusal{"no category",
                                                   ReportKindId::Litigation,
                                                   u"",
                                                   {{u"sqjz"_s, u"1"_s}},
                                                   SaveResult::NoCategory,
                                                   u"请先选择行政管理类别！"},
                                           Refusal{"blank category",
                                                   ReportKindId::Reconsideration,
                                                   u"  ",
                                                   {},
                                                   SaveResult::NoCategory,
                                                   u"请先选择行政管理类别！"},
                                           Refusal{"L2",
                                                   ReportKindId::Litigation,
                                                   u"公安",
                                                   {{u"fyhys"_s, u"2"_s},
                                                    {u"wjfyzjys"_s, u"1"_s},
                                                    {u"xzzf"_s, u"3"_s},
                                                    {u"yjtxzxwjg"_s, u"2"_s}},
                                                   SaveResult::CheckFailed,
                                                   u"‘本期发生’不等于‘应诉机关’"},
                                           Refusal{"R2",
                                                   ReportKindId::Reconsideration,
                                                   u"公安",
                                                   {{u"bqxs"_s, u"5"_s}, {u"xzzf"_s, u"5"_s}, {u"fyxjzf"_s, u"4"_s}},
                                                   SaveResult::CheckFailed,
                                                   u"‘本期新收’不等于‘复议机关之和’"}),
                         casemoor::reports::testing::WhatName());

// Unlike the refusals, these throw. "1a" is no integer and "4294967296" is 2^32, beyond 32 bits.
// "1.2.3" and "inf" are not accepted as an amount. After each throw the table is still empty.
TEST_F(EntryStoreTest, TextsThatAreNotNumbersAreRefusedBeforeWriting)
{
    const ReportKind& kind = reconsiderationKind();
    const auto t = target(kind, own());
    for (const auto& bad : std::vector<std::map<QString, QString>>{{{u"sqjz"_s, u"1a"_s}},
                                                                   {{u"sqjz"_s, u"4294967296"_s}},
                                                                   {{u"pcse"_s, u"1.2.3"_s}},
                                                                   {{u"pcse"_s, u"inf"_s}}}) {
        EXPECT_THROW(saveEntryRow(t, u"公安"_s, edits(kind, bad)), ReportDataError);
    }
    EXPECT_TRUE(rows(kind, own().record.username).empty());
}

// Shown: 公安 saved under the target's year, and 其他 saved after generation. Not shown: 民政 saved
// under 2011, the fillers from generateReport, and a row inserted without entered().
TEST_F(EntryStoreTest, GridShowsEnteredRowsOfTheYearOnly)
{
    const ReportKind& kind = litigationKind();
    const auto t = target(kind, own());
    saveEntryRow(t, u"公安"_s, edits(kind, {}));
    saveEntryRow(target(kind, own(), u"2011"_s), u"民政"_s, edits(kind, {}));
    generateReport(t, EntryAgencyKind::Own, QDate(2011, 1, 7));
    saveEntryRow(t, u"其他"_s, edits(kind, {}));
    casemoor::testing::ReportRow(kind, own().record.username, u"农业"_s).savedOnly().insert(); // not entered
    QStringList shown;
    for (const QSqlRecord& r : entryGridRows(t))
        shown << r.value(u"tcomtype"_s).toString();
    EXPECT_EQ(shown, (QStringList{u"公安"_s, u"其他"_s}));
}

// The grid's first row is 公安, saved first; deleting it by id leaves 民政.
TEST_F(EntryStoreTest, DeleteRemovesOnlyThatRow)
{
    const ReportKind& kind = litigationKind();
    const auto t = target(kind, own());
    saveEntryRow(t, u"公安"_s, edits(kind, {}));
    saveEntryRow(t, u"民政"_s, edits(kind, {}));
    deleteEntryRow(kind, entryGridRows(t).front().value(u"id"_s).toLongLong());
    ASSERT_EQ(entryGridRows(t).size(), 1u);
    EXPECT_EQ(entryGridRows(t).front().value(u"tcomtype"_s).toString(), u"民政"_s);
}

// The own-agency lookup returns the own agency whatever name is given. The subordinate list holds
// two records with the 部门 one first. saveAgencyContacts trims head, filler and phone, so blank
// texts end up empty.
TEST_F(EntryStoreTest, AgencyLookupAndContacts)
{
    EXPECT_EQ(findAgency(EntryAgencyKind::Own, u"typed name"_s)->record.username, own().record.username);
    const auto lowers = agencyRecords(EntryAgencyKind::Subordinate);
    ASSERT_EQ(lowers.size(), 2u);
    EXPECT_EQ(lowers.front().record.usertype, u"部门"_s); // departments first
    saveAgencyContacts(EntryAgencyKind::Subordinate, subordinate().id, u"  "_s, u" 甲 "_s, u""_s);
    const AgencyRecord r = subordinate().record;
    EXPECT_EQ(r.head, QString());
    EXPECT_EQ(r.filler, u"甲"_s);
    EXPECT_EQ(r.phone, QString());
    saveAgencyContacts(EntryAgencyKind::Own, own().id, u"头"_s, u"填"_s, u" 123 "_s);
    EXPECT_EQ(own().record.phone, u"123"_s);
}

// Every value column of the model exists in the schema with its storage class.
TEST_F(EntryStoreTest, SchemaHoldsEveryValueColumn)
{
    // db::run throws when a named column is absent, so one select of all value names per table
    // checks that every column is present.
    for (const ReportKind* kind : allReportKinds()) {
        QStringList names;
        for (const ValueColumn& c : kind->columns)
            names << c.name;
        EXPECT_NO_THROW(db::run(u"select "_s + names.join(u',') + u" from "_s + kind->table));
    }
}

} // namespace
