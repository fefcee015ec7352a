#include "exchange/import_header.h"

#include "reports/upward_report_workbook.h"

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

QString ImportHeader::agencyLabel() const
{
    if (usertype == u"部门"_s)
        return units;
    for (const QString* part : {&county, &city, &province})
        if (!part->isEmpty())
            return *part;
    return units;
}

ImportHeader readWorkbookHeader(const WorkbookCells& book)
{
    auto cell = [&book](int row) { return book.text(row, reports::kHeaderColumn); };
    ImportHeader h;
    h.title = cell(12);
    h.tier = cell(13);
    h.province = cell(14);
    h.city = cell(15);
    h.county = cell(16);
    h.units = cell(17);
    h.username = cell(18);
    h.usertype = cell(19);
    h.head = cell(20);
    h.filler = cell(21);
    h.phone = cell(22);
    h.fillDate = cell(23);
    h.year = cell(24);
    h.kindText = cell(25);
    h.code = cell(26);
    return h;
}

bool hasRequiredRows(const ImportHeader& h)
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

} // namespace casemoor::exchange
