#pragma once
// The UpwardReportWorkbook: worksheet 1 of a workbook made from the kind's
// template, with the sender's particulars in the header block (the
// UpwardReportHeader), the report period and one row per category at the
// kind's workbook row, non-zero values only (upward_report_layout.h). The output windows write
// it for the user to save; the export saves it for sending upward.
#include "base/file_name_check.h"
#include "model/agency_columns.h"
#include "model/entry_agency_kind.h"
#include "model/report_kind.h"
#include "printing/report_layout.h"
#include "spreadsheet/workbook.h"
#include "upward/upward_report_header.h"

#include <QDate>
#include <QString>
#include <optional>

namespace casemoor::reports {

// The output windows' header: the own agency's `userright` row (EntryAgencyKind
// Own) or a subordinate's `lowers` row, which is always "非国务院". Row 12
// names the agency by `agencyText` for reconsideration, by the record's
// `username` for litigation.
UpwardReportHeader outputWindowHeader(const ReportKind& kind, EntryAgencyKind entryKind, const QString& year,
                                      const QString& agencyText, const AgencyRecord& record, const QDate& today);
// The export's header: the own agency's first `userright` row.
UpwardReportHeader exportHeader(const ReportKind& kind, const QString& year, const AgencyRecord& own,
                                const QDate& today);

// The period cell: year + "年 1月 至 " + year + "年 12月".
QString reportPeriodText(const QString& year);

// The kind's template as a new workbook. Throws WorkbookError when the
// template is missing or unreadable ("请先安装Excel!" for the user).
Workbook newUpwardReportWorkbook(const ReportKind& kind);

// Header block, period and data rows. A row whose trimmed `tcomtype` is not
// in CategoryList is skipped; zero and empty values leave their cells alone.
// A stored value that is not a number throws ReportDataError.
void writeUpwardReport(Workbook& book, const ReportKind& kind, const UpwardReportHeader& header,
                       const ReportRows& rows);

// year + "年" + agency + title + ".xlsx", whether or not it can be a file
// name; fileNameProblem() tells why not. The agency loses the characters its
// header cells lose (stored_text_cell.h), so file and header agree, and is
// cut at its end where the whole would pass 255 bytes (fittedFileName).
QString upwardReportFileNameText(const ReportKind& kind, const QString& year, const QString& agency);
// That name; nullopt when the texts cannot make one file name
// (file_name_check.h: separators, control or direction characters).
std::optional<QString> upwardReportFileName(const ReportKind& kind, const QString& year, const QString& agency);
// What a save dialog proposes for that report: that name, or the kind's title
// + ".xlsx" when the texts cannot make one.
QString proposedReportFileName(const ReportKind& kind, const QString& year, const QString& agency);

} // namespace casemoor::reports
