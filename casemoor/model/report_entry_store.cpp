#include "model/report_entry_store.h"

#include "database/database.h"
#include "database/transaction.h"
#include "model/category_list.h"
#include "model/consistency_checks.h"
#include "model/report_row_writer.h"
#include "model/report_rows.h"
#include "model/report_values.h"
#include "model/text_trim.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// Grid: the database's <> leaves rows with NULL entry mark out, as intended.
QString gridQuery(const ReportKind& kind)
{
    return u"select * from %1 where reporttime=? and username=? and tcomtype<>? and %2<>? order by %3, id"_s.arg(
        kind.table, kEntryMarkColumn, kCategoryIndexColumn);
}

QString findForSaveQuery(const ReportKind& kind)
{
    return u"select id from %1 where reporttime=? and username=? and tcomtype<>? and tcomtype=? order by %2, id limit 1"_s
        .arg(kind.table, kCategoryIndexColumn);
}

} // namespace

std::vector<QSqlRecord> entryGridRows(const ReportTarget& target)
{
    std::vector<QSqlRecord> rows = db::selectAll(
        gridQuery(*target.kind), {target.year, target.agency.username, totalCategoryName(), kExpand5Filler.toString()});
    // Entered rows get their category index only at generation: order by the
    // category's place in the list, unknown names last.
    const auto place = [](const QSqlRecord& r) {
        return categoryIndex(r.value(u"tcomtype"_s).toString()).value_or(kCategoryListSize + 1);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const QSqlRecord& a, const QSqlRecord& b) { return place(a) < place(b); });
    return rows;
}

SaveOutcome saveEntryRow(const ReportTarget& target, const QString& category, const QStringList& editTexts)
{
    const ReportKind& kind = *target.kind;
    const EntryValues values = parseEntryValues(kind, editTexts);
    // Finding the row and writing it are one step, so a second program saving
    // the same category meanwhile cannot add it twice.
    db::Transaction transaction;
    const QVariant found =
        db::selectValue(findForSaveQuery(kind), {target.year, target.agency.username, totalCategoryName(), category});

    if (!found.isValid() && trimControl(category).isEmpty())
        return {SaveResult::NoCategory, kNoCategoryMessage};
    if (const auto failure = checkRow(kind, values.counts))
        return {SaveResult::CheckFailed, failure->message};

    const std::int32_t code = agencyCodeValue(target.agency.code);
    ColumnValues columns = valueColumns(kind, values.stored);
    columns.emplace_back(kEntryMarkColumn, kExpand5Entered.toString());
    if (found.isValid()) {
        columns.emplace_back(db::kAgencyCodeColumn, code);
        updateRow(kind.table, found.toLongLong(), columns);
    } else {
        AgencyColumns agency = agencyColumns(target.agency);
        ColumnValues row = newRowColumns(agency, target.year, trimControl(category));
        row.insert(row.end(), columns.begin(), columns.end());
        insertRow(kind.table, row);
    }
    transaction.commit();
    return {};
}

void deleteEntryRow(const ReportKind& kind, qint64 id)
{
    db::run(u"delete from "_s + kind.table + u" where id=?"_s, {id});
}

} // namespace casemoor::reports
