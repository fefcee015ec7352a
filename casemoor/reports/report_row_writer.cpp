/*
 * Builds and runs parameterised insert and update statements from ordered column/value pairs. It
 * also makes those pairs for a new row's agency fields and for a kind's value columns. Table and
 * column names are spliced into the SQL text; only the values are bound.
 */
#include "reports/report_row_writer.h"

#include "platform/database.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

void insertRow(const QString& table, const ColumnValues& values)
{
    QStringList names;
    QStringList marks;
    QVariantList bound;
    for (const auto& [name, value] : values) {
        names << name;
        marks << u"?"_s;
        bound << value;
    }
    // Names, marks and values are appended in the same loop, so the nth ? binds the nth value.
    db::run(u"insert into "_s + table + u" ("_s + names.join(u',') + u") values ("_s
                + marks.join(u',') + u")"_s,
            bound);
}

void updateRow(const QString& table, qint64 id, const ColumnValues& values)
{
    QStringList sets;
    QVariantList bound;
    for (const auto& [name, value] : values) {
        sets << name + u"=?"_s;
        bound << value;
    }
    // The id is bound last, to match the final ? in the where clause.
    bound << id;
    db::run(u"update "_s + table + u" set "_s + sets.join(u',') + u" where id=?"_s, bound);
}

ColumnValues newRowColumns(const AgencyColumns& agency, const QString& year,
                           const QString& category)
{
    return {
        {u"username"_s, agency.username},
        {u"reporttime"_s, year},
        {u"tcomtype"_s, category},
        {u"usertype"_s, agency.usertype},
        {u"xzqh"_s, agency.xzqh},
        {u"expand4"_s, agency.expand4},
        {u"expand3"_s, agency.expand3},
    };
}

// Column number n takes values[n-1]; a shorter vector leaves the remaining columns as a null
// QVariant. For example, 30 values for litigation leave xzpctj (31) and wsj (32) null.
ColumnValues valueColumns(const ReportKind& kind, const std::vector<QVariant>& values)
{
    ColumnValues result;
    for (const ValueColumn& c : kind.columns) {
        const std::size_t at = static_cast<std::size_t>(c.number - 1);
        result.emplace_back(c.name, at < values.size() ? values[at] : QVariant());
    }
    return result;
}

} // namespace casemoor::reports
