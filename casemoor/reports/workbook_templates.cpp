/*
 * Builds a kind's report and analysis workbook templates in a blank workbook and names the
 * data-folder file of each role. Every position comes from the kind: workbookRow gives the data
 * rows, and each ValueColumn gives its column. The captions go two rows above the first data row
 * and the value-column numbers just above it. Only the report role fills in category names and
 * sequence numbers.
 */
#include "reports/workbook_templates.h"

#include "platform/program_folder.h"
#include "reports/category_list.h"

#include <QDir>

namespace casemoor::reports {

namespace {

// Same columns as kCategoryColumn and kSequenceColumn of the layout header, where the import looks
// for names and sequence numbers.
constexpr int kNameColumn = 1;
constexpr int kSequenceColumn = 3;

} // namespace

QString workbookTemplateFileName(const ReportKind& kind, WorkbookTemplateRole role)
{
    return role == WorkbookTemplateRole::Report ? kind.workbookTemplate : kind.analysisWorkbookTemplate;
}

QString workbookTemplatePath(const ReportKind& kind, WorkbookTemplateRole role)
{
    return QDir(programFolder()).filePath(QStringLiteral("data/") + workbookTemplateFileName(kind, role));
}

int workbookNumberRow(const ReportKind& kind)
{
    return kind.workbookRow(1) - 1;
}

Workbook workbookTemplate(const ReportKind& kind, WorkbookTemplateRole role)
{
    Workbook book = Workbook::blank();
    const bool report = role == WorkbookTemplateRole::Report;
    book.setText(1, 1, report ? kind.title : kind.title + QStringLiteral("（数据分析）"));
    const int numberRow = workbookNumberRow(kind);
    // If the first data row is 6, the numbers go on row 5 and this heading and the value captions
    // on row 4.
    book.setText(numberRow - 1, kNameColumn, report ? QStringLiteral("行政管理类别") : QStringLiteral("机关"));
    if (report)
        book.setText(numberRow - 1, kSequenceColumn, QStringLiteral("序号"));
    for (const ValueColumn& column : kind.columns) {
        book.setText(numberRow - 1, column.workbookColumn(), column.caption());
        // These numbers, 1 for the first value column, are what templateLayoutMatches looks for as
        // "1" above the first value column.
        book.setInteger(numberRow, column.workbookColumn(), column.number);
    }
    if (report)
        for (int i = 1; i <= kCategoryListSize; ++i) {
            book.setText(kind.workbookRow(i), kNameColumn, categoryName(i));
            book.setInteger(kind.workbookRow(i), kSequenceColumn, i);
        }
    return book;
}

} // namespace casemoor::reports
