/*
 * Builds the ruled column header of a report kind from the kind's header layout and the given
 * column widths. rowHeights sizes the rows from the widget's font so every caption fits. The
 * constructor turns those heights into running tops and places one framed QLabel per header cell:
 * x is the corner width plus the widths of the columns before the cell, and y comes from the tops.
 * Cells one column wide show their text one character per line, and wider cells wrap. A painted
 * corner cell spans the full height on the left, and categoryDiagonal places its second diagonal
 * so the line passes right of the row caption.
 */
#include "reports/ruled_header.h"

#include "model/report_header.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

constexpr int kPadding = 6;
constexpr int kCaptionMargin = 2;

// The corner cell: diagonals from the top-left corner to the right edge's
// middle and to the bottom edge's middle.
class CornerCell : public QWidget {
public:
    CornerCell(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The size is one less than the widget's because a one-pixel outline from drawRect(0, 0,
        // w, h) covers w + 1 pixels, so this keeps the right and bottom edges inside the widget.
        const int w = width() - 1;
        const int h = height() - 1;
        p.drawRect(0, 0, w, h);
        p.drawLine(0, 0, w, h / 2);
        const QFontMetrics fm(font());
        const QString& category = caption_;
        const QSize caption(fm.horizontalAdvance(category), fm.height());
        p.drawLine(categoryDiagonal(QSize(w, h), caption));
        p.drawText(QRect(w / 2, 2, w / 2 - 2, h / 4), Qt::AlignRight | Qt::AlignTop, u"项目"_s);
        p.drawText(QRect(w / 2, h / 2, w / 2 - 2, h / 2 - 2), Qt::AlignCenter, u"件数"_s);
        p.drawText(QRect(QPoint(kCaptionMargin, h - caption.height() - kCaptionMargin), caption),
                   Qt::AlignLeft | Qt::AlignBottom, category);
    }

private:
    QString caption_;
};

bool isVertical(const HeaderCell& cell)
{
    return cell.columnSpan == 1;
}

// A vertical cell needs one line per character plus a spare line: four characters at a line
// spacing of 16 need 5 * 16 + 6 = 86. A wider cell needs its wrapped line count, rounded up: an
// advance of 250 in a span of 106 leaves 100 pixels, so (250 + 99) / 100 = 3 lines.
int neededHeight(const HeaderCell& cell, const QFontMetrics& fm, int spanWidth)
{
    if (isVertical(cell))
        return static_cast<int>(cell.text.size() + 1) * fm.lineSpacing() + kPadding;
    const int width = spanWidth - kPadding;
    const int lines = std::max(1, (fm.horizontalAdvance(cell.text) + width - 1) / width);
    return lines * fm.lineSpacing() + kPadding;
}

} // namespace

// Example: a 130 by 120 cell with a 72 by 16 caption gives clear = 2 + 72 + 16 = 90, so the line
// ends at x = 90. A 300 by 200 cell with a 20 by 16 caption gives 38, which is raised to half the
// width, 150. The end never passes the right edge.
QLine categoryDiagonal(QSize cell, QSize caption)
{
    // Past the caption's right edge by one line height, so the slanted line
    // clears the caption's top corner too.
    const int clear = kCaptionMargin + caption.width() + caption.height();
    return {0, 0, std::min(cell.width(), std::max(cell.width() / 2, clear)), cell.height()};
}

QString verticalText(const QString& text)
{
    QStringList chars;
    for (const QChar c : text)
        chars << QString(c);
    return chars.join(u'\n');
}

int RuledHeader::columnX(int index) const
{
    return cornerWidth_ + spanWidth(0, index);
}

int RuledHeader::spanWidth(int firstColumn, int columnSpan) const
{
    const auto first = columnWidths_.begin() + firstColumn;
    return std::accumulate(first, first + columnSpan, 0);
}

std::vector<int> RuledHeader::rowHeights(const ReportKind& kind) const
{
    const HeaderLayout layout = headerLayout(kind);
    const QFontMetrics fm(font());
    std::vector<int> heights(static_cast<std::size_t>(layout.rows), fm.height() + kPadding);
    for (const HeaderCell& c : layout.cells)
        if (!c.leaf)
            heights[static_cast<std::size_t>(c.row)] = std::max(
                heights[static_cast<std::size_t>(c.row)], neededHeight(c, fm, spanWidth(c.firstColumn, c.columnSpan)));
    // The last row takes whatever the deepest leaves still need.
    int bottom = 0;
    for (const HeaderCell& c : layout.cells) {
        if (!c.leaf)
            continue;
        // A leaf's need is measured from its top, the sum of the rows above it, down to the
        // header's bottom, so a leaf that starts high can use every row below it.
        int top = 0;
        for (int r = 0; r < c.row; ++r)
            top += heights[static_cast<std::size_t>(r)];
        bottom = std::max(bottom, top + neededHeight(c, fm, spanWidth(c.firstColumn, c.columnSpan)));
    }
    int above = 0;
    for (int r = 0; r + 1 < layout.rows; ++r)
        above += heights[static_cast<std::size_t>(r)];
    // Example: rows of 30, 40 and 30, with a leaf in row 1 that needs 86, give a bottom of 30 + 86
    // = 116. The rows above the last add up to 70, so the last row grows to 46.
    heights.back() = std::max(heights.back(), bottom - above);
    return heights;
}

RuledHeader::RuledHeader(const ReportKind& kind, int cornerWidth, std::vector<int> columnWidths, QWidget* parent,
                         const QString& cornerCaption)
    : QWidget(parent),
      cornerWidth_(cornerWidth),
      columnWidths_(std::move(columnWidths))
{
    const HeaderLayout layout = headerLayout(kind);
    const std::vector<int> heights = rowHeights(kind);
    // tops has one more entry than there are rows: tops[r] is the top of row r, and tops[row +
    // rowSpan] is a cell's bottom.
    std::vector<int> tops{0};
    for (int h : heights)
        tops.push_back(tops.back() + h);
    const int total = tops.back();

    auto* corner = new CornerCell(cornerCaption, this);
    corner->setGeometry(0, 0, cornerWidth_, total + 1);

    for (const HeaderCell& c : layout.cells) {
        auto* label = new QLabel(isVertical(c) ? verticalText(c.text) : c.text, this);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(!isVertical(c));
        label->setToolTip(c.text);
        const int top = tops[static_cast<std::size_t>(c.row)];
        const int bottom = tops[static_cast<std::size_t>(c.row + c.rowSpan)];
        // The extra pixel of width and height makes neighbouring boxes overlap, so a shared border
        // shows as a single line.
        label->setGeometry(columnX(c.firstColumn), top, spanWidth(c.firstColumn, c.columnSpan) + 1, bottom - top + 1);
    }
    // columnX of the column count is the right edge, so columnWidths_ must hold exactly one width
    // per value column of the kind.
    setFixedSize(columnX(kind.valueCount()) + 1, total + 1);
}

} // namespace casemoor::reports
