#include "model/finished_report_rows.h"

#include "database/database.h"
#include "model/report_rows.h"

namespace casemoor::reports {

QString finishedReportRowsSql(const ReportKind& kind)
{
    // The table name comes from the kind table, never from input. The unary
    // plus on the finished mark keeps SQLite on the agency's key index: the year index would walk every
    // finished row of the year.
    return QStringLiteral("select * from %1 where reporttime=? and username=? and +%2=? order by %3, id")
        .arg(kind.table, kFinishedMarkColumn, kCategoryIndexColumn);
}

ReportRows finishedReportRows(const ReportKind& kind, const QString& year, const QString& agency)
{
    return db::selectAll(finishedReportRowsSql(kind), {year, agency, kExpand7Finished.toString()});
}

} // namespace casemoor::reports
