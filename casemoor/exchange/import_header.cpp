#include "exchange/import_header.h"

#include "base/typed_text.h"
#include "spreadsheet/workbook.h"

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

QString xzqh(const reports::UpwardReportHeader& header)
{
    return header.province + header.city + header.county;
}

QString agencyLabel(const reports::UpwardReportHeader& header)
{
    if (header.usertype == u"部门"_s)
        return header.units;
    for (const QString* part : {&header.county, &header.city, &header.province})
        if (!part->isEmpty())
            return *part;
    return header.units;
}

bool hasRequiredRows(const reports::UpwardReportHeader& h)
{
    for (const QString* text :
         {&h.kindText, &h.title, &h.username, &h.year, &h.usertype, &h.head, &h.fillDate, &h.filler})
        if (text->isEmpty())
            return false;
    return !h.code.toString().isEmpty();
}

bool importTextFits(const QString& text)
{
    return text.size() <= kMaxImportTextLength;
}

bool headerTextsFit(const WorkbookCells& book)
{
    for (int row = reports::kHeaderFirstRow; row < reports::kHeaderFirstRow + reports::kHeaderRowCount; ++row)
        if (!importTextFits(book.text(row, reports::kHeaderColumn)))
            return false;
    return true;
}

std::optional<QString> headerCellWithControlCharacter(const WorkbookCells& book)
{
    for (int row = reports::kHeaderFirstRow; row < reports::kHeaderFirstRow + reports::kHeaderRowCount; ++row)
        if (hasControlCharacter(book.text(row, reports::kHeaderColumn)))
            return workbookColumnName(reports::kHeaderColumn) + QString::number(row);
    return std::nullopt;
}

} // namespace casemoor::exchange
