#pragma once
// Where everything sits on worksheet 1 of an upward-report workbook, for its
// writer, its template and its readers alike; the analysis workbook shares
// its columns and its first data row. Category i (1 to kDataRowCount) lies on
// the kind's row ReportKind::workbookRow(i), i rows below the kind's number
// row; value k of the kind's columns right of the sequence number, in column
// kSequenceColumn + k (ValueColumn::workbookColumn). Other files point here
// rather than restate a row or column.
#include "model/category_list.h"
#include "model/report_kind.h"
#include "model/value_column_table.h"

#include <algorithm>

namespace casemoor::reports {

// The title, merged over the row up to the kind's last value.
inline constexpr int kTitleRow = 1;
inline constexpr int kTitleColumn = 1;

// The report period: year + "年 1月 至 " + year + "年 12月".
inline constexpr int kPeriodRow = 2;
inline constexpr int kPeriodColumn = 1;

// The template's own cells of each data row, which no writer fills.
inline constexpr int kCategoryColumn = 1; // the category name
inline constexpr int kSpareColumn = 2;    // hidden, merged into the name's caption
inline constexpr int kSequenceColumn = 3; // its sequence number, 1 to 45

// The row numbering the value columns, just above category 1; the
// litigation kind's ruled header takes a row more.
inline constexpr int kReconsiderationNumberRow = 12;
inline constexpr int kLitigationNumberRow = 13;

// One data row per category, the total row "合计" last.
inline constexpr int kDataRowCount = kCategoryListSize;

// The kind's number row, then category i (1 to kDataRowCount) i rows below it.
inline int workbookNumberRow(const ReportKind& kind)
{
    switch (kind.id) {
    case ReportKindId::Reconsideration:
        return kReconsiderationNumberRow;
    case ReportKindId::Litigation:
        return kLitigationNumberRow;
    }
    return kLitigationNumberRow;
}
inline int workbookRow(const ReportKind& kind, int categoryIndex)
{
    return workbookNumberRow(kind) + categoryIndex;
}
// Value k's column, right of the sequence number.
inline int workbookColumn(const ValueColumn& column)
{
    return kSequenceColumn + column.number;
}

// The number row holds nothing in this column, right of the widest kind's
// amount.
inline constexpr int kPastValuesColumn =
    kSequenceColumn + std::max(kReconsiderationValueCount, kLitigationValueCount) + 1;

// The sender's particulars, one text per row in this order
// (upward_report_header.h), hidden right of the values.
inline constexpr int kHeaderColumn = 53;
enum HeaderRow : int {
    kHeaderTitleRow = 12,
    kHeaderTierRow,
    kHeaderProvinceRow,
    kHeaderCityRow,
    kHeaderCountyRow,
    kHeaderUnitsRow,
    kHeaderUsernameRow,
    kHeaderUsertypeRow,
    kHeaderHeadRow,
    kHeaderFillerRow,
    kHeaderPhoneRow,
    kHeaderFillDateRow,
    kHeaderYearRow,
    kHeaderKindRow,
    kHeaderCodeRow,
};
inline constexpr int kHeaderFirstRow = kHeaderTitleRow;
inline constexpr int kHeaderRowCount = kHeaderCodeRow - kHeaderFirstRow + 1;

static_assert(kPastValuesColumn < kHeaderColumn,
              "a new value column would run into the header block's column or the free column left of it");

} // namespace casemoor::reports
