#pragma once
// Column sums over report rows: counts as whole numbers (wide enough to see
// a sum leave the 32-bit range), the amount as a decimal. NULL counts as 0.

#include "model/report_kind.h"

#include <QSqlRecord>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

namespace casemoor::reports {

struct ValueSums {
    std::vector<std::int64_t> counts; // value k at k-1; the amount's slot stays 0
    double amount = 0.0;

    std::int64_t count(const ValueColumn& c) const { return counts[static_cast<std::size_t>(c.number - 1)]; }
};

ValueSums zeroSums(const ReportKind& kind);

struct UnreadableValue {
    const ValueColumn* column;
    QVariant value;
};

// Adds one stored value of column `c`; false when it is not a number (the
// sums are then left as they were).
bool addStoredValue(const ValueColumn& c, const QVariant& value, ValueSums& sums);

// Adds the row's value columns; the first stored value that is not a number
// is returned instead (the sums are then incomplete).
std::optional<UnreadableValue> addRowValues(const ReportKind& kind, const QSqlRecord& row, ValueSums& sums);

// The first count column whose sum does not fit in 32 bits, if any.
const ValueColumn* overflowingColumn(const ReportKind& kind, const ValueSums& sums);

} // namespace casemoor::reports
