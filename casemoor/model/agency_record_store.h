#pragma once
// The agency whose report is entered: read from `userright` (own agency) or
// `lowers` (subordinate), and the contacts the entry dialog writes back.

#include "model/agency_columns.h"
#include "model/entry_agency_kind.h"

#include <QString>
#include <optional>
#include <vector>

namespace casemoor::reports {

struct StoredAgency {
    qint64 id = 0; // row id in its table
    AgencyRecord record;
};

// Every record of the kind's table, in list order (`lowers` by type and code).
std::vector<StoredAgency> agencyRecords(EntryAgencyKind kind);

// The record whose `username` equals `name` exactly; when none does, the first
// record (as a located query stays on its first row); nullopt for an empty table.
std::optional<StoredAgency> findAgency(EntryAgencyKind kind, const QString& name);

// Stores head, filler and telephone (each trimmed) into the record `id`.
// Throws TypedTextError, storing nothing, when one of them is refused.
void saveAgencyContacts(EntryAgencyKind kind, qint64 id, const QString& head, const QString& filler,
                        const QString& phone);

} // namespace casemoor::reports
