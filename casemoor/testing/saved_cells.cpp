#include "testing/saved_cells.h"

#include "spreadsheet/workbook_reader.h"

#include <QDir>
#include <QTemporaryDir>

namespace casemoor::testing {

WorkbookCells cellsOf(const Workbook& book)
{
    const QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("book.xlsx"));
    book.saveAs(path);
    return readWorkbook(path);
}

} // namespace casemoor::testing
