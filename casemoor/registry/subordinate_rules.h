#pragma once
// Adding, editing and bulk-initialising subordinate agencies: the identity of
// a row built from the choosers (texts as typed, after substitution), the
// duplicate check on the full name and the writes, each in one transaction.
#include "registry/agency_identity.h"
#include "registry/subordinates.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace casemoor {

// One tab of the add or edit window, choosers already substituted.
struct SubordinateForm {
    AgencyKind kind = AgencyKind::Government; // Government or Department
    RegionTexts region;
    QString name; // legal-office name or department name
    QString head;
    QString filler;
    QString phone;
};

enum class SubordinateSaveResult { Saved, MissingRequired, AlreadyExists };

// The row the form describes; a government's code comes from the region
// lists the tab shows, a department gets none.
Subordinate subordinateRow(const SubordinateForm& form, const RegionLists& lists);

// Both throw TypedTextError, writing nothing, when a typed text is refused
// (after the required fields are found present).
SubordinateSaveResult addSubordinate(const SubordinateForm& form, const RegionLists& lists);
// Rewrites row `id`; the duplicate check leaves that row out. A department
// keeps its code.
SubordinateSaveResult editSubordinate(qint64 id, const SubordinateForm& form, const RegionLists& lists);

// Adds a department per entry under the region, entry k (from 0) with code k;
// an entry whose full name exists is passed over. Returns the rows added.
// Throws TypedTextError, adding nothing, when a region text is refused.
int initialiseDepartments(const RegionTexts& region, const QStringList& entries);

// Moves the selected entries of `source` to the end of `target` (an entry the
// target already holds is not added twice) and removes them from `source`.
void moveSelectedEntries(QStringList& source, const std::vector<int>& selected, QStringList& target);

} // namespace casemoor
