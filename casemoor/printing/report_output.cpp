/*
 * Sends one ReportLayout to a preview image, a PDF file or a printer, each through
 * ReportLayout::paintPage. The paged devices get a margin-free page layout, and printing covers
 * only the range the print dialog chose.
 */
#include "printing/report_output.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace casemoor {

namespace {

// The layout paints its own margins, so the device gets the bare paper.
QPageLayout paperOnly(const QPageLayout& page)
{
    return QPageLayout(page.pageSize(), page.orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool paintPages(const ReportLayout& layout, QPagedPaintDevice& device, int first, int last)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = first; i <= last; ++i) {
        // A new page is started between pages, never before the first, and a failure there stops
        // the output.
        if (i > first && !device.newPage())
            return false;
        layout.paintPage(painter, i);
    }
    return painter.end();
}

} // namespace

QImage renderReportPage(const ReportLayout& layout, int index, double dpi)
{
    const QSizeF paper = layout.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // The pixel size is the paper in inches times dpi. A4's 210 mm at 96 dpi is 793.7, which
    // rounds to 794, and a side is never below 1.
    QImage image(std::max(1, static_cast<int>(std::lround(paper.width() / 25.4 * dpi))),
                 std::max(1, static_cast<int>(std::lround(paper.height() / 25.4 * dpi))), QImage::Format_RGB32);
    // The resolution is stored so that the image's logical dpi, which MillimetrePainter scales by,
    // equals dpi. For 96 dpi that is lround(96 / 0.0254) = 3780 dots per metre.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout.paintPage(painter, index);
    return image;
}

bool exportReportPdf(const ReportLayout& layout, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Quillmere"));
    writer.setPageLayout(paperOnly(layout.pageLayout()));
    return paintPages(layout, writer, 0, layout.pageCount() - 1);
}

bool printReport(const ReportLayout& layout, QPrinter& printer)
{
    int first = 0;
    int last = layout.pageCount() - 1;
    // Dialog pages are 1-based, and 0 when unset. From 3 to 0 on 5 pages gives indices 2 to 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, last);
    }
    // The full page puts the painter's origin at the paper corner, as paintPage expects.
    printer.setFullPage(true);
    printer.setPageLayout(paperOnly(layout.pageLayout()));
    return paintPages(layout, printer, first, last);
}

} // namespace casemoor
