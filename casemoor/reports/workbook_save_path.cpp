/*
 * Asks the user for a workbook path and saves report workbooks there. saveReportWorkbookAs chains
 * askWorkbookPath, the file-name length check, Workbook::saveAs and confirmSaved. It stops quietly
 * on cancel and shows an error dialog for a name that is too long.
 */
#include "reports/workbook_save_path.h"

#include "spreadsheet/workbook.h"
#include "widgets/dialogs.h"
#include "widgets/save_folder.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

QString proposedWorkbookPath(const QString& fileName)
{
    return proposedSavePath(fileName);
}

std::optional<QString> askWorkbookPath(const QString& caption, const QString& proposedPath)
{
    const auto chosen = dialogs::saveFileName(caption, proposedPath, u"Excel 工作簿 (*.xlsx)"_s);
    if (!chosen)
        return std::nullopt;
    QString path = *chosen;
    // The suffix is compared without case, so "a.XLSX" is kept while "a" becomes "a.xlsx" and
    // "a.xls" becomes "a.xls.xlsx".
    if (QFileInfo(path).suffix().compare(u"xlsx"_s, Qt::CaseInsensitive) != 0)
        path += u".xlsx"_s;
    return path;
}

void saveReportWorkbookAs(const Workbook& book, const QString& proposedPath)
{
    const auto path = askWorkbookPath(u"另存报表文件"_s, proposedPath);
    if (!path)
        return;
    if (const auto tooLong = fileNameTooLong(*path)) {
        dialogs::error(*tooLong);
        return;
    }
    book.saveAs(*path);
    confirmSaved(*path);
}

} // namespace casemoor::reports
