#pragma once
// The workbook templates in the program's data folder, built from the report
// kinds' column tables: the report and upward-report template of each kind
// and the analysis template of each kind. tools/make-report-workbooks writes
// them into casemoor/data; a test keeps the files in step.
//
// Both are printed forms: the title merged over row 1 (a report's names the
// agency once the header block holds it), the period row 2 left for the
// writers, the ruled header of the entry windows on the rows above the
// value-column numbers 1, 2, ... (on the kind's number row), ruled data
// rows, A3 landscape one page wide with the header repeated. The report
// template also holds the category names and their sequence numbers in the
// data rows, which the import reads back. The header block's column stays
// free and hidden. Every cell as upward_report_layout.h places it.
#include "model/report_kind.h"
#include "spreadsheet/workbook_form.h"

#include <QString>

namespace casemoor::reports {

enum class WorkbookTemplateRole { Report, Analysis };

QString workbookTemplateFileName(const ReportKind& kind, WorkbookTemplateRole role);
// Where the program reads it: the program folder's data/ file.
QString workbookTemplatePath(const ReportKind& kind, WorkbookTemplateRole role);

WorkbookForm workbookTemplate(const ReportKind& kind, WorkbookTemplateRole role);

} // namespace casemoor::reports
