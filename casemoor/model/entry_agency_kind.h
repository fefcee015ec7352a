#pragma once
// Whose report is being entered: the own agency ("1", its `userright` row) or
// a subordinate ("2", its `lowers` row). Set by the entry dialog's accept and
// kept for the program run; the entry, generation and output windows read it.

namespace casemoor::reports {

enum class EntryAgencyKind { Unset, Own, Subordinate };

EntryAgencyKind currentEntryAgencyKind();
void setCurrentEntryAgencyKind(EntryAgencyKind kind);

} // namespace casemoor::reports
