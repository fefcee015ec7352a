#pragma once
// A test's reads of an upward-report workbook by what a cell holds, where
// upward/upward_report_layout.h places it.
#include "model/report_kind.h"
#include "upward/upward_report_layout.h"

#include <QString>

namespace casemoor::testing {

// Value `column` of category `category` (1 to 45); `Book` is a Workbook or
// WorkbookCells.
template <class Book>
QString valueText(const Book& book, const reports::ReportKind& kind, int category, const QString& column)
{
    return book.text(workbookRow(kind, category), workbookColumn(*kind.column(column)));
}

template <class Book>
QString headerText(const Book& book, reports::HeaderRow row)
{
    return book.text(row, reports::kHeaderColumn);
}

template <class Book>
QString periodText(const Book& book)
{
    return book.text(reports::kPeriodRow, reports::kPeriodColumn);
}

} // namespace casemoor::testing
