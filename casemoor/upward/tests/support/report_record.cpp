/*
 * Builds an in-memory QSqlRecord shaped like a report row. tcomtype comes first, then every value
 * column of the kind, typed Int for counts and Double otherwise.
 */
#include "support/report_record.h"

#include <QSqlField>

namespace casemoor::reports::testing {

QSqlRecord reportRow(const ReportKind& kind, const QString& category, const std::map<QString, QVariant>& values)
{
    QSqlRecord r;
    r.append(QSqlField(QStringLiteral("tcomtype"), QMetaType(QMetaType::QString)));
    r.setValue(QStringLiteral("tcomtype"), category);
    for (const ValueColumn& c : kind.columns) {
        r.append(QSqlField(c.name, QMetaType(c.isCount() ? QMetaType::Int : QMetaType::Double)));
        const auto it = values.find(c.name);
        // Columns missing from values stay in the record with a null value.
        if (it != values.end())
            r.setValue(c.name, it->second);
    }
    return r;
}

} // namespace casemoor::reports::testing
