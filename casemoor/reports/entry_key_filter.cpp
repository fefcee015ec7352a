/*
 * Character tests for the entry windows' value edits: counts, and amounts with a single decimal
 * point.
 */
#include "reports/entry_key_filter.h"

namespace casemoor::reports {

bool acceptsCountChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == 8 || u == 9 || u == 13;
}

bool acceptsAmountChar(const QString& currentText, QChar c)
{
    // For example, after "12" a point is accepted, but after "1.2" or in an empty edit it is
    // refused.
    if (c == QLatin1Char('.'))
        return !currentText.isEmpty() && !currentText.contains(QLatin1Char('.'));
    return acceptsCountChar(c);
}

} // namespace casemoor::reports
