#pragma once
// The design of a printed report: page, text bands, the ruled column header
// and the detail line. Templates are files in a text format of our own
// (report_template_text.h); the layout (report_layout.h) turns a design,
// its variables and the data rows into pages.
//
// Texts may refer to report variables as [name]; they are replaced by the
// variable's value as given, never evaluated ("[[" prints one "[").
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace casemoor {

enum class TextAlign { Left, Center, Right };

// One line of a text band: its texts share the printable width equally.
struct TemplateTextLine {
    double height = 6;    // mm
    double fontSize = 10; // pt
    bool bold = false;
    TextAlign align = TextAlign::Center;
    QStringList texts;

    bool operator==(const TemplateTextLine&) const = default;
};

// One column of the table: the row field its detail cells print.
struct TemplateColumn {
    QString field;
    double width = 10; // mm, scaled to fit the printable width
    TextAlign align = TextAlign::Center;

    bool operator==(const TemplateColumn&) const = default;
};

// One ruled cell of the column header, on the grid of header levels (rows)
// and table columns, both counted from 0.
struct TemplateHeaderCell {
    int row = 0;
    int rowSpan = 1;
    int column = 0;
    int columnSpan = 1;
    QString text;

    bool operator==(const TemplateHeaderCell&) const = default;
};

struct ReportTemplate {
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm: left, top, right, bottom
    QString fontFamily;

    std::vector<TemplateTextLine> title;    // first page, at the top
    std::vector<TemplateTextLine> header;   // first page, under the title
    std::vector<double> headerLevelHeights; // mm, one per header level
    double headerFontSize = 8;
    std::vector<TemplateColumn> columns;
    std::vector<TemplateHeaderCell> headerCells;
    double detailHeight = 6; // mm
    double detailFontSize = 9;
    std::vector<TemplateTextLine> footer;     // once, after the last detail line
    std::vector<TemplateTextLine> pageFooter; // at the bottom of every page

    bool operator==(const ReportTemplate&) const = default;

    double headerHeight() const;
    QPageLayout pageLayout() const;
};

} // namespace casemoor
