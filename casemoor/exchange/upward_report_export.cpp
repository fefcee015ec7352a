#include "exchange/upward_report_export.h"

#include "base/program_folder.h"
#include "reports/agency_record_store.h"
#include "reports/finished_report_rows.h"
#include "reports/report_data_error.h"
#include "reports/report_rows.h"
#include "reports/report_year.h"
#include "reports/upward_report_workbook.h"
#include "spreadsheet/workbook.h"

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
// message. A long name is never refused: the file name cuts it.
QString unusableNameMessage()
{
    return u"机关名称或年度含有不能用于文件名的字符（斜杠、控制字符或文字方向控制符），无法保存上报文件！"_s;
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
