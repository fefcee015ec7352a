#pragma once
// The ruled column header of an entry window: the corner cell cut by two
// diagonals, then one framed label per header cell of the kind's layout.
// Single columns carry their caption vertically, one character per line.

#include "model/report_kind.h"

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
    // `columnWidths` holds one width per value column of the kind.
    RuledHeader(const ReportKind& kind, int cornerWidth, std::vector<int> columnWidths, QWidget* parent = nullptr,
                const QString& cornerCaption = QStringLiteral("行政管理类别"));

    int cornerWidth() const { return cornerWidth_; }
    // Left edge and width of value column `index` (0-based).
    int columnX(int index) const;
    int columnWidth(int index) const { return columnWidths_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<int> rowHeights(const ReportKind& kind) const;
    int spanWidth(int firstColumn, int columnSpan) const;

    int cornerWidth_;
    std::vector<int> columnWidths_;
};

// The corner cell's diagonal from the top-left corner down to the bottom edge:
// it ends right of the bottom-left caption of `caption` size, so it never
// crosses it.
QLine categoryDiagonal(QSize cell, QSize caption);

// Text laid out one character per line, for narrow header cells.
QString verticalText(const QString& text);

} // namespace casemoor::reports
