#pragma once
// The texts a reader takes from an upward-report workbook, checked before
// anything is read into the database: the header block's and the category
// column's. Texts longer than any real name are a format error rather than
// stored.
#include "model/report_kind.h"
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <optional>

namespace casemoor::reports {

inline constexpr qsizetype kMaxImportTextLength = 255;
bool importTextFits(const QString& text);

// True when no header cell is longer than the cap.
bool headerTextsFit(const WorkbookCells& book);
// The first header cell holding a control or invisible character (a line
// break typed into the cell by another spreadsheet program, say), as a
// spreadsheet names it; such a name would register as a second agency.
std::optional<QString> headerCellWithControlCharacter(const WorkbookCells& book);

// True when no category text of the kind's data rows is longer than the cap.
bool categoryTextsFit(const ReportKind& kind, const WorkbookCells& book);

} // namespace casemoor::reports
