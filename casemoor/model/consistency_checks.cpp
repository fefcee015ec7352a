/*
 * Evaluates a kind's row rules over one row's counts. Each rule sums its named count columns on
 * both sides in 64 bits, and the first unequal rule comes back as a CheckFailure carrying the
 * rule's id and message.
 */
#include "model/consistency_checks.h"

namespace casemoor::reports {

namespace {

std::int64_t sumOf(const ReportKind& kind, const QStringList& names, RowCounts values)
{
    std::int64_t sum = 0;
    for (const QString& name : names) {
        const ValueColumn* c = kind.column(name);
        // Unknown names, the amount column and numbers beyond the span add nothing; a rule naming
        // value 9 over 8 counts treats it as 0.
        if (c && c->isCount() && static_cast<std::size_t>(c->number) <= values.size())
            sum += values[static_cast<std::size_t>(c->number - 1)];
    }
    return sum;
}

} // namespace

std::optional<CheckFailure> checkRow(const ReportKind& kind, RowCounts values)
{
    for (const ConsistencyRule& rule : kind.rules)
        if (sumOf(kind, rule.left, values) != sumOf(kind, rule.right, values))
            return CheckFailure{rule.id, rule.message};
    return std::nullopt;
}

std::optional<CheckFailure> checkReconsiderationRow(RowCounts values)
{
    return checkRow(reconsiderationKind(), values);
}

std::optional<CheckFailure> checkLitigationRow(RowCounts values)
{
    return checkRow(litigationKind(), values);
}

QString categoryCheckMessage(const QString& category, const CheckFailure& failure)
{
    return category + QLatin1Char(':') + failure.message;
}

} // namespace casemoor::reports
