/*
 * Tests the report model: the category list and its lookup, trimControl, the two kinds' column
 * tables and texts, and the grid of header cells. It also covers how an agency's columns and code
 * are derived from its record, and the row marks used for each kind of row.
 */
#include "model/agency_columns.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "model/report_header.h"
#include "model/report_kind.h"
#include "model/report_rows.h"
#include "model/text_trim.h"

#include "support/param_names.h"

#include <gtest/gtest.h>

#include <set>

using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

// The list has 45 distinct names, indexed from 1 with 合计 last; 0 and 46 give an empty name.
// categoryIndex trims the name, so " 公安\t" is found, but a blank inside a name is not.
TEST(CategoryListTest, OrderAndIndex)
{
    ASSERT_EQ(categoryList().size(), 45);
    EXPECT_EQ(categoryName(1), u"公安"_s);
    EXPECT_EQ(categoryName(37), u"计划生育"_s);
    EXPECT_EQ(categoryName(44), u"其他"_s);
    EXPECT_EQ(categoryName(45), u"合计"_s);
    EXPECT_EQ(totalCategoryName(), u"合计"_s);
    EXPECT_TRUE(categoryName(0).isEmpty());
    EXPECT_TRUE(categoryName(46).isEmpty());
    EXPECT_EQ(categoryIndex(u" 公安\t"_s), 1);
    EXPECT_EQ(categoryIndex(u"合计"_s), 45);
    EXPECT_FALSE(categoryIndex(u"公 安"_s));
    EXPECT_EQ(std::set<QString>(categoryList().begin(), categoryList().end()).size(), 45u);
}

// Only codes 32 and below are dropped, at both ends; the ideographic space U+3000 is kept.
TEST(TrimTest, DropsControlsAndBlanksOnly)
{
    EXPECT_EQ(trimControl(u"\x01\t 2010 \r\n"_s), u"2010"_s);
    EXPECT_EQ(trimControl(u"　全角"_s), u"　全角"_s); // ideographic space is above 32
    EXPECT_EQ(trimControl(u"   "_s), QString());
}

// values is the kind's valueCount and counts its countCount.
struct KindShape {
    ReportKindId id;
    int values;
    int counts;
    const char* table;
};

void PrintTo(const KindShape& c, std::ostream* os)
{
    *os << c.table;
}

class KindTable : public ::testing::TestWithParam<KindShape> {};

// Column i (from 0) has number i + 1 and edit box i + 4, so the first column is edt4 and every
// editName is edt followed by number + 3.
TEST_P(KindTable, ColumnsNumberedWithEditBox)
{
    const ReportKind& k = reportKind(GetParam().id);
    EXPECT_EQ(k.table, QString::fromLatin1(GetParam().table));
    ASSERT_EQ(k.valueCount(), GetParam().values);
    EXPECT_EQ(k.countCount(), GetParam().counts);
    std::set<QString> names;
    for (int i = 0; i < k.valueCount(); ++i) {
        const ValueColumn& c = k.columns[i];
        EXPECT_EQ(c.number, i + 1);
        EXPECT_EQ(c.editBox(), i + 4);
        EXPECT_EQ(c.editName(), QStringLiteral("edt%1").arg(i + 4));
        EXPECT_FALSE(c.captionPath.isEmpty());
        names.insert(c.name);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(k.valueCount()));
}

// Reconsideration has one value column more than counts: pcse, at edt50, is number 47.
INSTANTIATE_TEST_SUITE_P(Kinds, KindTable,
                         ::testing::Values(KindShape{ReportKindId::Reconsideration, 47, 46, "reconsidertable"},
                                           KindShape{ReportKindId::Litigation, 32, 32, "telltable"}));

