#include "exchange/import_run.h"

#include "database/database_error.h"
#include "spreadsheet/workbook.h"
#include "upward/number_cells.h"
#include "widgets/change_notice.h"
#include "widgets/dialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

namespace {

const QString kInformationCaption = u"信息！"_s;

Q_LOGGING_CATEGORY(importLog, "casemoor.import")

// The failure message with the reason under it, in the user's words.
ImportProblem failedBecause(const QString& reason)
{
    return ImportProblem{u"导入失败！\n"_s + reason};
}

struct WaitPointer {
    WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

std::optional<ImportProblem> importOrFailure(const std::function<std::optional<ImportProblem>()>& import)
{
    WaitPointer wait;
    try {
        return import();
    } catch (const WorkbookError& e) {
        // What is wrong with the file, under the failure message.
        return failedBecause(QString::fromUtf8(e.what()));
    } catch (const reports::CellConversionError& e) {
        return failedBecause(QString::fromUtf8(e.what()));
    } catch (const DatabaseBusyError&) {
        return ImportProblem{kDatabaseBusyMessage};
    } catch (const DatabaseFullError&) {
        return failedBecause(kDatabaseFullMessage);
    } catch (const std::exception& e) {
        // Nothing was stored: the store step runs in one transaction. The
        // driver's own words are for the log, not the box.
        qCWarning(importLog, "import failed: %s", e.what());
        return ImportProblem{u"导入失败！"_s};
    }
}

} // namespace

ImportEnd runImport(const std::function<std::optional<ImportProblem>()>& import)
{
    if (const auto problem = importOrFailure(import)) {
        if (problem->shown == ImportProblem::Shown::RuleMessage)
            dialogs::showMessage(problem->text);
        else
            dialogs::information(problem->text, kInformationCaption);
        return ImportEnd::Failed;
    }
    dialogs::information(u"导入成功！"_s, u"完成！"_s);
    announceChange();
    return ImportEnd::Succeeded;
}

} // namespace casemoor::exchange
