#include "exchange/upward_report_export.h"

#include "base/program_folder.h"
#include "model/agency_record_store.h"
#include "model/finished_report_rows.h"
#include "model/report_data_error.h"
#include "model/report_rows.h"
#include "model/report_year.h"
#include "spreadsheet/workbook.h"
#include "upward/upward_report_workbook.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

using namespace casemoor::reports;

QString upwardReportFolder()
{
    return QDir(programFolder()).filePath(u"上报数据"_s);
}

namespace {

// The name is not echoed: control or direction characters would garble the
// message. The file name drops those and cuts a long name, so a slash is all
// that is left to refuse; the year was checked before.
QString unusableNameMessage()
{
    return u"机关名称含有斜杠（/ 或 \\），不能用于文件名，无法保存上报文件！"_s;
}

} // namespace

std::optional<QString> exportUpwardReport(const ReportKind& kind, const QString& year, const QString& folder,
                                          const QDate& today)
{
    requireReportYear(year);
    std::optional<Workbook> book;
    try {
        book.emplace(newUpwardReportWorkbook(kind));
    } catch (const WorkbookError&) {
        return std::nullopt;
    }
    const auto agencies = agencyRecords(EntryAgencyKind::Own);
    const AgencyRecord sender = agencies.empty() ? AgencyRecord{} : agencies.front().record;
    const QString name = upwardReportFileNameText(kind, year, sender.username);
    if (fileNameProblem(name) != FileNameProblem::None)
        throw ReportDataError(unusableNameMessage());
    writeUpwardReport(*book, kind, exportHeader(kind, year, sender, today),
                      finishedReportRows(kind, year, kSummaryAgency.toString()));
    const QString path = QDir(folder).filePath(name);
    // The save replaces an earlier file only once the new one is complete.
    book->saveAs(path);
    return path;
}

} // namespace casemoor::exchange
