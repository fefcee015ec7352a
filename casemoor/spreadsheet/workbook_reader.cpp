/*
 * Reads a workbook's bytes and chooses a reader by their leading bytes.
 */
#include "spreadsheet/workbook_reader.h"

#include "spreadsheet/foreign_formats.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_file.h"
#include "spreadsheet/xls_reader.h"
#include "spreadsheet/xlsx_reader.h"

namespace casemoor {

WorkbookCells readWorkbookBytes(const std::string& bytes)
{
    // A zip archive starts with "PK", so it is handed to the .xlsx reader.
    if (bytes.starts_with("PK"))
        return readXlsxCells(bytes);
    if (bytes.starts_with("\xD0\xCF\x11\xE0"))
        return readXlsCells(bytes);
    // Any other content is refused, with textFileRefusal's message when it gives one, or else a
    // fixed message.
    throw WorkbookError(textFileRefusal(bytes).value_or(QStringLiteral("文件不是 Excel 工作簿")));
}

WorkbookCells readWorkbook(const QString& path)
{
    return readWorkbookBytes(readWorkbookFile(path));
}

} // namespace casemoor