// Edit names follow the number: reconsideration wsj 45 gives edt48 and litigation wsj 32 gives
// edt35. Only reconsideration has an amount column.
TEST(ReportKindTest, SharedNamesSitAtDifferentPositions)
{
    const ReportKind& r = reconsiderationKind();
    const ReportKind& l = litigationKind();
    EXPECT_EQ(r.column(u"zj"_s)->number, 32);
    EXPECT_EQ(l.column(u"zj"_s)->number, 29);
    EXPECT_EQ(r.column(u"wc"_s)->number, 34);
    EXPECT_EQ(l.column(u"wc"_s)->number, 14);
    EXPECT_EQ(r.column(u"wsj"_s)->editName(), u"edt48"_s);
    EXPECT_EQ(l.column(u"wsj"_s)->editName(), u"edt35"_s);
    ASSERT_NE(r.amountColumn(), nullptr);
    EXPECT_EQ(r.amountColumn()->name, u"pcse"_s);
    EXPECT_EQ(r.amountColumn()->editName(), u"edt50"_s);
    EXPECT_EQ(l.amountColumn(), nullptr);
}

// The long-text lookup takes the full text only: "复议" finds no kind.
TEST(ReportKindTest, TextsAndLookups)
{
    const ReportKind& r = reconsiderationKind();
    const ReportKind& l = litigationKind();
    EXPECT_EQ(r.activationMessage(u"2010"_s), u"填写或修改2010年度行政复议案件统计报表！"_s);
    EXPECT_EQ(l.activationMessage(u"2010"_s), u"填写或修改2010年度行政应诉案件统计报表！"_s);
    EXPECT_EQ(r.yearTitle(u"2011"_s), u"2011年度《行政复议案件统计报表》"_s);
    EXPECT_EQ(r.entryCaption, u"填写行政复议案件统计报表 "_s);
    EXPECT_EQ(reportKindByShortText(u"应诉"_s), ReportKindId::Litigation);
    EXPECT_EQ(reportKindByLongText(u"行政复议"_s), ReportKindId::Reconsideration);
    EXPECT_EQ(reportKindByTable(u"telltable"_s), ReportKindId::Litigation);
    EXPECT_FALSE(reportKindByLongText(u"复议"_s));
}

// Header cells cover every column exactly once on each row they reach.
TEST(ReportHeaderTest, CellsTileTheHeader)
{
    // hits counts, for each header row and column (both from 0), how many cells cover it. A cell
    // with a rowSpan counts on every row it reaches.
    for (const ReportKind* k : allReportKinds()) {
        const HeaderLayout h = headerLayout(*k);
        std::vector<std::vector<int>> hits(h.rows, std::vector<int>(k->valueCount(), 0));
        for (const HeaderCell& c : h.cells)
            for (int r = c.row; r < c.row + c.rowSpan; ++r)
                for (int col = c.firstColumn; col < c.firstColumn + c.columnSpan; ++col)
                    ++hits[r][col];
        for (const auto& rowHits : hits)
            for (int n : rowHits)
                EXPECT_EQ(n, 1);
    }
}

// Columns are counted from 0, so 一审结案情况 covers numbers 14 to 31. L3's right side, 14 to 32, adds
// wsj to this group. 上期结转 is a leaf spanning all 4 rows. 其中 is one column wide but not a leaf. The
// 其他 cell on row 2 spans down to the last row.
TEST(ReportHeaderTest, GroupsOfTheLitigationForm)
{
    const HeaderLayout h = headerLayout(litigationKind());
    EXPECT_EQ(h.rows, 4);
    auto find = [&](const QString& text, int row) -> const HeaderCell* {
        for (const HeaderCell& c : h.cells)
            if (c.text == text && c.row == row)
                return &c;
        return nullptr;
    };
    const HeaderCell* carried = find(u"上期结转"_s, 0);
    ASSERT_TRUE(carried);
    EXPECT_TRUE(carried->leaf);
    EXPECT_EQ(carried->rowSpan, 4);
    const HeaderCell* outcome = find(u"一审结案情况"_s, 0);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->firstColumn, 13);
    EXPECT_EQ(outcome->columnSpan, 18);
    const HeaderCell* withdrawn = find(u"撤诉"_s, 2);
    ASSERT_TRUE(withdrawn);
    EXPECT_EQ(withdrawn->columnSpan, 2);
    const HeaderCell* among = find(u"其中"_s, 2);
    ASSERT_TRUE(among);
    EXPECT_EQ(among->columnSpan, 1);
    EXPECT_FALSE(among->leaf);
    const HeaderCell* rulingOther = find(u"其他"_s, 2);
    ASSERT_TRUE(rulingOther);
    EXPECT_EQ(rulingOther->rowSpan, 2);
}

