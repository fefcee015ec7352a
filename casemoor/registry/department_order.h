#pragma once
// The order of the departments in the registry: the ordering window lists
// them in code order, the user drags entries, and the positions 1..n are
// stored as the departments' codes, each into its own row.
#include <QString>
#include <optional>
#include <vector>

namespace casemoor {

struct DepartmentEntry {
    qint64 id = 0;
    QString units;
};

// Departments in registry order (no code first, then by code).
std::vector<DepartmentEntry> departmentsForOrdering();

// Moves the entry at `source` to `target` (an index of the list without it,
// or the list's size for "below the last entry"). No source, no target or
// a drop on the entry itself changes nothing.
void moveEntry(std::vector<DepartmentEntry>& entries, std::optional<int> source, std::optional<int> target);

// Writes position i + 1 as the code of entry i, in one transaction.
void storeDepartmentOrder(const std::vector<DepartmentEntry>& entries);

} // namespace casemoor
