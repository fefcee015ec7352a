#pragma once
// The designs of the report templates data/1.rmf ... data/5.rmf, built from
// the report kinds' column tables and header layout, so the printed column
// headers never list the columns a second time. tools/make-report-templates
// writes them into casemoor/data; a test keeps the files in step.
//
// Reports (templates of ReportKind::reportTemplate and mainWindowTemplate)
// print one line per category row; analyses (analysisTemplate) one line per
// agency row of one category. Both carry the title with the year, the period
// line from nian1/yue1/nian2/yue2 and the ruled header; reports also name
// the reporting agency (tbdw) and end with the footer of head, filler,
// telephone and date (dwfzr, tbr, dh, tbsj).
#include "model/report_kind.h"
#include "printing/report_grid.h"
#include "printing/report_template.h"

#include <QString>
#include <optional>

namespace casemoor::reports {

inline constexpr int kReportTemplateCount = 5;

// The kind's title as an analysis prints it: "…统计分析表".
QString analysisReportTitle(const ReportKind& kind);

// nullopt for a number that names no template.
std::optional<ReportTemplate> reportTemplateDesign(int number);
// "N.rmf": the file name in the program's data folder.
QString reportTemplateFileName(int number);
// The file's text: a note that it is generated, then the design.
QString reportTemplateFileText(int number);
// Where the program loads it: the program folder's data/N.rmf.
QString reportTemplatePath(int number);

// The period variables: nian1 and nian2 the year, yue1 "1", yue2 "12".
void setReportPeriod(GridReport& report, const QString& year);
// The reporting agency's full name: tbdw.
void setReportAgency(GridReport& report, const QString& agency);
// The reporting agency's variables: dwfzr head, tbr filler, dh telephone,
// tbsj date of filling in.
void setReportSigners(GridReport& report, const QString& head, const QString& filler, const QString& phone,
                      const QString& date);

} // namespace casemoor::reports
