/*
 * Derives the columns a report row copies from its agency record. The region text joins the
 * trimmed province, city and country parts. The label is chosen from the agency type and the
 * region parts. The code is parsed as an integer, and a failed parse raises ReportDataError with a
 * message the user can read.
 */
#include "model/agency_columns.h"

#include "model/report_data_error.h"
#include "model/text_trim.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports {

QString agencyLabel(const QString& usertype, const QString& province, const QString& city, const QString& country,
                    const QString& units)
{
    if (trimControl(usertype) == u"部门"_s)
        return trimControl(units);
    // The scan runs from the lowest region part upward: province "A", city "", country " B " gives
    // "B"; with country empty it gives "A".
    for (const QString* part : {&country, &city, &province}) {
        const QString t = trimControl(*part);
        if (!t.isEmpty())
            return t;
    }
    return trimControl(units);
}

std::int32_t agencyCodeValue(const QVariant& code)
{
    if (code.isNull())
        return 0;
    const QString text = trimControl(code.toString());
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // toInt sets ok to false for non-digits and for values outside int range, so both "12x" and
    // "99999999999" throw below.
    const int value = text.toInt(&ok);
    if (!ok)
        throw ReportDataError(u"机关代码“"_s + text + u"”不是有效的整数。"_s);
    return value;
}

AgencyColumns agencyColumns(const AgencyRecord& record)
{
    AgencyColumns c;
    c.username = record.username;
    c.usertype = record.usertype;
    c.xzqh = trimControl(record.province) + trimControl(record.city) + trimControl(record.country);
    c.expand4 = agencyLabel(record.usertype, record.province, record.city, record.country, record.units);
    c.expand3 = agencyCodeValue(record.code);
    return c;
}

} // namespace casemoor::reports
