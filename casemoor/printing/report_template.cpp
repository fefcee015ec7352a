/*
 * Derives the column header's total height, and a millimetre page layout, from a report design's
 * stored settings.
 */
#include "printing/report_template.h"

#include <numeric>

namespace casemoor {

double ReportTemplate::headerHeight() const
{
    return std::accumulate(headerLevelHeights.begin(), headerLevelHeights.end(), 0.0);
}

QPageLayout ReportTemplate::pageLayout() const
{
    return QPageLayout(QPageSize(pageSize), orientation, margins, QPageLayout::Millimeter);
}

} // namespace casemoor
