#pragma once
// The analysis workbook: the kind's analysis template with the period filled
// and one worksheet row per analysis row from the kind's first data row on:
// the row's label in the category column when it has one, then its non-zero
// values (cells as upward_report_layout.h places them).

#include "model/report_kind.h"
#include "model/type_totals.h"
#include "printing/report_layout.h"
#include "spreadsheet/workbook.h"

#include <QString>

namespace casemoor::reports {

// The kind's analysis template as a new workbook. Throws WorkbookError when
// the template is missing or unreadable.
Workbook newAnalysisWorkbook(const ReportKind& kind);

// A stored value that is not a number throws ReportDataError.
void writeAnalysisWorkbook(Workbook& book, const ReportKind& kind, const QString& year, const ReportRows& rows);

// The name proposed when saving: the analysis title, the category and
// ".xlsx"; the kind's title when the texts cannot make one file name.
QString analysisWorkbookFileName(const ReportKind& kind, const AnalysisScope& scope, const QString& category);

} // namespace casemoor::reports
