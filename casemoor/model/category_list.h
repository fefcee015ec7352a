#pragma once
// The fixed list of administrative-management categories of every report.
// Position 1..44 are categories, 45 is the total row; the position is the
// category index stored in kCategoryIndexColumn and the workbook/template row order.

#include <QString>
#include <QStringList>
#include <optional>

namespace casemoor::reports {

inline constexpr int kCategoryCount = 44;      // real categories
inline constexpr int kTotalCategoryIndex = 45; // "合计"
inline constexpr int kCategoryListSize = 45;

// All 45 names in order (index i-1 holds category i).
const QStringList& categoryList();

// Name of category `index` (1..45); empty for an index outside the list.
QString categoryName(int index);

// The total row's name, "合计".
const QString& totalCategoryName();

// 1-based index of a name compared exactly after trimming `tcomtype`.
std::optional<int> categoryIndex(const QString& tcomtype);

// The category a workbook cell names, whatever blanks or line breaks stand
// around it (trimBlanks); inner characters count.
std::optional<int> categoryIndexOfCell(const QString& cell);

} // namespace casemoor::reports
