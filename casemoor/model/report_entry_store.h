#pragma once
// What the entry windows do to the database: the grid of saved rows, saving
// one category row under the row checks, deleting a row.

#include "model/agency_columns.h"
#include "model/report_kind.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <vector>

namespace casemoor::reports {

// One agency's report of one year and kind. `year` is trimmed once by the
// caller and used the same way in every statement.
struct ReportTarget {
    const ReportKind* kind = nullptr;
    QString year;
    AgencyRecord agency;
};

// Saved rows shown on the entry grid: entered and imported category rows
// (no FillerRow, no TotalRow), in category order.
std::vector<QSqlRecord> entryGridRows(const ReportTarget& target);

enum class SaveResult { Saved, NoCategory, CheckFailed };

struct SaveOutcome {
    SaveResult result = SaveResult::Saved;
    QString message; // shown to the user when not saved
};

// Saves the edit texts (one per value column) as the row of `category`.
// An existing row (a FillerRow included) is rewritten; otherwise a row is
// appended. Throws ReportDataError for a text that is not a number.
SaveOutcome saveEntryRow(const ReportTarget& target, const QString& category, const QStringList& editTexts);

// Removes the row `id` of the kind's table.
void deleteEntryRow(const ReportKind& kind, qint64 id);

inline const QString kNoCategoryMessage = QStringLiteral("请先选择行政管理类别！");

} // namespace casemoor::reports