// Builds a record with only the fields agencyColumns reads.
AgencyRecord agency(const QString& username, const QString& usertype, const QString& province, const QString& city,
                    const QString& country, const QString& units)
{
    AgencyRecord r;
    r.username = username;
    r.usertype = usertype;
    r.province = province;
    r.city = city;
    r.country = country;
    r.units = units;
    return r;
}

struct LabelCase {
    const char* what;
    AgencyRecord record;
    QString xzqh;
    QString label;
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.what;
}

class AgencyColumnsTable : public ::testing::TestWithParam<LabelCase> {};

// xzqh is the trimmed province, city and county joined. The label is the county, or else the city,
// or else the trimmed units. For the 部门 type, blanks around it included, the label is the units
// even when a county is given. username and usertype pass through untrimmed.
TEST_P(AgencyColumnsTable, LabelAndRegion)
{
    const AgencyColumns c = agencyColumns(GetParam().record);
    EXPECT_EQ(c.xzqh, GetParam().xzqh);
    EXPECT_EQ(c.expand4, GetParam().label);
    EXPECT_EQ(c.username, GetParam().record.username);
    EXPECT_EQ(c.usertype, GetParam().record.usertype);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AgencyColumnsTable,
    ::testing::Values(
        LabelCase{"county", agency(u" 甲 "_s, u"政府"_s, u" 河北省 "_s, u"石家庄市\t"_s, u" 长安区"_s, u"法制办"_s),
                  u"河北省石家庄市长安区"_s, u"长安区"_s},
        LabelCase{"city when county blank",
                  agency(u"乙"_s, u"政府"_s, u"河北省"_s, u"石家庄市"_s, u"  "_s, u"法制办"_s), u"河北省石家庄市"_s,
                  u"石家庄市"_s},
        LabelCase{"all region empty", agency(u"丙"_s, u"政府"_s, {}, {}, {}, u" 法制局 "_s), QString(), u"法制局"_s},
        LabelCase{"department with region",
                  agency(u"丁"_s, u" 部门 "_s, u"河北省"_s, u"石家庄市"_s, u"长安区"_s, u" 公安局 "_s),
                  u"河北省石家庄市长安区"_s, u"公安局"_s}),
    casemoor::reports::testing::WhatName());

// A null or empty code is 0, and text is trimmed before it is read. Non-digits throw, and so does
// 99999999999, which is beyond 2147483647.
TEST(AgencyCodeTest, ReadAsInteger)
{
    EXPECT_EQ(agencyCodeValue(QVariant()), 0);
    EXPECT_EQ(agencyCodeValue(u""_s), 0);
    EXPECT_EQ(agencyCodeValue(u" 999999 "_s), 999999);
    EXPECT_EQ(agencyCodeValue(47), 47);
    EXPECT_THROW(agencyCodeValue(u"12a"_s), ReportDataError);
    EXPECT_THROW(agencyCodeValue(u"99999999999"_s), ReportDataError);
}

// These are the marks the generation tests read back: expand5 "1" on fillers, "2" on saved rows,
// and none on the total.
TEST(RowMarksTest, BookkeepingValues)
{
    EXPECT_EQ(rowMarks(RowKind::Filler).expand5, u"1");
    EXPECT_EQ(rowMarks(RowKind::Filler).expand7, u"1");
    EXPECT_EQ(rowMarks(RowKind::Agency).expand5, u"2");
    EXPECT_FALSE(rowMarks(RowKind::Agency).expand7);
    EXPECT_FALSE(rowMarks(RowKind::Total).expand5);
    EXPECT_EQ(rowMarks(RowKind::Summary).expand2, u"2");
    EXPECT_EQ(rowMarks(RowKind::TypeTotal).expand2, u"1");
    EXPECT_EQ(rowMarks(RowKind::TypeTotal).expand7, u"2");
    EXPECT_EQ(typeTotalLabel(u"政府"_s), u"政府总计"_s);
}

} // namespace
