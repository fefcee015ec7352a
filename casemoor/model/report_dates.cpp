/*
 * Year, month and day are passed as plain integers, so no part gets leading zeros.
 */
#include "model/report_dates.h"

namespace casemoor::reports {

QString hyphenDate(const QDate& date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString chineseDate(const QDate& date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace casemoor::reports
