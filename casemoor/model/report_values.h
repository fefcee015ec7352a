#pragma once
// Reading and writing the value columns of a report row. Counts are 32-bit
// whole numbers (NULL reads as 0); the amount is a decimal in yuan.

#include "model/report_kind.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

namespace casemoor::reports {

// A stored count read as an integer: NULL or empty text gives 0; nullopt for
// anything that is not a whole number in the 32-bit range.
std::optional<std::int32_t> storedCount(const QVariant& value);
// A stored amount read as a decimal: NULL or empty text gives 0; nullopt for
// anything that is not a finite number.
std::optional<double> storedAmount(const QVariant& value);

// The values typed into an entry window's edits, one text per value column.
struct EntryValues {
    std::vector<std::int32_t> counts; // value k at k-1; the amount's slot is 0
    std::vector<QVariant> stored;     // per value column: NULL, integer or decimal
};

// Counts are trimmed, the amount is taken as typed; an empty text stores NULL
// and counts as 0. A count that is not a whole 32-bit number, an amount that
// is not a decimal, or a negative value (only pasting can bring a minus
// sign) throws ReportDataError naming the column.
EntryValues parseEntryValues(const ReportKind& kind, const QStringList& editTexts);

// "‘row’一行的‘caption’值“value”不是有效的数值", then what it stops
// (`consequence`, e.g. "，无法生成报表") and "！".
QString invalidValueMessage(const QString& rowName, const ValueColumn& c, const QVariant& v,
                            const QString& consequence = {});

// Display text of a stored value in an edit or grid cell (NULL gives "").
QString valueText(const QVariant& value);

} // namespace casemoor::reports
