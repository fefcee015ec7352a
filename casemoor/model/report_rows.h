#pragma once
// Row kinds of the report tables and the bookkeeping values that tell them
// apart. A report row is keyed by (`username`, `reporttime`, `tcomtype`).

#include "database/agency_table_columns.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace casemoor::reports {

enum class RowKind {
    Agency,    // entered or imported values of one category
    Filler,    // empty category row added by generation
    Total,     // "合计" of one agency's report
    Summary,   // year summary under "汇总"
    TypeTotal, // analysis total of one agency type
};

// The report tables' own fixed extra columns; agency code and label are
// named in database/agency_table_columns.h.
inline constexpr QLatin1StringView kAggregateMarkColumn{"expand2"}; // type total or summary
inline constexpr QLatin1StringView kEntryMarkColumn{"expand5"};     // filler or entered
inline constexpr QLatin1StringView kCategoryIndexColumn{"expand6"}; // 1 to 45 (category_list.h)
inline constexpr QLatin1StringView kFinishedMarkColumn{"expand7"};  // finished or type total

// Marker values.
inline constexpr QStringView kExpand2TypeTotal = u"1";
inline constexpr QStringView kExpand2Summary = u"2";
inline constexpr QStringView kExpand5Filler = u"1";
inline constexpr QStringView kExpand5Entered = u"2";
inline constexpr QStringView kExpand7Finished = u"1";
inline constexpr QStringView kExpand7TypeTotal = u"2";

inline constexpr QStringView kSummaryAgency = u"汇总";    // `username` of a SummaryRow
inline constexpr QStringView kSummaryLabel = u"汇总数据"; // agency label of a SummaryRow
inline constexpr QStringView kTypeTotalSuffix = u"总计";  // its agency label: type + this

// The markers a writer sets when it makes a row of the given kind; nullopt
// means the writer leaves the column unset.
struct RowMarks {
    std::optional<QStringView> expand2;
    std::optional<QStringView> expand5;
    std::optional<QStringView> expand7;
};

constexpr RowMarks rowMarks(RowKind kind)
{
    switch (kind) {
    case RowKind::Agency:
        return {std::nullopt, kExpand5Entered, std::nullopt};
    case RowKind::Filler:
        return {std::nullopt, kExpand5Filler, kExpand7Finished};
    case RowKind::Total:
        return {std::nullopt, std::nullopt, kExpand7Finished};
    case RowKind::Summary:
        return {kExpand2Summary, std::nullopt, kExpand7Finished};
    case RowKind::TypeTotal:
        return {kExpand2TypeTotal, std::nullopt, kExpand7TypeTotal};
    }
    return {};
}

inline QString typeTotalLabel(const QString& agencyType)
{
    return agencyType + kTypeTotalSuffix.toString();
}

} // namespace casemoor::reports
