/*
 * Sizes each value column of a kind by asking the view's style how wide an item holding a run of
 * eights would be. All count columns share one width, computed once for countDigits digits, and
 * each non-count column gets the width of kAmountDigits digits.
 */
#include "reports/value_column_widths.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace casemoor::reports {

namespace {

// The widest amount shown in full, in yuan.
constexpr int kAmountDigits = 9;

int fittingWidth(const QWidget& view, const QFont& font, int digits)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QString(digits, u'8');
    const QSize cell = view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view);
    // One pixel is added to the style's size, and no column drops below kNarrowestValueColumn: a
    // style answer of 20 still gives 25.
    return std::max(kNarrowestValueColumn, cell.width() + 1);
}

} // namespace

std::vector<int> valueColumnWidths(const ReportKind& kind, const QWidget& view, const QFont& font, int countDigits)
{
    const int countWidth = fittingWidth(view, font, countDigits);
    std::vector<int> widths;
    for (const ValueColumn& c : kind.columns)
        widths.push_back(c.isCount() ? countWidth : fittingWidth(view, font, kAmountDigits));
    return widths;
}

} // namespace casemoor::reports
