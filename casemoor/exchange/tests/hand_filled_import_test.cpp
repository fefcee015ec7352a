/*
 * Tests how a hand-filled report template is read and stored. readHandFilledTemplate checks the
 * cells against the kind's layout (templateLayoutMatches), then checks the typed particulars, then
 * reads the rows. It returns either an ImportProblem with the message shown to the user or a
 * ParsedImport. importHandFilledTemplate reads a saved file along that same path and writes the
 * rows; it returns a problem or nothing, and it throws WorkbookError for formulas with no stored
 * result. Each test alters a template from handFilledTemplate, or the header from typedHeader, and
 * checks the refusal text or the stored values.
 */
#include "database/database.h"
#include "exchange/hand_filled_import.h"
#include "model/category_list.h"
#include "registry/ministries.h"
#include "registry/subordinates.h"
#include "support/exchange_fixture.h"
#include "support/import_workbooks.h"
#include "testing/hostile_workbooks.h"
#include "upward/upward_report_rows.h"
#include "upward/upward_report_texts.h"
#include "upward/workbook_templates.h"

#include <QDir>
#include <QTemporaryDir>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

// The header as the window passes it: the sample header with its title and tier cleared and the
// code 130608, which StoresRowsWithTheIntegerCode then looks for in expand3 of each table written.
reports::UpwardReportHeader typedHeader(const ReportKind& kind)
{
    reports::UpwardReportHeader h = sampleHeader(kind);
    h.title.clear();
    h.tier.clear();
    h.code = 130608;
    return h;
}

using HandFilledImportTest = ExchangeFixture;

// A template matches only its own kind in both directions, and one stray text in the past-values
// column of the number row breaks the match.
TEST_F(HandFilledImportTest, LayoutCheckRefusesTheOtherKindAndStrayCells)
{
    const ReportKind& rec = reconsiderationKind();
    EXPECT_TRUE(templateLayoutMatches(rec, cellsOf(handFilledTemplate(rec))));
    EXPECT_FALSE(templateLayoutMatches(litigationKind(), cellsOf(handFilledTemplate(rec))));
    EXPECT_FALSE(templateLayoutMatches(rec, cellsOf(handFilledTemplate(litigationKind()))));
    Workbook stray = handFilledTemplate(rec);
    stray.setText(workbookNumberRow(rec), kPastValuesColumn, u"x"_s);
    EXPECT_FALSE(templateLayoutMatches(rec, cellsOf(stray)));

    Workbook longCategory = handFilledTemplate(rec);
    // A category in row 2 one character past kMaxImportTextLength; for this workbook only the
    // reading is checked, and it must give the same format message as the stray cell.
    longCategory.setText(workbookRow(rec, 2), 1, QString(kMaxImportTextLength + 1, u'甲'));
    for (const Workbook* refused : {&stray, &longCategory}) {
        const ImportReading reading = readHandFilledTemplate(rec, typedHeader(rec), cellsOf(*refused));
        const auto* problem = std::get_if<ImportProblem>(&reading);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->text, u"导入报表格式不正确，请确认后导入！"_s);
    }
}

// Each required particular is emptied in turn against a correct layout, and each gives the
// incomplete-entry message. The phone alone may be empty and still parse.
TEST_F(HandFilledImportTest, EmptyRequiredParticularIsRefusedAfterTheLayout)
{
    const ReportKind& kind = litigationKind();
    for (QString reports::UpwardReportHeader::*field :
         {&reports::UpwardReportHeader::units, &reports::UpwardReportHeader::username,
          &reports::UpwardReportHeader::year, &reports::UpwardReportHeader::head,
          &reports::UpwardReportHeader::filler}) {
        reports::UpwardReportHeader h = typedHeader(kind);
        // The year gets a space and a tab instead of nothing, so a year made only of blanks must
        // count as empty once trimmed.
        h.*field = field == &reports::UpwardReportHeader::year ? u" \t"_s : QString();
        const ImportReading reading = readHandFilledTemplate(kind, h, cellsOf(handFilledTemplate(kind)));
        ASSERT_TRUE(std::holds_alternative<ImportProblem>(reading));
        EXPECT_EQ(std::get<ImportProblem>(reading).text, u"数据录入信息不完整！"_s);
    }
    reports::UpwardReportHeader noPhone = typedHeader(kind);
    noPhone.phone.clear();
    EXPECT_TRUE(
        std::holds_alternative<ParsedImport>(readHandFilledTemplate(kind, noPhone, cellsOf(handFilledTemplate(kind)))));
}

