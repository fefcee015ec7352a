/*
 * Shows a Workbook as a reader sees it after saving. cellsOf saves to a temporary folder and reads
 * the file back. saveWithRowsBelow saves, reopens the package and splices raw row XML into the
 * first worksheet part, then rewrites the file. noteRows and styledEmptyRows build that row XML
 * for consecutive row numbers.
 */
#include "testing/saved_cells.h"

#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_package.h"
#include "spreadsheet/workbook_reader.h"
#include "spreadsheet/xlsx_package.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace casemoor::testing {

WorkbookCells cellsOf(const Workbook& book)
{
    // The folder and its file are removed when dir leaves scope, so the read has to finish inside
    // this function.
    const QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("book.xlsx"));
    book.saveAs(path);
    return readWorkbook(path);
}

void saveWithRowsBelow(const Workbook& book, const std::string& rowsXml, const QString& path)
{
    book.saveAs(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("cannot read ") + path);
    const std::string bytes = file.readAll().toStdString();
    file.close();
    WorkbookPackage parts = XlsxPackage(bytes).allParts();
    // Only sheet1.xml changes. The rows go just before its closing sheetData tag, so they follow
    // the last row the workbook wrote.
    for (auto& [name, data] : parts)
        if (name == "xl/worksheets/sheet1.xml")
            data.insert(data.rfind("</sheetData>"), rowsXml);
    writeWorkbookPackage(path, parts);
}

std::string noteRows(int first, int count)
{
    std::string rows;
    for (int r = first; r < first + count; ++r) {
        const std::string n = std::to_string(r);
        // noteRows(3, 2) gives rows 3 and 4, each with inline-string cells A to E whose text
        // carries its own row number and column letter.
        rows += "<row r=\"" + n + "\" spans=\"1:5\">";
        for (const char* column : {"A", "B", "C", "D", "E"})
            rows += "<c r=\"" + std::string(column) + n + "\" t=\"inlineStr\"><is><t>备注" + n + column +
                    "：情况说明</t></is></c>";
        rows += "</row>";
    }
    return rows;
}

std::string styledEmptyRows(int first, int count)
{
    std::string rows;
    for (int r = first; r < first + count; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\" s=\"1\" customFormat=\"1\" ht=\"15\" customHeight=\"1\"/>";
    return rows;
}

} // namespace casemoor::testing
