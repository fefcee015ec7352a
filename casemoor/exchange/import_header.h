#pragma once
// What an import asks of the sender's particulars: the header of an
// upward-report workbook (reports/upward_report_header.h), or what the
// hand-filled-template window typed.
#include "reports/upward_report_header.h"
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <optional>

namespace casemoor::exchange {

// The sender's region: province, city and county run together.
QString xzqh(const reports::UpwardReportHeader& header);
// "部门" gives the units; otherwise the first non-empty of county, city,
// province, and the units when all three are empty.
QString agencyLabel(const reports::UpwardReportHeader& header);

// True when every row the import needs is filled (rows 25, 12, 26, 18, 24,
// 19, 20, 23, 21).
bool hasRequiredRows(const reports::UpwardReportHeader& header);

// Header and category texts longer than any real name are refused as a
// format error rather than stored.
inline constexpr qsizetype kMaxImportTextLength = 255;
bool importTextFits(const QString& text);
// True when no header cell (column 53, rows 12 to 26) is longer than the cap.
bool headerTextsFit(const WorkbookCells& book);
// The first header cell holding a control or invisible character (a line
// break typed into the cell by another spreadsheet program, say), as a
// spreadsheet names it; such a name would register as a second agency.
std::optional<QString> headerCellWithControlCharacter(const WorkbookCells& book);

} // namespace casemoor::exchange
