/*
 * Reads the departments for the ordering window, reorders them in memory and writes each one's
 * position back as its code.
 */
#include "registry/department_order.h"

#include "database/agency_table_columns.h"
#include "database/database.h"
#include "database/transaction.h"
#include "registry/agency_identity.h"

namespace casemoor {

std::vector<DepartmentEntry> departmentsForOrdering()
{
    std::vector<DepartmentEntry> entries;
    // All selected rows share the department type, so the first sort key ties and the code column
    // decides the order.
    for (const auto& row :
         db::selectAll(QStringLiteral("select * from lowers where usertype=? order by usertype collate pinyin,%1")
                           .arg(db::kAgencyCodeColumn),
                       {kDepartmentType}))
        entries.push_back(
            {row.value(QStringLiteral("id")).toLongLong(), row.value(QStringLiteral("units")).toString()});
    return entries;
}

void moveEntry(std::vector<DepartmentEntry>& entries, std::optional<int> source, std::optional<int> target)
{
    const int count = static_cast<int>(entries.size());
    // target may equal count (the end), but source may not. Any out-of-range index or a drop on
    // itself leaves the list untouched.
    if (!source || !target || *source < 0 || *source >= count || *target < 0 || *target > count || *source == *target)
        return;
    const DepartmentEntry moved = entries[*source];
    entries.erase(entries.begin() + *source);
    // After the erase, the list holds count − 1 entries, so the end position is clamped. For
    // example, with 3 entries, source 0 and target 3 give at = min(3, 2) = 2, and the moved entry
    // is appended.
    const int at = std::min(*target, count - 1);
    entries.insert(entries.begin() + at, moved);
}

void storeDepartmentOrder(const std::vector<DepartmentEntry>& entries)
{
    // Commits only after every row has been updated, so the codes are stored together.
    db::Transaction transaction;
    for (std::size_t i = 0; i < entries.size(); ++i)
        db::run(QStringLiteral("update lowers set %1 = ? where id = ?").arg(db::kAgencyCodeColumn),
                {static_cast<qlonglong>(i + 1), entries[i].id});
    transaction.commit();
}

} // namespace casemoor
