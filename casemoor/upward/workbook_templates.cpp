/*
 * Builds a report kind's report or analysis template in memory as a WorkbookForm. It lays out the
 * title and period rows, the ruled column header from headerLayout, the value-column number row
 * and styled data rows, then sets column widths, the freeze and print settings. Header row heights
 * are estimated from caption lengths. workbookTemplate is the entry point, and it builds the
 * Styles set once for every helper.
 */
#include "upward/workbook_templates.h"

#include "base/program_folder.h"
#include "model/category_list.h"
#include "model/report_header.h"
#include "upward/upward_report_layout.h"
#include "upward/upward_report_workbook.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace casemoor::reports {

namespace {

// Widths in characters; a count column shows four digits with room to spare.
constexpr double kReportNameWidth = 16;
constexpr double kAnalysisNameWidth = 32;
constexpr double kSequenceWidth = 5;
constexpr double kSheetCountWidth = 6;
constexpr double kSheetAmountWidth = 13;
// Turns a width in characters into points for the caption wrap estimate: a 13-wide amount column
// gives 13 × 5.6 = 72.8 points.
constexpr double kPointsPerCharacterWidth = 5.6;

// Header captions: 9 pt, each character or line of characters 13.5 pt high.
constexpr double kCaptionSize = 9;
// Height of one stacked character or one wrapped line; kCaptionPadding is added once per cell.
constexpr double kCaptionAdvance = 13.5;
constexpr double kCaptionPadding = 6;
constexpr double kTitleHeight = 32;
constexpr double kPeriodHeight = 20;
constexpr double kNumberRowHeight = 14;
constexpr double kDataRowHeight = 15;

// One style per cell role, built once in workbookTemplate and passed by reference to each helper.
struct Styles {
    // Year, agency and title: a long agency name shrinks the title to the form's width.
    CellStyle title{.fontSize = 16, .bold = true, .align = CellAlign::Center, .shrink = true};
    CellStyle period{.align = CellAlign::Center};
    CellStyle caption{.fontSize = kCaptionSize, .border = true, .align = CellAlign::Center, .wrap = true};
    CellStyle stacked{.fontSize = kCaptionSize, .border = true, .align = CellAlign::Center, .stacked = true};
    CellStyle number{.fontSize = kCaptionSize, .border = true, .align = CellAlign::Center};
    CellStyle name{.border = true, .align = CellAlign::Left};
    CellStyle count{.border = true, .align = CellAlign::Center};
    CellStyle amount{.border = true, .align = CellAlign::Right, .twoDecimals = true};
};

double columnWidth(const ValueColumn& column)
{
    return column.isCount() ? kSheetCountWidth : kSheetAmountWidth;
}

int lastColumn(const ReportKind& kind)
{
    // The rightmost column that the title and period merges reach; kind.columns must not be empty,
    // since back() is taken.
    return workbookColumn(kind.columns.back());
}

int headerTop(const ReportKind& kind)
{
    // The header block ends directly above the number row and is headerLayout(kind).rows rows
    // tall.
    return workbookNumberRow(kind) - headerLayout(kind).rows;
}

// Height a header cell needs: a single column stacks its caption, a group
// wraps it over the width of its columns.
double neededHeight(const ReportKind& kind, const HeaderCell& cell)
{
    const auto characters = static_cast<double>(cell.text.size());
    if (cell.leaf)
        return characters * kCaptionAdvance + kCaptionPadding;
    double width = 0;
    for (int i = cell.firstColumn; i < cell.firstColumn + cell.columnSpan; ++i)
        width += columnWidth(kind.columns[static_cast<std::size_t>(i)]) * kPointsPerCharacterWidth;
    // Characters per line are the group's width less padding, at one 9-point character each, and
    // never fewer than one. For two count columns: 2 × 6 × 5.6 = 67.2, (67.2 − 6) / 9 = 6.8, so 6
    // per line; a 10-character caption takes 2 lines, 2 × 13.5 + 6 = 33 points.
    const double perLine = std::max(1.0, std::floor((width - kCaptionPadding) / kCaptionSize));
    return std::ceil(characters / perLine) * kCaptionAdvance + kCaptionPadding;
}

// Group rows take what their captions need; the bottom row makes up what
// the single-column captions reaching it still lack.
std::vector<double> headerRowHeights(const ReportKind& kind, const HeaderLayout& header)
{
    // Every row starts at one line's height, 13.5 + 6 = 19.5 points.
    std::vector<double> heights(static_cast<std::size_t>(header.rows), kCaptionAdvance + kCaptionPadding);
    for (const HeaderCell& cell : header.cells)
        if (cell.rowSpan == 1 && cell.row < header.rows - 1)
            heights[static_cast<std::size_t>(cell.row)] =
                std::max(heights[static_cast<std::size_t>(cell.row)], neededHeight(kind, cell));
    double& bottom = heights.back();
    for (const HeaderCell& cell : header.cells) {
        double above = 0;
        // Height already supplied by the rows from the cell's top down to, but not including, the
        // bottom row.
        for (int r = cell.row; r < header.rows - 1; ++r)
            above += heights[static_cast<std::size_t>(r)];
        // Each cell's shortfall is measured as if it reached the bottom row. A cell the rows above
        // already cover gives zero or less and leaves the bottom row unchanged.
        bottom = std::max(bottom, neededHeight(kind, cell) - above);
    }
    return heights;
}

void addHeader(WorkbookForm& form, const ReportKind& kind, WorkbookTemplateRole role, const Styles& s)
{
    const HeaderLayout header = headerLayout(kind);
    const int top = headerTop(kind);
    const int bottom = workbookNumberRow(kind) - 1;
    const bool report = role == WorkbookTemplateRole::Report;
    // The category caption spans both the category and spare columns over every header row; an
    // analysis labels it 机关.
    form.setText(top, kCategoryColumn, report ? QStringLiteral("行政管理类别") : QStringLiteral("机关"), s.caption);
    form.merge({top, kCategoryColumn, bottom, kSpareColumn});
    if (report)
        form.setText(top, kSequenceColumn, QStringLiteral("序号"), s.caption);
    else
        form.setStyle(top, kSequenceColumn, s.caption);
    form.merge({top, kSequenceColumn, bottom, kSequenceColumn});
    for (const HeaderCell& cell : header.cells) {
        const int row = top + cell.row;
        // A header cell's firstColumn indexes kind.columns; its merge assumes the spanned value
        // columns sit side by side in the sheet.
        const int column = workbookColumn(kind.columns[static_cast<std::size_t>(cell.firstColumn)]);
        form.setText(row, column, cell.text, cell.leaf ? s.stacked : s.caption);
        form.merge({row, column, row + cell.rowSpan - 1, column + cell.columnSpan - 1});
    }
    const auto heights = headerRowHeights(kind, header);
    for (int r = 0; r < header.rows; ++r)
        form.setRowHeight(top + r, heights[static_cast<std::size_t>(r)]);
}

void addDataRow(WorkbookForm& form, const ReportKind& kind, int row, const Styles& s)
{
    form.setStyle(row, kCategoryColumn, s.name);
    form.setStyle(row, kSpareColumn, s.name);
    form.setStyle(row, kSequenceColumn, s.number);
    for (const ValueColumn& column : kind.columns)
        form.setStyle(row, workbookColumn(column), column.isCount() ? s.count : s.amount);
    form.setRowHeight(row, kDataRowHeight);
}

QString sheetName(const ReportKind& kind, WorkbookTemplateRole role)
{
    return role == WorkbookTemplateRole::Report ? kind.longText : kind.longText + QStringLiteral("分析");
}

} // namespace

