/*
 * Checks three things about the report templates. Each checked-in template file must equal, part
 * by part, one freshly generated from the kind tables. The checked-in report templates must hold
 * the cells that the readers' layout checks rely on. The layout arithmetic must put rows and
 * columns where expected.
 */
#include "upward/workbook_templates.h"

#include "model/category_list.h"
#include "spreadsheet/workbook.h"
#include "testing/package_parts.h"
#include "testing/source_data.h"
#include "upward/upward_report_layout.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace casemoor::reports {
namespace {

// The scan for blanks covers the first 60 rows of the header block's column, which the templates
// must leave empty for the writer to fill.
constexpr int kLastRow = 60;
constexpr int kLastColumn = kHeaderColumn;

TEST(WorkbookTemplates, CheckedInFilesMatchTheKindTables)
{
    QTemporaryDir dir;
    for (const ReportKind* kind : allReportKinds())
        for (const auto role : {WorkbookTemplateRole::Report, WorkbookTemplateRole::Analysis}) {
            // Every kind is generated in both roles into the temporary directory and compared with
            // the file of the same name under the source data.
            const QString name = workbookTemplateFileName(*kind, role);
            const QString generated = dir.filePath(name);
            workbookTemplate(*kind, role).saveAs(generated);
            const auto expected = packageParts(generated);
            // An empty parts list would make the comparison pass without checking anything.
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(packageParts(casemoor::testing::sourceDataFile(name)), expected)
                << qPrintable(name) << " is stale: rebuild with build/tools/make-report-workbooks casemoor/data";
        }
}

TEST(WorkbookTemplates, ReportTemplatesHoldWhatTheReadersRelyOn)
{
    for (const ReportKind* kind : allReportKinds()) {
        const Workbook book = Workbook::open(
            casemoor::testing::sourceDataFile(workbookTemplateFileName(*kind, WorkbookTemplateRole::Report)));
        const int numberRow = workbookNumberRow(*kind);
        EXPECT_EQ(numberRow,
                  kind->id == ReportKindId::Reconsideration ? kReconsiderationNumberRow : kLitigationNumberRow);
        EXPECT_EQ(book.text(kTitleRow, kTitleColumn), kind->title);
        EXPECT_EQ(book.text(numberRow, workbookColumn(kind->columns.front())), QStringLiteral("1"));
        EXPECT_EQ(book.text(numberRow, workbookColumn(kind->columns.back())), QString::number(kind->valueCount()));
        // `templateLayoutMatches` expects this number-row cell to be empty.
        EXPECT_TRUE(book.text(numberRow, kPastValuesColumn).isEmpty());
        EXPECT_EQ(book.text(workbookRow(*kind, 1), kCategoryColumn), QStringLiteral("公安"));
        EXPECT_EQ(book.text(workbookRow(*kind, kDataRowCount), kCategoryColumn), QStringLiteral("合计"));
        // The sequence column numbers the categories 1 to `kCategoryListSize`.
        for (int i = 1; i <= kCategoryListSize; ++i)
            EXPECT_EQ(book.text(workbookRow(*kind, i), kSequenceColumn), QString::number(i));
        for (int row = 1; row <= kLastRow; ++row)
            EXPECT_TRUE(book.text(row, kLastColumn).isEmpty()) << row;
    }
}

TEST(UpwardReportLayout, EachKindsRowsAndColumns)
{
    const ReportKind& r = reconsiderationKind();
    const ReportKind& l = litigationKind();
    // Category 45 of reconsideration falls on row 12 + 45 = 57, and litigation's category 1 on row
    // 13 + 1 = 14.
    EXPECT_EQ(workbookRow(r, 45), 57);
    EXPECT_EQ(workbookRow(l, 1), 14);
    for (const ReportKind* kind : allReportKinds())
        for (int i = 0; i < kind->valueCount(); ++i)
            EXPECT_EQ(workbookColumn(kind->columns[static_cast<std::size_t>(i)]), i + 4) << kind->table.toStdString();
}

} // namespace
} // namespace casemoor::reports
