#pragma once
// The ruled column header of an entry window: the corner cell cut by two
// diagonals, then one framed label per header cell of the kind's layout.
// Single columns carry their caption vertically, one character per line.

#include "reports/report_kind.h"

#include <QLine>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

namespace casemoor::reports {

class RuledHeader : public QWidget {
    Q_OBJECT
public:
    // `cornerCaption` names the rows: categories on an entry window, agencies
    // on an analysis window.
    RuledHeader(const ReportKind& kind, int cornerWidth, int columnWidth, QWidget* parent = nullptr,
                const QString& cornerCaption = QStringLiteral("行政管理类别"));

    int cornerWidth() const { return cornerWidth_; }
    // Left edge of value column `index` (0-based).
    int columnX(int index) const { return cornerWidth_ + index * columnWidth_; }

private:
    std::vector<int> rowHeights(const ReportKind& kind) const;

    int cornerWidth_;
    int columnWidth_;
};

// The corner cell's diagonal from the top-left corner down to the bottom edge:
// it ends right of the bottom-left caption of `caption` size, so it never
// crosses it.
QLine categoryDiagonal(QSize cell, QSize caption);

// Text laid out one character per line, for narrow header cells.
QString verticalText(const QString& text);

} // namespace casemoor::reports
