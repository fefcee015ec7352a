/*
 * Accumulates a report kind's value columns into ValueSums: counts go into a 64-bit slot per value
 * number and the amount goes into one double. Callers add rows one by one, stop at the first
 * unreadable value, and check overflowingColumn before writing 32-bit sums.
 */
#include "model/value_sums.h"

#include "model/report_values.h"

#include <limits>

namespace casemoor::reports {

ValueSums zeroSums(const ReportKind& kind)
{
    ValueSums sums;
    sums.counts.assign(kind.columns.size(), 0);
    return sums;
}

bool addStoredValue(const ValueColumn& c, const QVariant& value, ValueSums& sums)
{
    if (c.isCount()) {
        const auto n = storedCount(value);
        if (!n)
            return false;
        // Value number k goes to slot k - 1; a value that fails to read has already returned, so
        // the sums are not touched.
        sums.counts[static_cast<std::size_t>(c.number - 1)] += *n;
    } else {
        const auto d = storedAmount(value);
        if (!d)
            return false;
        sums.amount += *d;
    }
    return true;
}

std::optional<UnreadableValue> addRowValues(const ReportKind& kind, const QSqlRecord& row, ValueSums& sums)
{
    // Columns before the unreadable one have already been added to sums.
    for (const ValueColumn& c : kind.columns) {
        const QVariant v = row.value(c.name);
        if (!addStoredValue(c, v, sums))
            return UnreadableValue{&c, v};
    }
    return std::nullopt;
}

const ValueColumn* overflowingColumn(const ReportKind& kind, const ValueSums& sums)
{
    // Both bounds are checked because count sums can be negative.
    for (const ValueColumn& c : kind.columns)
        if (c.isCount() && (sums.count(c) > std::numeric_limits<std::int32_t>::max() ||
                            sums.count(c) < std::numeric_limits<std::int32_t>::min()))
            return &c;
    return nullptr;
}

} // namespace casemoor::reports
