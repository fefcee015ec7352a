/*
 * Joins the leading names and each of kind.columns' names into one insert with a matching ? per
 * name, prepared on the shared connection.
 */
#include "report_row_insert.h"

#include "database/database.h"

namespace casemoor::bench {

QSqlQuery prepareReportRowInsert(const reports::ReportKind& kind, const QStringList& leadingColumns)
{
    QStringList names = leadingColumns;
    for (const reports::ValueColumn& c : kind.columns)
        names << c.name;
    // For example, 3 leading names and 2 columns give five marks.
    const QStringList marks(names.size(), QStringLiteral("?"));
    QSqlQuery insert(db::connection());
    insert.prepare(QStringLiteral("insert into ") + kind.table + QStringLiteral(" (") + names.join(u',') +
                   QStringLiteral(") values (") + marks.join(u',') + QStringLiteral(")"));
    return insert;
}

} // namespace casemoor::bench
