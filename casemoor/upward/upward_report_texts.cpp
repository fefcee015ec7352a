/*
 * Checks the texts an import takes from the header block and the category column before anything
 * is read. Each check walks a fixed row range of one column and stops at the first failing cell.
 */
#include "upward/upward_report_texts.h"

#include "base/typed_text.h"
#include "spreadsheet/workbook.h"
#include "upward/upward_report_layout.h"

namespace casemoor::reports {

bool importTextFits(const QString& text)
{
    // QString::size counts UTF-16 code units, so a character outside the Basic Multilingual Plane
    // counts twice; exactly 255 units still fits.
    return text.size() <= kMaxImportTextLength;
}

bool headerTextsFit(const WorkbookCells& book)
{
    for (int row = kHeaderFirstRow; row < kHeaderFirstRow + kHeaderRowCount; ++row)
        if (!importTextFits(book.text(row, kHeaderColumn)))
            return false;
    return true;
}

std::optional<QString> headerCellWithControlCharacter(const WorkbookCells& book)
{
    for (int row = kHeaderFirstRow; row < kHeaderFirstRow + kHeaderRowCount; ++row)
        if (hasControlCharacter(book.text(row, kHeaderColumn)))
            return workbookColumnName(kHeaderColumn) + QString::number(row);
    return std::nullopt;
}

bool categoryTextsFit(const ReportKind& kind, const WorkbookCells& book)
{
    for (int i = 1; i <= kDataRowCount; ++i)
        if (!importTextFits(book.text(workbookRow(kind, i), kCategoryColumn)))
            return false;
    return true;
}

} // namespace casemoor::reports
