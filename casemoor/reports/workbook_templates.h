#pragma once
// The workbook templates in the program's data folder, built from the report
// kinds' column tables: the report and upward-report template of each kind
// and the analysis template of each kind. tools/make-report-workbooks writes
// them into casemoor/data; a test keeps the files in step.
//
// Both carry the kind's title in (1, 1), the value captions on the row two
// above the first data row and the value-column numbers 1, 2, ... from
// column 4 on the row just above it. The report template also holds the
// category names in column 1 and their sequence numbers in column 3 of the
// data rows, which the import reads back. Column 53 stays free.
#include "platform/workbook.h"
#include "reports/report_kind.h"

#include <QString>

namespace casemoor::reports {

enum class WorkbookTemplateRole { Report, Analysis };

QString workbookTemplateFileName(const ReportKind& kind, WorkbookTemplateRole role);
// Where the program reads it: the program folder's data/ file.
QString workbookTemplatePath(const ReportKind& kind, WorkbookTemplateRole role);
// Row above the first data row: the value-column numbers.
int workbookNumberRow(const ReportKind& kind);

Workbook workbookTemplate(const ReportKind& kind, WorkbookTemplateRole role);

} // namespace casemoor::reports
