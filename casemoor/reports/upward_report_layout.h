#pragma once
// Where everything sits on worksheet 1 of an upward-report workbook, for its
// writer, its template and its readers alike; the analysis workbook shares
// its columns. Category i (1 to kDataRowCount) lies on the kind's row
// ReportKind::workbookRow(i); value k of the kind's columns right of the
// sequence number, in column kSequenceColumn + k (ValueColumn::workbookColumn).
#include "reports/category_list.h"

namespace casemoor::reports {

// The report period: year + "年 1月 至 " + year + "年 12月".
inline constexpr int kPeriodRow = 2;
inline constexpr int kPeriodColumn = 1;

// The template's own cells of each data row, which no writer fills.
inline constexpr int kCategoryColumn = 1; // the category name
inline constexpr int kSequenceColumn = 3; // its sequence number, 1 to 45

// One data row per category, the total row "合计" last.
inline constexpr int kDataRowCount = kCategoryListSize;

// The row above the first data row numbers the value columns; it holds
// nothing in this column, right of the widest kind's amount.
inline constexpr int kPastValuesColumn = 51;

// The sender's particulars, one text per row (upward_report_header.h).
inline constexpr int kHeaderColumn = 53;
inline constexpr int kHeaderFirstRow = 12;
inline constexpr int kHeaderRowCount = 15; // rows 12 to 26

} // namespace casemoor::reports
