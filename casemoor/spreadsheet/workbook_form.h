#pragma once
// A new one-sheet workbook laid out as a printed form, for generating
// templates: styled cells, merged ranges, column widths, row heights, hidden
// columns and rows, frozen panes and print setup (paper, fit to pages, rows
// repeated on every page, print area). Workbook::open reads the file and
// keeps all of it when cells are written and the workbook saved.
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace casemoor {

enum class CellAlign { General, Left, Center, Right };

struct CellStyle {
    double fontSize = 10; // points
    bool bold = false;
    bool border = false; // thin lines on all four sides
    CellAlign align = CellAlign::General;
    bool stacked = false; // one character under the other
    bool wrap = false;
    bool shrink = false;      // a text wider than the cell is shown smaller
    bool twoDecimals = false; // number format 0.00

    auto operator<=>(const CellStyle&) const = default;
};

struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;
};

class WorkbookForm {
public:
    explicit WorkbookForm(QString sheetName);

    // Rows and columns count from 1. A cell set twice keeps the last value.
    void setText(int row, int column, const QString& text, const CellStyle& style);
    void setInteger(int row, int column, qint64 value, const CellStyle& style);
    // A text formula with the text it gives in the template, which readers
    // see until a spreadsheet application recalculates it.
    void setTextFormula(int row, int column, const QString& formula, const QString& shown, const CellStyle& style);
    // Gives the cell a style, keeping its value (or leaving it empty).
    void setStyle(int row, int column, const CellStyle& style);
    // Merges the range; every cell of it takes the style of its first cell.
    void merge(const CellRange& range);

    void setColumnWidth(int column, double characters);
    void hideColumn(int column);
    void setRowHeight(int row, double points);
    void hideRow(int row);
    // Rows above `row` and columns left of `column` stay in view.
    void freezeAt(int row, int column);

    // A3 landscape, one page wide; `pagesHigh` 0 lets rows run on.
    void setPrintFit(int pagesHigh);
    void setPrintTitleRows(int firstRow, int lastRow);
    void setPrintArea(const CellRange& range);

    // Writes the .xlsx file. Throws WorkbookError when it cannot be written.
    void saveAs(const QString& path) const;

private:
    struct Cell {
        enum class Kind { Empty, Text, Integer, Formula } kind = Kind::Empty;
        QString text; // text, decimal digits, or the formula's shown text
        QString formula;
        CellStyle style;
    };
    Cell& cell(int row, int column);
    std::string sheetXml(const std::vector<CellStyle>& styles) const;
    std::string workbookXml() const;

    QString sheetName_;
    std::map<std::pair<int, int>, Cell> cells_;
    std::vector<CellRange> merges_;
    std::map<int, double> columnWidths_;
    std::set<int> hiddenColumns_;
    std::map<int, double> rowHeights_;
    std::set<int> hiddenRows_;
    std::optional<std::pair<int, int>> frozenAt_;
    std::optional<int> pagesHigh_;
    std::optional<std::pair<int, int>> titleRows_;
    std::optional<CellRange> printArea_;
};

} // namespace casemoor
