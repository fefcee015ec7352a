#include "model/entry_agency_kind.h"

namespace casemoor::reports {

namespace {
// The one value of the program run, owned by the entry dialog.
EntryAgencyKind current = EntryAgencyKind::Unset;
} // namespace

EntryAgencyKind currentEntryAgencyKind()
{
    return current;
}

void setCurrentEntryAgencyKind(EntryAgencyKind kind)
{
    current = kind;
}

} // namespace casemoor::reports
