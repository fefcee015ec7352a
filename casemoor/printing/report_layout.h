#pragma once
// Lays the rows of a report out on pages and paints them. The same layout
// feeds the preview, the printer and the PDF export (report_output.h).
//
// Page 1 carries the title and header bands; every page that holds detail
// lines repeats the ruled column header; the footer follows the last detail
// line (on a page of its own when it does not fit); the page footer closes
// every page. Geometry is in millimetres of the page layout, so pagination
// does not depend on the device; painting converts through the device's
// resolution. A NULL value prints blank, a zero prints "0". Besides the
// report's own variables, texts may name [page] and [pages].
#include "printing/report_template.h"
#include "printing/report_variables.h"

#include <QPageLayout>
#include <QRectF>
#include <QSqlRecord>
#include <QString>
#include <vector>

class QPainter;

namespace casemoor {

using ReportRows = std::vector<QSqlRecord>;

// Everything a report is prepared from.
struct ReportDocument {
    ReportTemplate design;
    ReportVariables variables;
    ReportRows rows;
};

struct ReportPage {
    bool first = false; // title and header bands
    bool table = false; // ruled column header and detail lines
    int firstRow = 0;
    int rowCount = 0;
    bool footer = false;
};

// The text a detail cell prints for a row value.
QString reportCellText(const QVariant& value);

class ReportLayout {
public:
    // `page` gives paper, orientation and margins (the template's own unless
    // the user chose others in the page setup).
    ReportLayout(ReportDocument document, const QPageLayout& page);

    const QPageLayout& pageLayout() const { return page_; }
    const ReportDocument& document() const { return document_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const ReportPage& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    // Where a header cell lies, in mm from the header's top-left corner.
    QRectF headerCellRect(const TemplateHeaderCell& cell) const;
    // Left edges of the columns in mm from the left margin, plus the right edge.
    const std::vector<double>& columnEdges() const { return columnEdges_; }

    // Paints page `index` with the paper's top-left corner at the painter's
    // origin; the page background is left to the caller.
    void paintPage(QPainter& painter, int index) const;

private:
    void computeColumns();
    void paginate();

    ReportDocument document_;
    QPageLayout page_;
    std::vector<double> columnEdges_;
    std::vector<ReportPage> pages_;
};

} // namespace casemoor
