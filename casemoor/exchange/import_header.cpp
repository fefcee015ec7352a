/*
 * Derives three things from an upward-report header: the region text, the agency label stored with
 * the sender's rows, and whether the header is complete enough to import.
 */
#include "exchange/import_header.h"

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
    // County comes first, so the most specific filled level names the agency.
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

} // namespace casemoor::exchange