// The year is trimmed as every window trims it; the other particulars are
// taken as typed.
TEST_F(HandFilledImportTest, YearIsReadTrimmed)
{
    const ReportKind& kind = litigationKind();
    reports::UpwardReportHeader h = typedHeader(kind);
    h.year = u" 2010\t"_s;
    h.head = u" 王五 "_s;
    // The padded year and head pass the particulars check; only the year is trimmed in the parsed
    // header, and the head keeps its blanks.
    EXPECT_EQ(handFilledParticularsProblem(h, std::nullopt), std::nullopt);
    const ImportReading reading = readHandFilledTemplate(kind, h, cellsOf(handFilledTemplate(kind)));
    const auto* parsed = std::get_if<ParsedImport>(&reading);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->header.year, u"2010"_s);
    EXPECT_EQ(parsed->header.head, u" 王五 "_s);
}

TEST_F(HandFilledImportTest, StoresRowsWithTheIntegerCode)
{
    const ReportKind& kind = reconsiderationKind();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.xlsx"_s);
    handFilledTemplate(kind).saveAs(path);
    ASSERT_FALSE(importHandFilledTemplate(kind, typedHeader(kind), path));
    // The reconsideration template gives 45 rows, each with expand3 130608 and expand7 '1'; lowers
    // and lowerapper carry the same integer code.
    EXPECT_EQ(db::selectValue(u"select count(*) from reconsidertable where expand3=130608 and expand7='1'"_s).toInt(),
              45);
    EXPECT_EQ(db::selectValue(u"select expand3 from lowers"_s).toInt(), 130608);
    EXPECT_EQ(db::selectValue(u"select expand3 from lowerapper"_s).toInt(), 130608);
}

// A template filled in another spreadsheet program and saved as .xls or
// .xlsx: the 合计 row holds SUM formulas, whose stored totals are imported,
// and a row's blank-for-0 formula or a typed TRUE counts 0.
TEST_F(HandFilledImportTest, FormulaResultsOfOtherProgramsAreImported)
{
    const ReportKind& kind = reconsiderationKind();
    // Three data files from the source tree, located through CASEMOOR_SOURCE_DIR; the table is
    // emptied before each so the values read come from that file alone.
    for (const QString& name : {u"interop.xls"_s, u"interop-blank-zero.xls"_s, u"interop-blank-zero.xlsx"_s}) {
        SCOPED_TRACE(name.toStdString());
        db::run(u"delete from reconsidertable"_s);
        ASSERT_FALSE(importHandFilledTemplate(
            kind, typedHeader(kind),
            QDir(qEnvironmentVariable("CASEMOOR_SOURCE_DIR")).filePath(u"spreadsheet/tests/data/"_s + name)));
        // Reads column `column` of the kind's table for the row whose tcomtype is `category`.
        // Column 1 of the total row must hold the stored SUM result 3, and the blank-for-0 cells
        // come back as null.
        const auto value = [&](int column, const QString& category) {
            return db::selectValue(
                u"select "_s + kind.columns[column].name + u" from reconsidertable where tcomtype=?"_s, {category});
        };
        EXPECT_EQ(value(1, u"合计"_s).toInt(), 3);
        EXPECT_EQ(value(1, u"国家安全"_s).toInt(), 2);
        EXPECT_TRUE(value(1, u"劳动和社会保障"_s).isNull());
        EXPECT_TRUE(value(45, u"劳动和社会保障"_s).isNull());
    }
}

// A category typed twice in a template whose first and last rows are right
// is refused naming the row.
TEST_F(HandFilledImportTest, CategoryTypedTwiceIsRefusedNamingTheRow)
{
    const ReportKind& kind = litigationKind();
    Workbook book = handFilledTemplate(kind);
    // Row 3 gets category 2's name, so the duplicate sits between a right first row and a right
    // last row; the message gives it as sheet row 16 and the category range as rows 14 to 58.
    book.setText(workbookRow(kind, 3), 1, categoryName(2));
    const ImportReading reading = readHandFilledTemplate(kind, typedHeader(kind), cellsOf(book));
    const auto* problem = std::get_if<ImportProblem>(&reading);
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->text.startsWith(u"第 16 行的类别“%1”在上面已经有了。第 14 至 58 行"_s.arg(categoryName(2))))
        << problem->text.toStdString();
}

// The first and last category cells of the layout check read as every
// category cell: blanks and line breaks around them do not count, and the
// rows are stored under the list's names.
TEST_F(HandFilledImportTest, BlanksAroundTheCategoriesPassTheLayoutCheck)
{
    const ReportKind& kind = litigationKind();
    // Space, ideographic space, no-break space, line feed, tab and line separator, each wrapped
    // around the categories of rows 1, 2 and 45.
    const QString blanks[] = {u" "_s, u"\u3000"_s, u"\u00A0"_s, u"\n"_s, u"\t"_s, u"\u2028"_s};
    for (const QString& blank : blanks) {
        SCOPED_TRACE(blank.toStdString());
        Workbook book = handFilledTemplate(kind);
        for (const int i : {1, 2, 45})
            book.setText(workbookRow(kind, i), 1, blank + categoryName(i) + blank);
        EXPECT_TRUE(templateLayoutMatches(kind, cellsOf(book)));
        const ImportReading reading = readHandFilledTemplate(kind, typedHeader(kind), cellsOf(book));
        const auto* parsed = std::get_if<ParsedImport>(&reading);
        ASSERT_TRUE(parsed);
        QStringList categories;
        for (const ImportedRow& r : parsed->rows)
            categories << r.category;
        // The rows carry categoryList's names exactly, so the blanks were dropped on reading.
        EXPECT_EQ(categories, categoryList());
    }
    Workbook hidden = handFilledTemplate(kind);
    // A zero-width space is not treated as a blank: this category fails the layout check.
    hidden.setText(workbookRow(kind, 1), 1, u"公安\u200B"_s);
    EXPECT_FALSE(templateLayoutMatches(kind, cellsOf(hidden)));
}

