/*
 * Turns a report design and its rows into pages and paints them. The constructor first scales the
 * designed column widths to the printable width, then splits the rows into ReportPage entries.
 * paginate reads the column edges, so the two calls must keep that order. paintPage replays one
 * entry: bands, ruled header cells, detail cells and footers. Everything is drawn in millimetres
 * through MillimetrePainter, which converts to the device's own resolution.
 */
#include "printing/report_layout.h"

#include "base/typed_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace casemoor {

namespace {

// Slack for floating-point sums, so that rows or a footer that fit exactly are not pushed to the
// next page.
constexpr double kEpsilon = 1e-6;
constexpr double kCellPadding = 0.6;  // mm inside each ruled cell
constexpr double kThinLine = 0.15;    // mm
constexpr double kFrameLine = 0.45;   // mm, the table's outer frame
constexpr double kSmallestFont = 3.0; // pt; text shrinks no further to fit

double bandHeight(const std::vector<TemplateTextLine>& lines)
{
    return std::accumulate(lines.begin(), lines.end(), 0.0,
                           [](double sum, const TemplateTextLine& l) { return sum + l.height; });
}

Qt::Alignment horizontal(TextAlign align)
{
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Center:
        break;
    }
    return Qt::AlignHCenter;
}

// Stored texts may hold control characters (older databases, imports): they
// would print as boxes or reorder the line, so they are left out.
QString printableText(const QString& text)
{
    return withoutControlCharacters(text);
}

// Paints in millimetres on any device: preview image, printer or PDF.
class MillimetrePainter {
public:
    // The scales are dots per millimetre from the device's logical resolution. At 96 dpi each is
    // 96 / 25.4 ≈ 3.78.
    MillimetrePainter(QPainter& painter, const QString& fontFamily)
        : painter_(painter),
          device_(painter.device()),
          xScale_(device_->logicalDpiX() / 25.4),
          yScale_(device_->logicalDpiY() / 25.4),
          fontFamily_(fontFamily)
    {}

    QRectF toDevice(const QRectF& mm) const
    {
        return QRectF(mm.x() * xScale_, mm.y() * yScale_, mm.width() * xScale_, mm.height() * yScale_);
    }

    void rule(const QRectF& mm, double lineWidth)
    {
        QPen pen(Qt::black);
        // Line widths are given in mm and converted with the horizontal scale only.
        pen.setWidthF(lineWidth * xScale_);
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(toDevice(mm));
    }

    // Draws `text` in the cell, shrinking the font until it fits.
    void text(const QRectF& cellMm, const QString& rawText, double pointSize, bool bold, Qt::Alignment align, bool wrap)
    {
        const QString text = printableText(rawText);
        if (text.isEmpty())
            return;
        // Padding is applied left and right only, and vertical centring keeps the text off the top
        // and bottom rules.
        const QRectF box = toDevice(cellMm.adjusted(kCellPadding, 0, -kCellPadding, 0));
        const int flags = static_cast<int>(align | Qt::AlignVCenter) | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        QFont font = fontFamily_.isEmpty() ? QFont() : QFont(fontFamily_);
        font.setBold(bold);
        // Each pass tries 90% of the previous size, and half a device unit of slack allows for
        // rounding. The loop stops before a size would drop under kSmallestFont, so from 10 pt the
        // last try is 10 × 0.9^11 ≈ 3.14 pt. The text is drawn at that size even if it still
        // overflows.
        for (double size = pointSize;; size *= 0.9) {
            font.setPointSizeF(size);
            const QRectF needed = QFontMetricsF(font, device_).boundingRect(box, flags, text);
            if ((needed.width() <= box.width() + 0.5 && needed.height() <= box.height() + 0.5) ||
                size * 0.9 < kSmallestFont)
                break;
        }
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(box, flags, text);
    }

private:
    QPainter& painter_;
    QPaintDevice* device_;
    double xScale_;
    double yScale_;
    QString fontFamily_;
};

