/*
 * Opens the kind's analysis template as a workbook, writes the period and analysis rows into it,
 * and composes the proposed save name.
 */
#include "reports/analysis_workbook.h"

#include "base/typed_text.h"
#include "database/agency_table_columns.h"
#include "upward/stored_text_cell.h"
#include "upward/upward_report_workbook.h"
#include "upward/workbook_templates.h"
#include "upward/workbook_value_cells.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

constexpr int kLabelColumn = kCategoryColumn;

bool usableFileName(const QString& name)
{
    // Rejects names containing either path separator or a NUL character.
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

} // namespace

Workbook newAnalysisWorkbook(const ReportKind& kind)
{
    return Workbook::open(workbookTemplatePath(kind, WorkbookTemplateRole::Analysis));
}

void writeAnalysisWorkbook(Workbook& book, const ReportKind& kind, const QString& year, const ReportRows& rows)
{
    setStoredText(book, kPeriodRow, kPeriodColumn, reportPeriodText(year));
    // The kind's first data row serves as the style model; each later row copies its style before
    // being written.
    const int first = workbookRow(kind, 1);
    int row = first;
    for (const QSqlRecord& r : rows) {
        book.copyRowStyle(first, row);
        const QString label = r.value(db::kAgencyLabelColumn).toString();
        if (!label.isEmpty())
            setStoredText(book, row, kLabelColumn, label);
        // With no label, no label cell is written and the username is passed as the row's name
        // instead.
        writeValueCells(book, kind, row, label.isEmpty() ? r.value(u"username"_s).toString() : label, r);
        ++row;
    }
}

QString analysisWorkbookFileName(const ReportKind& kind, const AnalysisScope& scope, const QString& category)
{
    const QString name = withoutControlCharacters(analysisTitle(kind, scope) + category);
    // For example, a title containing "/" falls back to the kind's title, giving kind.title +
    // ".xlsx".
    return (usableFileName(name) ? name : kind.title) + u".xlsx"_s;
}

} // namespace casemoor::reports
