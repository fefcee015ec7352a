/*
 * Builds a Subordinate row from a form whose choosers were already substituted. Add and edit
 * follow the same order: the required-field check, then the typed-text checks (against the stored
 * row when editing), then a transaction that holds the full-name duplicate check and the write.
 * They return AlreadyExists before commit, so the write happens only after the check passes.
 * initialiseDepartments inserts many department rows in one transaction. moveSelectedEntries moves
 * picked entries between two string lists.
 */
#include "registry/subordinate_rules.h"

#include "base/typed_text.h"
#include "database/transaction.h"
#include "registry/vocabularies.h"

#include <algorithm>

namespace casemoor {

namespace {

bool requiredMissing(const SubordinateForm& form)
{
    // A government needs a province and a name other than "请选择". A department needs only a
    // non-empty name, so a department with no province passes this check.
    if (form.kind == AgencyKind::Government)
        return form.region.province.isEmpty() || form.name == kPleaseChoose;
    return form.name.isEmpty();
}

// Against the row it replaces, when it edits one.
void requireRegionTexts(const RegionTexts& region, const std::optional<Subordinate>& stored = std::nullopt)
{
    // For an edit, each check gets the stored column text alongside the new text; for an add,
    // stored is empty.
    const auto was = [&](QString Subordinate::*column) { return storedText(stored, column); };
    requireTypedTexts({{TextField::Province, region.province, was(&Subordinate::province)},
                       {TextField::City, region.city, was(&Subordinate::city)},
                       {TextField::County, region.county, was(&Subordinate::country)}});
}

void requireFormTexts(const SubordinateForm& form, const Subordinate& row,
                      const std::optional<Subordinate>& stored = std::nullopt)
{
    requireRegionTexts(form.region, stored);
    const auto was = [&](QString Subordinate::*column) { return storedText(stored, column); };
    requireTypedTexts({{TextField::AgencyName, form.name, was(&Subordinate::units)},
                       {TextField::FullName, row.username, was(&Subordinate::username)},
                       {TextField::Head, form.head, was(&Subordinate::expand)},
                       {TextField::Filler, form.filler, was(&Subordinate::expand1)},
                       {TextField::Phone, form.phone, was(&Subordinate::phone)}});
}

} // namespace

Subordinate subordinateRow(const SubordinateForm& form, const RegionLists& lists)
{
    Subordinate row;
    row.province = form.region.province;
    row.city = form.region.city;
    row.country = form.region.county;
    row.units = form.name;
    // The joined full name is the key for the duplicate checks in add, edit and
    // initialiseDepartments.
    row.username = joinedFullName(form.region, form.name);
    row.usertype = agencyType(form.kind);
    row.expand = form.head;
    row.expand1 = form.filler;
    row.phone = form.phone;
    // A government gets a code from the region lists its tab shows, and its lowest region text
    // goes in expand4. A department gets no code and stores its own name in expand4.
    if (form.kind == AgencyKind::Government) {
        row.expand3 = governmentCode(form.region, lists);
        row.expand4 = lowestRegionText(form.region);
    } else {
        row.expand4 = form.name;
    }
    return row;
}

SubordinateSaveResult addSubordinate(const SubordinateForm& form, const RegionLists& lists)
{
    const Subordinate row = subordinateRow(form, lists);
    // The required check runs before the typed-text checks, so an empty field gives
    // MissingRequired instead of a TypedTextError.
    if (requiredMissing(form))
        return SubordinateSaveResult::MissingRequired;
    requireFormTexts(form, row);
    // The duplicate check and the insert run inside one transaction, and commit is reached only
    // after the insert.
    db::Transaction transaction;
    if (subordinateExists(row.username))
        return SubordinateSaveResult::AlreadyExists;
    insertSubordinate(row);
    transaction.commit();
    return SubordinateSaveResult::Saved;
}

SubordinateSaveResult editSubordinate(qint64 id, const SubordinateForm& form, const RegionLists& lists)
{
    const Subordinate row = subordinateRow(form, lists);
    if (requiredMissing(form))
        return SubordinateSaveResult::MissingRequired;
    requireFormTexts(form, row, readSubordinate(id));
    db::Transaction transaction;
    // Passing id leaves this row out of the check, so saving an unchanged record is not reported
    // as a duplicate of itself.
    if (subordinateExists(row.username, id))
        return SubordinateSaveResult::AlreadyExists;
    // The last argument is true only for a government; per its header, a department keeps its
    // stored code.
    updateSubordinate(id, row, form.kind == AgencyKind::Government);
    transaction.commit();
    return SubordinateSaveResult::Saved;
}

int initialiseDepartments(const RegionTexts& region, const QStringList& entries)
{
    // The region texts are checked before the loop, so a refused region text throws before any
    // insert.
    requireRegionTexts(region);
    db::Transaction transaction;
    int added = 0;
    for (int k = 0; k < entries.size(); ++k) {
        Subordinate row;
        row.province = region.province;
        row.city = region.city;
        row.country = region.county;
        row.units = row.expand4 = entries[k];
        row.username = joinedFullName(region, entries[k]);
        // The code is the entry's index, not a count of rows added. With entries A, B, C where A
        // already exists, B still gets code 1 and C gets code 2.
        row.expand3 = k;
        row.usertype = kDepartmentType;
        if (subordinateExists(row.username))
            continue;
        // Each new row's full name is checked before its insert; rows that already exist are
        // skipped before this check.
        requireTypedTexts({{TextField::FullName, row.username}});
        insertSubordinate(row);
        ++added;
    }
    transaction.commit();
    return added;
}

void moveSelectedEntries(QStringList& source, const std::vector<int>& selected, QStringList& target)
{
    // The indexes are sorted and deduplicated, so a selection of {3, 1, 3} becomes {1, 3} and
    // entries are appended in source order.
    std::vector<int> order(selected);
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (int index : order)
        if (index >= 0 && index < source.size() && !target.contains(source[index]))
            target << source[index];
    // Indexes are removed from the highest down, so each removal does not shift a lower index
    // still to be removed; removing 1 first would move the entry at 3 to 2. An entry already in
    // the target is still removed from the source.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (*it >= 0 && *it < source.size())
            source.removeAt(*it);
}

} // namespace casemoor
