#pragma once
// Row rules of a report: each compares two sums of one row's counts. The
// first failing rule (in the kind's order) is reported; later ones are not
// evaluated. Sums are 64-bit so no value can wrap a sum into equality.

#include "model/report_kind.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace casemoor::reports {

// The row's counts in the kind's value order: values[k-1] is value k.
// Values past the end of the span count as 0; the amount is never looked at.
using RowCounts = std::span<const std::int32_t>;

struct CheckFailure {
    QString ruleId;  // "R2", "L3" ...
    QString message; // exact text shown to the user
};

std::optional<CheckFailure> checkRow(const ReportKind& kind, RowCounts values);
std::optional<CheckFailure> checkReconsiderationRow(RowCounts values);
std::optional<CheckFailure> checkLitigationRow(RowCounts values);

// How the imports show a failure: category text, ":", the rule's message.
QString categoryCheckMessage(const QString& category, const CheckFailure& failure);

} // namespace casemoor::reports
