#pragma once
// The fixed extra columns of the agency tables, by what they hold: `userright`
// (the own agency), `lowers` (subordinates) and `lowerapper` (receipts). The
// registry writes them, the reports read them and copy code and label into
// the report rows, which keep the same names (model/report_rows.h).
#include <QString>

namespace casemoor::db {

// `userright` only: the telephone and the AgencyTier ("国务院" or "非国务院").
inline constexpr QLatin1StringView kOwnPhoneColumn{"expand2"};
inline constexpr QLatin1StringView kOwnTierColumn{"expand3"};

// AgencyCode in `lowers`, `lowerapper` and the report tables (`userright`
// keeps its code in `unitscode`).
inline constexpr QLatin1StringView kAgencyCodeColumn{"expand3"};

// AgencyLabel in `userright`, `lowers` and the report tables.
inline constexpr QLatin1StringView kAgencyLabelColumn{"expand4"};

} // namespace casemoor::db