// Text bands: each line's texts share the width equally. A text too long for
// its share (a long agency name or telephone) wraps within the line's height
// before it shrinks.
double paintBand(MillimetrePainter& out, const std::vector<TemplateTextLine>& lines, double left, double width,
                 double top, const ReportVariables& variables)
{
    for (const TemplateTextLine& line : lines) {
        // A line with no texts paints nothing but still takes its height.
        const auto count = line.texts.size();
        for (qsizetype i = 0; i < count; ++i) {
            const double share = width / static_cast<double>(count);
            const QRectF cell(left + share * static_cast<double>(i), top, share, line.height);
            out.text(cell, expandReportText(line.texts[i], variables), line.fontSize, line.bold, horizontal(line.align),
                     true);
        }
        top += line.height;
    }
    // The returned top is where the next band starts.
    return top;
}

} // namespace

QString reportCellText(const QVariant& value)
{
    // A NULL prints blank. Doubles use up to 15 significant digits in shortest form, so 0.1 prints
    // "0.1" and 2.50 prints "2.5". Other types use QVariant's own conversion, so an integer zero
    // prints "0".
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

ReportLayout::ReportLayout(ReportDocument document, const QPageLayout& page)
    : document_(std::move(document)),
      page_(page)
{
    computeColumns();
    paginate();
}

void ReportLayout::computeColumns()
{
    const auto& columns = document_.design.columns;
    const double designed = std::accumulate(columns.begin(), columns.end(), 0.0,
                                            [](double sum, const TemplateColumn& c) { return sum + c.width; });
    // With no columns, or no positive total width, columnEdges_ stays empty, which paginate takes
    // as a report without a table.
    if (columns.empty() || designed <= 0)
        return;
    // The table always fills the printable width, whatever page was chosen.
    const double scale = page_.paintRect(QPageLayout::Millimeter).width() / designed;
    // Edges accumulate the scaled widths. Widths 20, 30 and 50 on a 190 mm printable width scale
    // by 1.9 and give edges 0, 38, 95 and 190.
    double x = 0;
    columnEdges_.push_back(x);
    for (const TemplateColumn& column : columns) {
        x += column.width * scale;
        columnEdges_.push_back(x);
    }
}

QRectF ReportLayout::headerCellRect(const TemplateHeaderCell& cell) const
{
    const auto& heights = document_.design.headerLevelHeights;
    const auto levels = static_cast<int>(heights.size());
    const int columns = static_cast<int>(columnEdges_.size()) - 1;
    // An empty rectangle is the signal paintPage uses to skip the cell.
    if (cell.row < 0 || cell.rowSpan < 1 || cell.row + cell.rowSpan > levels || cell.column < 0 ||
        cell.columnSpan < 1 || cell.column + cell.columnSpan > columns)
        return {}; // off the grid: the parser never lets such a cell through
    // Top is the sum of the level heights above the cell's row, and the height sums the levels it
    // spans.
    const double top = std::accumulate(heights.begin(), heights.begin() + cell.row, 0.0);
    const double height = std::accumulate(heights.begin() + cell.row, heights.begin() + cell.row + cell.rowSpan, 0.0);
    const double left = columnEdges_[static_cast<std::size_t>(cell.column)];
    const double right = columnEdges_[static_cast<std::size_t>(cell.column + cell.columnSpan)];
    return QRectF(left, top, right - left, height);
}

void ReportLayout::paginate()
{
    const ReportTemplate& design = document_.design;
    const int rowCount = static_cast<int>(document_.rows.size());
    // The available height excludes the page footer, which every page reserves at its bottom.
    const double available = page_.paintRect(QPageLayout::Millimeter).height() - bandHeight(design.pageFooter);
    const double firstPageBands = bandHeight(design.title) + bandHeight(design.header);
    const double footer = bandHeight(design.footer);

    // Without columns there is a single page carrying the title, header and footer bands but no
    // table.
    if (columnEdges_.empty()) {
        ReportPage only;
        only.first = true;
        only.footer = true;
        pages_.push_back(only);
        return;
    }
    for (int row = 0;;) {
        ReportPage page;
        page.first = pages_.empty();
        page.table = true;
        page.firstRow = row;
        // Title and header bands count only on the first page, while the column header repeats on
        // every table page.
        const double used = (page.first ? firstPageBands : 0) + design.headerHeight();
        // At least one row goes on every page, even when a single row is taller than the space
        // left, so the loop always advances. For example, 271 mm available, 12 mm of first-page
        // bands, a 10 mm column header and 6 mm rows give floor(249 / 6) = 41 rows on page 1.
        // Later pages get floor(261 / 6) = 43.
        const int fits = std::max(1, static_cast<int>(std::floor((available - used + kEpsilon) / design.detailHeight)));
        // With no rows at all, the first page still gets a table holding only the column header.
        page.rowCount = std::min(fits, rowCount - row);
        row += page.rowCount;
        pages_.push_back(page);
        if (row < rowCount)
            continue;
        // The footer goes under the last detail line when it fits there. Otherwise it gets a page
        // of its own with neither title nor table, whose firstRow is rowCount.
        if (used + page.rowCount * design.detailHeight + footer <= available + kEpsilon) {
            pages_.back().footer = true;
        } else {
            ReportPage last;
            last.footer = true;
            last.firstRow = rowCount;
            pages_.push_back(last);
        }
        return;
    }
}

void ReportLayout::paintPage(QPainter& painter, int index) const
{
    const ReportTemplate& design = document_.design;
    const ReportPage& page = this->page(index);
    const QRectF area = page_.paintRect(QPageLayout::Millimeter);
    // Each page gets its own copy of the variables, so [page] and [pages] never reach the
    // document's set. Page numbers count from 1.
    ReportVariables variables = document_.variables;
    variables[QStringLiteral("page")] = QString::number(index + 1);
    variables[QStringLiteral("pages")] = QString::number(pageCount());

    // The painter state is saved so the pens and fonts set here do not carry over to the caller.
    painter.save();
    MillimetrePainter out(painter, design.fontFamily);
    double top = area.top();
    if (page.first) {
        top = paintBand(out, design.title, area.left(), area.width(), top, variables);
        top = paintBand(out, design.header, area.left(), area.width(), top, variables);
    }
    if (page.table) {
        const double tableTop = top;
        for (const TemplateHeaderCell& cell : design.headerCells) {
            // Header cell rectangles are relative to the header's top-left corner, so they are
            // moved to the left margin and the current top.
            const QRectF rect = headerCellRect(cell).translated(area.left(), top);
            if (rect.isEmpty())
                continue;
            out.rule(rect, kThinLine);
            out.text(rect, cell.text, design.headerFontSize, false, Qt::AlignHCenter, true);
        }
        top += design.headerHeight();
        for (int r = page.firstRow; r < page.firstRow + page.rowCount; ++r) {
            const QSqlRecord& record = document_.rows[static_cast<std::size_t>(r)];
            for (std::size_t c = 0; c < design.columns.size(); ++c) {
                const TemplateColumn& column = design.columns[c];
                const QRectF rect(area.left() + columnEdges_[c], top, columnEdges_[c + 1] - columnEdges_[c],
                                  design.detailHeight);
                out.rule(rect, kThinLine);
                // A field the row lacks prints blank. Detail text is not wrapped, so an overlong
                // value shrinks instead.
                const int field = record.indexOf(column.field);
                out.text(rect, field < 0 ? QString() : reportCellText(record.value(field)), design.detailFontSize,
                         false, horizontal(column.align), false);
            }
            top += design.detailHeight;
        }
        // The heavier frame is drawn last, over the thin rules, around the column header and this
        // page's detail lines. Its width is the last column edge, which equals the printable
        // width.
        out.rule(QRectF(area.left(), tableTop, columnEdges_.back(), top - tableTop), kFrameLine);
    }
    // The report footer starts right under the last detail line painted.
    if (page.footer)
        paintBand(out, design.footer, area.left(), area.width(), top, variables);
    // The page footer is anchored to the bottom of the printable area, not to where the content
    // ended.
    paintBand(out, design.pageFooter, area.left(), area.width(), area.bottom() - bandHeight(design.pageFooter),
              variables);
    painter.restore();
}

} // namespace casemoor