QString workbookTemplateFileName(const ReportKind& kind, WorkbookTemplateRole role)
{
    return role == WorkbookTemplateRole::Report ? kind.workbookTemplate : kind.analysisWorkbookTemplate;
}

QString workbookTemplatePath(const ReportKind& kind, WorkbookTemplateRole role)
{
    // Resolved against the program folder rather than the working directory, under its data/
    // subfolder.
    return QDir(programFolder()).filePath(QStringLiteral("data/") + workbookTemplateFileName(kind, role));
}

WorkbookForm workbookTemplate(const ReportKind& kind, WorkbookTemplateRole role)
{
    const Styles s;
    const bool report = role == WorkbookTemplateRole::Report;
    const int last = lastColumn(kind);
    const int numberRow = workbookNumberRow(kind);
    WorkbookForm form(sheetName(kind, role));

    if (report) {
        // Once a writer has filled the header block, the title names year and agency.
        const QString titleCell = workbookColumnName(kHeaderColumn) + QString::number(kHeaderFirstRow);
        form.setTextFormula(kTitleRow, kTitleColumn, QStringLiteral("IF(%1=\"\",\"%2\",%1)").arg(titleCell, kind.title),
                            kind.title, s.title);
    } else {
        form.setText(kTitleRow, kTitleColumn, kind.title + QStringLiteral("（数据分析）"), s.title);
    }
    form.merge({kTitleRow, kTitleColumn, kTitleRow, last});
    form.setRowHeight(kTitleRow, kTitleHeight);
    form.setStyle(kPeriodRow, kPeriodColumn, s.period);
    form.merge({kPeriodRow, kPeriodColumn, kPeriodRow, last});
    form.setRowHeight(kPeriodRow, kPeriodHeight);
    // Rows between the period row and the header block are hidden; there are none when the header
    // starts right after the period row.
    for (int row = kPeriodRow + 1; row < headerTop(kind); ++row)
        form.hideRow(row);

    addHeader(form, kind, role, s);
    form.setStyle(numberRow, kCategoryColumn, s.number);
    form.setStyle(numberRow, kSpareColumn, s.number);
    form.setStyle(numberRow, kSequenceColumn, s.number);
    for (const ValueColumn& column : kind.columns)
        form.setInteger(numberRow, workbookColumn(column), column.number, s.number);
    form.setRowHeight(numberRow, kNumberRowHeight);

    // An analysis workbook's writer styles its further rows like the first.
    const int dataRows = report ? kDataRowCount : 1;
    for (int i = 1; i <= dataRows; ++i)
        addDataRow(form, kind, workbookRow(kind, i), s);
    if (report)
        for (int i = 1; i <= kDataRowCount; ++i) {
            // Name and sequence number both come from i, so row i always pairs categoryName(i)
            // with sequence i.
            form.setText(workbookRow(kind, i), kCategoryColumn, categoryName(i), s.name);
            form.setInteger(workbookRow(kind, i), kSequenceColumn, i, s.number);
        }

    form.setColumnWidth(kCategoryColumn, report ? kReportNameWidth : kAnalysisNameWidth);
    // The spare column is hidden in both roles, while the category caption and data-row styles
    // still cover it.
    form.hideColumn(kSpareColumn);
    form.setColumnWidth(kSequenceColumn, kSequenceWidth);
    if (!report)
        form.hideColumn(kSequenceColumn);
    for (const ValueColumn& column : kind.columns)
        form.setColumnWidth(workbookColumn(column), columnWidth(column));
    form.hideColumn(kHeaderColumn);

    // Freezing below the number row and right of the sequence column keeps the header and the
    // category names in view while scrolling.
    form.freezeAt(numberRow + 1, kSequenceColumn + 1);
    form.setPrintTitleRows(headerTop(kind), numberRow);
    // A report's 45 rows fit one sheet; an analysis runs on as long as it is.
    form.setPrintFit(report ? 1 : 0);
    // Only the report gets a print area, from the title row to the last data row and the last
    // value column.
    if (report)
        form.setPrintArea({kTitleRow, kTitleColumn, workbookRow(kind, kDataRowCount), last});
    return form;
}

} // namespace casemoor::reports
