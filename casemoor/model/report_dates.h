#pragma once
// Dates as the report rows and workbooks store them: year, month and day in
// decimal without leading zeros.

#include <QDate>
#include <QString>

namespace casemoor::reports {

// "2010-3-5": `lowerapper.filltime`, the workbook header's fill date.
QString hyphenDate(const QDate& date);
// "2010年3月5日": the preview's `tbsj` on the output and export windows.
QString chineseDate(const QDate& date);

} // namespace casemoor::reports
