/*
 * Reads a subordinate's workbook in a fixed order: header, header checks, kind, category checks,
 * then rows. The first problem found ends the reading, and only a complete reading reaches
 * storeReading.
 */
#include "exchange/subordinate_import.h"

#include "exchange/import_header.h"
#include "spreadsheet/workbook_reader.h"
#include "upward/upward_report_rows.h"
#include "upward/upward_report_texts.h"

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

ImportReading readSubordinateWorkbook(const WorkbookCells& book)
{
    ParsedImport import;
    import.header = reports::readUpwardReportHeader(book);
    const ImportProblem formatError{u"导入数据报表格式错误请检查后导入！"_s};
    // A missing required text and an oversized header text give the same format message.
    if (!hasRequiredRows(import.header) || !reports::headerTextsFit(book))
        return formatError;
    if (const auto cell = reports::headerCellWithControlCharacter(book))
        return ImportProblem{u"单元格 %1 含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），"
                             u"请用电子表格程序删除后再导入！"_s.arg(*cell)};
    // An unknown kind text means the file is not a data report.
    const auto kind = reports::reportKindByLongText(import.header.kindText);
    if (!kind)
        return ImportProblem{u"导入不是数据报表请检查后导入！"_s};
    import.kind = &reports::reportKind(*kind);
    if (!reports::categoryTextsFit(*import.kind, book))
        return formatError;
    // A category-row problem is shown in an information box with its message as given.
    if (auto problem = reports::categoryRowsProblem(*import.kind, book))
        return ImportProblem{std::move(*problem)};
    return readRowsInto(std::move(import), book);
}

std::optional<ImportProblem> importSubordinateWorkbook(const QString& path)
{
    return storeReading(readSubordinateWorkbook(readWorkbook(path)));
}

} // namespace casemoor::exchange
