#include "exchange/subordinate_import.h"

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

ImportReading readSubordinateWorkbook(const Workbook& book)
{
    ParsedImport import;
    import.header = readWorkbookHeader(book);
    if (!hasRequiredRows(import.header))
        return ImportProblem{u"导入数据报表格式错误请检查后导入！"_s};
    const auto kind = reports::reportKindByLongText(import.header.kindText);
    if (!kind)
        return ImportProblem{u"导入不是数据报表请检查后导入！"_s};
    import.kind = &reports::reportKind(*kind);
    return readRowsInto(std::move(import), book);
}

std::optional<ImportProblem> importSubordinateWorkbook(const QString& path)
{
    return storeReading(readSubordinateWorkbook(Workbook::open(path)));
}

}  // namespace casemoor::exchange
