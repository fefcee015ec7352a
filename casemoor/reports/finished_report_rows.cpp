#include "reports/finished_report_rows.h"

#include "platform/database.h"
#include "reports/report_rows.h"

namespace casemoor::reports {

ReportRows finishedReportRows(const ReportKind& kind, const QString& year, const QString& agency)
{
    // The table name comes from the kind table, never from input.
    return db::selectAll(
        QStringLiteral("select * from %1 where reporttime=? and username=? and expand7=? order by expand6, id")
            .arg(kind.table),
        {year, agency, kExpand7Finished.toString()});
}

}  // namespace casemoor::reports
