#pragma once
// The upward-report export: the year's SummaryRow rows of a kind written into
// an UpwardReportWorkbook with the own agency as sender, saved into the
// folder "上报数据" as year + "年" + agency + title + ".xlsx", replacing an
// earlier file of that name.

#include "model/report_kind.h"

#include <QDate>
#include <QString>
#include <optional>

namespace casemoor::exchange {

// "上报数据" in the program's folder; shipped with the program, never created.
QString upwardReportFolder();

// The saved file's path; nullopt when the template cannot be made into a
// workbook (nothing written). Throws WorkbookError when the file cannot be
// saved (folder missing, file locked) and ReportDataError when the year is
// not a year, the agency name cannot be part of a file name or a stored
// value is no number.
std::optional<QString> exportUpwardReport(const reports::ReportKind& kind, const QString& year, const QString& folder,
                                          const QDate& today);

} // namespace casemoor::exchange
