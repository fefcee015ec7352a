#include "reports/report_year.h"

#include "reports/report_data_error.h"

#include <algorithm>

namespace casemoor::reports {

bool isReportYear(const QString& year)
{
    return year.size() == 4 && std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString reportYearMessage()
{
    // The typed text is not echoed: it may hold control characters.
    return QStringLiteral("报表年度必须是四位数字的年份（如 2010），请重新选择或输入！");
}

void requireReportYear(const QString& year)
{
    if (!isReportYear(year))
        throw ReportDataError(reportYearMessage());
}

} // namespace casemoor::reports
