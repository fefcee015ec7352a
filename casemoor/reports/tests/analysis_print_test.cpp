// The analysis workbook and the analysis print and export window.
#include "model/report_row_writer.h"
#include "reports/analysis_print_window.h"
#include "reports/analysis_workbook.h"
#include "spreadsheet/workbook.h"
#include "testing/package_parts.h"
#include "testing/report_fixture.h"
#include "testing/report_row.h"
#include "testing/upward_report_cells.h"
#include "widgets/dialogs.h"

#include <QDir>
#include <QSqlField>
#include <QTemporaryDir>

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::reports::testing;
using namespace Qt::StringLiterals;
using casemoor::testing::periodText;
using casemoor::testing::valueText;

namespace {

// Builds a record shaped like a query row: username and expand4 as strings, then one field per
// value column of the kind. Any field the set does not name stays null.
QSqlRecord record(const ReportKind& kind, const ColumnValues& set)
{
    QSqlRecord r;
    for (const QString& name : {u"username"_s, u"expand4"_s})
        r.append(QSqlField(name, QMetaType(QMetaType::QString)));
    for (const ValueColumn& c : kind.columns)
        r.append(QSqlField(c.name, QMetaType(QMetaType::QVariant)));
    for (const auto& [name, value] : set)
        r.setValue(name, value);
    return r;
}

// The first record has a label in expand4 and a zero wsj, and the zero is left empty. The second
// record has only a username, and its category cell stays empty, so a row's label comes from
// expand4 alone.
TEST(AnalysisWorkbook, RowsFromTheKindsFirstDataRowWithNonZeroValues)
{
    const ReportKind& kind = litigationKind();
    Workbook book = Workbook::blank();
    writeAnalysisWorkbook(book, kind, u"2010"_s,
                          {record(kind, {{u"expand4"_s, u"公安局"_s}, {u"sqjz"_s, 3}, {u"wsj"_s, 0}}),
                           record(kind, {{u"username"_s, u"无标签"_s}, {u"wsj"_s, 2}})});
    EXPECT_EQ(periodText(book), u"2010年 1月 至 2010年 12月"_s);
    EXPECT_EQ(book.text(workbookRow(kind, 1), kCategoryColumn), u"公安局"_s);
    EXPECT_EQ(valueText(book, kind, 1, u"sqjz"_s), u"3"_s);
    EXPECT_EQ(valueText(book, kind, 1, u"wsj"_s), QString());
    EXPECT_EQ(book.text(workbookRow(kind, 2), kCategoryColumn), QString());
    EXPECT_EQ(valueText(book, kind, 2, u"wsj"_s), u"2"_s);
}

// The template rules one data row; every further row is ruled and sized
// like it, cells left empty by zero values included.
TEST(AnalysisWorkbook, FurtherRowsAreRuledLikeTheTemplatesFirst)
{
    const ReportKind& kind = litigationKind();
    // This starts from the template workbook, unlike Workbook::blank above, so the ruling of the
    // data rows can be compared.
    Workbook book = newAnalysisWorkbook(kind);
    writeAnalysisWorkbook(book, kind, u"2010"_s,
                          {record(kind, {{u"expand4"_s, u"甲"_s}}), record(kind, {{u"expand4"_s, u"乙"_s}}),
                           record(kind, {{u"expand4"_s, u"丙"_s}, {u"sqjz"_s, 7}})});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.xlsx"_s);
    // The book is saved and reopened so the value is read back from the written file.
    book.saveAs(path);
    EXPECT_EQ(valueText(Workbook::open(path), kind, 3, u"sqjz"_s), u"7"_s);

    const pugi::xml_document sheet = packagePart(path, "xl/worksheets/sheet1.xml");
    // Sheet rows 14 and 16 are taken as the first and third data rows. Their heights, and the
    // style index of cells A, D and AI, must match.
    const pugi::xml_node first = sheet.select_node("/worksheet/sheetData/row[@r='14']").node();
    const pugi::xml_node third = sheet.select_node("/worksheet/sheetData/row[@r='16']").node();
    ASSERT_TRUE(first);
    ASSERT_TRUE(third);
    EXPECT_STREQ(third.attribute("ht").value(), first.attribute("ht").value());
    for (const char* column : {"A", "D", "AI"}) {
        const std::string at = std::string("c[@r='") + column;
        EXPECT_STREQ(third.select_node((at + "16']").c_str()).node().attribute("s").value(),
                     first.select_node((at + "14']").c_str()).node().attribute("s").value())
            << column;
    }
    // This checks that the compared style is really set, so the match above is not just two absent
    // attributes.
    EXPECT_STRNE(first.select_node("c[@r='D14']").node().attribute("s").value(), "");
}

// 0.5 is written as 0.5, while 0.0 leaves the cell empty, as zero counts do.
TEST(AnalysisWorkbook, AmountIsWrittenOnlyWhenNotZero)
{
    const ReportKind& kind = reconsiderationKind();
    Workbook book = Workbook::blank();
    writeAnalysisWorkbook(book, kind, u"2010"_s,
                          {record(kind, {{u"expand4"_s, u"甲"_s}, {u"pcse"_s, 0.5}}),
                           record(kind, {{u"expand4"_s, u"乙"_s}, {u"pcse"_s, 0.0}})});
    EXPECT_EQ(book.text(workbookRow(kind, 1), kCategoryColumn), u"甲"_s);
    EXPECT_EQ(valueText(book, kind, 1, u"pcse"_s), u"0.5"_s);
    EXPECT_EQ(valueText(book, kind, 2, u"pcse"_s), QString());
}

TEST(AnalysisWorkbook, ProposedNameNamesTitleAndCategory)
{
    EXPECT_EQ(analysisWorkbookFileName(litigationKind(), {u"2010"_s, u"政府"_s}, u"合计"_s),
              u"2010年度行政应诉案件统计报表(政府)合计.xlsx"_s);
    // The year 2010/x, which is not four digits, together with no agency type, leaves only the
    // title in the name.
    EXPECT_EQ(analysisWorkbookFileName(litigationKind(), {u"2010/x"_s, std::nullopt}, u"合计"_s),
              u"行政应诉案件统计报表.xlsx"_s);
}

class AnalysisPrintTest : public ReportFixture {
protected:
    // The fixture inserts one agency row in the total category and then builds that type's 2010
    // totals, so the windows see the agency's row and the type total.
    AnalysisPrintTest()
    {
        casemoor::testing::ReportRow(litigationKind(), u"市政府甲"_s, u"合计"_s)
            .agencyType(u"政府"_s)
            .label(u"甲"_s)
            .value(u"sqjz"_s, 4)
            .insert();
        buildTypeTotals(litigationKind(), u"2010"_s, u"政府"_s);
    }

    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    dialogs::ScriptedDialogs script;
    QTemporaryDir dir_;
};

// An empty category is shown and printed as the total category. The report holds the agency's row
// and the type total. The period variables are set, but dwfzr is not, because analyses carry no
// footer.
TEST_F(AnalysisPrintTest, EmptyCategoryStandsForTheTotal)
{
    AnalysisPrintWindow w(litigationKind(), {u"2010"_s, u"政府"_s}, QString());
    EXPECT_EQ(w.objectName(), u"Form21"_s);
    EXPECT_EQ(w.windowTitle(), u"数据分析行政应诉案件报表"_s);
    EXPECT_EQ(w.Label1->text(), u"2010年度行政应诉案件统计报表(政府)"_s);
    EXPECT_EQ(w.Label2->text(), u"类别：合计"_s);

    const GridReport& report = w.prepareReport();
    ASSERT_EQ(report.document().rows.size(), 2u);
    EXPECT_EQ(report.document().rows.back().value(u"expand4"_s).toString(), u"政府总计"_s);
    EXPECT_EQ(report.variables().at(u"nian1"_s), u"2010"_s);
    EXPECT_EQ(report.variables().at(u"yue2"_s), u"12"_s);
    EXPECT_EQ(report.variables().count(u"dwfzr"_s), 0u);
    // Its PDF export is named after the printed title.
    EXPECT_EQ(report.exportName(), u"2010年度行政应诉案件统计分析表(政府)合计"_s);
}

TEST_F(AnalysisPrintTest, WorkbookIsSavedWhereTheUserChose)
{
    AnalysisPrintWindow w(litigationKind(), {u"2010"_s, u"政府"_s}, u"合计"_s);
    // The scripted answer has no extension. The saved file gets .xlsx, and the second dialog shown
    // names the path.
    script.answerSaveAs(path(u"analysis"_s));
    w.btn1Click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::SaveFileName);
    EXPECT_TRUE(script.lastText().contains(path(u"analysis.xlsx"_s))) << script.lastText().toStdString();
    const Workbook book = Workbook::open(path(u"analysis.xlsx"_s));
    const ReportKind& kind = litigationKind();
    EXPECT_EQ(book.text(workbookRow(kind, 1), kCategoryColumn), u"甲"_s);
    EXPECT_EQ(book.text(workbookRow(kind, 2), kCategoryColumn), u"政府总计"_s);
    EXPECT_EQ(valueText(book, kind, 2, u"sqjz"_s), u"4"_s);
}

TEST_F(AnalysisPrintTest, WorkbookNameTooLongIsToldWithItsReason)
{
    AnalysisPrintWindow w(litigationKind(), {u"2010"_s, u"政府"_s}, u"合计"_s);
    // 250 CJK characters take 750 bytes in UTF-8, far over the 255-byte limit. The error gives the
    // limit, and no file is written.
    script.answerSaveAs(path(QString(250, QChar(0x4E2D))));
    w.btn1Click();
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Error);
    EXPECT_EQ(script.lastText(),
              u"文件名太长，无法保存：文件名最多 255 字节，除扩展名“.xlsx”外最多 83 个汉字，请换一个较短的文件名。"_s);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(AnalysisPrintTest, CancelledSaveWritesNoFile)
{
    // Nothing is scripted for the save dialog, so no file is written. The window also runs here
    // with no agency type.
    AnalysisPrintWindow w(litigationKind(), {u"2010"_s, std::nullopt}, u"合计"_s);
    w.btn1Click();
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

} // namespace