// The same template filled by a library that cannot calculate: its SUM
// formulas hold an empty text, so the totals are refused instead of stored
// empty.
TEST_F(HandFilledImportTest, FormulaTotalsWithoutAResultAreRefused)
{
    const ReportKind& kind = reconsiderationKind();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.xls"_s);
    // The row of category 45. An empty-result formula record goes into column 5 of it, and the
    // error names that cell E57.
    const auto total = static_cast<std::uint16_t>(workbookRow(kind, 45));
    saveAsLegacy(handFilledTemplate(kind), casemoor::testing::emptyResultFormulaRecord(total, 5), path);
    // This refusal is a thrown WorkbookError, not a returned problem, and the table is still empty
    // afterwards.
    try {
        importHandFilledTemplate(kind, typedHeader(kind), path);
        ADD_FAILURE() << "imported";
    } catch (const WorkbookError& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(u"单元格 E57 的公式没有保存计算结果"_s), -1) << e.what();
    }
    EXPECT_EQ(db::selectValue(u"select count(*) from reconsidertable"_s).toInt(), 0);
}

// With no region the code is 0, and a province alone gives kUnknownAgencyCode. A department is
// found only by its exact units text, so a trailing blank finds none, and with codes 7, 12 and 3
// registered the lookup yields 12. Ministry 44 gets 45 but ministry 45 gets 47, and kTopOffice has
// no code.
TEST_F(HandFilledImportTest, AgencyCodeRules)
{
    EXPECT_EQ(governmentImportCode({}, {}), 0);
    EXPECT_EQ(governmentImportCode({u"河北省"_s, QString(), QString()}, {}), kUnknownAgencyCode);

    EXPECT_EQ(departmentImportCode(u"公安局"_s), kUnknownAgencyCode);
    for (int code : {7, 12, 3}) {
        Subordinate s;
        s.units = u"公安局"_s;
        s.usertype = u"部门"_s;
        s.username = u"公安局"_s + QString::number(code);
        s.expand3 = code;
        insertSubordinate(s);
    }
    EXPECT_EQ(departmentImportCode(u"公安局"_s), 12);
    EXPECT_EQ(departmentImportCode(u"公安局 "_s), kUnknownAgencyCode);

    EXPECT_EQ(ministryImportCode(ministryList().at(44)), 45);
    EXPECT_EQ(ministryImportCode(ministryList().at(45)), 47);
    EXPECT_EQ(ministryImportCode(kTopOffice), kUnknownAgencyCode);
}

// Each case puts one value that cannot be stored into one field. The particulars check and the
// reading of an untouched template give the same field message, so the refusal comes before any
// row is read.
TEST_F(HandFilledImportTest, TypedParticularsThatCannotBeStoredAreRefusedBeforeAnyRowIsRead)
{
    const ReportKind& kind = litigationKind();
    const struct {
        const char* what;
        QString reports::UpwardReportHeader::*field;
        QString value;
        QString message;
    } cases[] = {
        {"letters for a year", &reports::UpwardReportHeader::year, u"abc"_s,
         u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s},
        {"year with a blank inside", &reports::UpwardReportHeader::year, u"20 10"_s,
         u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s},
        {"soft line break in the head", &reports::UpwardReportHeader::head, u"王\u000B五"_s,
         u"机关负责人含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s},
        {"over-long phone", &reports::UpwardReportHeader::phone, QString(41, u'1'),
         u"电话不能超过 40 个字，请缩短后再保存。"_s},
        {"direction control in a custom county", &reports::UpwardReportHeader::county, u"某县\u202E"_s,
         u"县（区、县级市）含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports::UpwardReportHeader h = typedHeader(kind);
        h.*c.field = c.value;
        EXPECT_EQ(handFilledParticularsProblem(h, std::nullopt), c.message);
        const ImportReading reading = readHandFilledTemplate(kind, h, cellsOf(handFilledTemplate(kind)));
        const auto* problem = std::get_if<ImportProblem>(&reading);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->text, c.message);
    }
    // The unchanged typed header has no problem, so each refusal above comes from its one altered
    // field.
    EXPECT_EQ(handFilledParticularsProblem(typedHeader(kind), std::nullopt), std::nullopt);
}

} // namespace
