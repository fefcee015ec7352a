#pragma once
// Spreadsheet files read and written directly, no spreadsheet application:
// worksheet 1 of an Office Open XML workbook (.xlsx), cells set as text,
// integer or decimal and read back as text. Legacy .xls files are read only.
//
// A new workbook is made from a template by opening the template, setting
// cells and saving under another name; the template file is never written.
// Everything else in the package (styles, other sheets) is kept as it was.
#include <QString>
#include <memory>
#include <stdexcept>

namespace casemoor {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class Workbook {
public:
    // An empty .xlsx workbook of one worksheet (for generating templates).
    static Workbook blank();
    // Reads an .xlsx or .xls file, told apart by its content. Throws
    // WorkbookError when the file is missing or not a readable workbook.
    static Workbook open(const QString& path);

    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    // Row and column count from 1, as the cells of worksheet 1.
    void setText(int row, int column, const QString& text);
    void setInteger(int row, int column, qint64 value);
    void setDecimal(int row, int column, double value);
    // Gives row `to` the styles of row `from`'s cells and its height; values
    // already in `to` stay (rows written below a template's last styled row).
    void copyRowStyle(int from, int to);
    // The cell's value as text; empty for an empty or missing cell.
    QString text(int row, int column) const;

    // Writes an .xlsx file, replacing a file of that name. Throws
    // WorkbookError when the file cannot be written or the workbook was read
    // from an .xls file.
    void saveAs(const QString& path) const;

    struct Impl;

private:
    explicit Workbook(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

// "A", "Z", "AA", ... for column 1, 26, 27, ...
QString workbookColumnName(int column);
// A cell as a spreadsheet names it: "AX57".
QString workbookCellName(int row, int column);

} // namespace casemoor
