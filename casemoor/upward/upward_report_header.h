#pragma once
// The sender's particulars in an upward-report workbook: worksheet 1, one
// text per row of the header block (upward_report_layout.h). The export and the output
// windows write them; the import reads them back from a subordinate's
// workbook, and the hand-filled-template window types them. No text is
// trimmed.
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_cells.h"
#include "upward/upward_report_layout.h"

#include <QString>
#include <QVariant>
#include <array>

namespace casemoor::reports {

struct UpwardReportHeader {
    QString title; // year + "年" + agency name + the kind's title
    QString tier;  // "国务院" or "非国务院"
    QString province;
    QString city;
    QString county;
    QString units;
    QString username; // the key of the sender
    QString usertype;
    QString head;   // `expand`
    QString filler; // `expand1`
    QString phone;
    QString fillDate; // "2011-1-7"
    QString year;
    QString kindText; // "行政复议" / "行政应诉"
    // Last row: AgencyCode as stored (NULL writes an empty cell), its text when
    // read from a workbook, an integer when typed in the hand-filled window.
    QVariant code;

    // Every row of the block as the text written.
    std::array<QString, kHeaderRowCount> rows() const;
};

void writeUpwardReportHeader(Workbook& book, const UpwardReportHeader& header);
UpwardReportHeader readUpwardReportHeader(const WorkbookCells& book);

} // namespace casemoor::reports
