#pragma once
// The sender's particulars in an upward-report workbook: worksheet 1, column
// 53, one text per row from row 12 to row 26. The export and the output
// windows write them; the import reads them back from a subordinate's
// workbook, and the hand-filled-template window types them. No text is
// trimmed.
#include "reports/upward_report_layout.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <QVariant>
#include <array>

namespace casemoor::reports {

struct UpwardReportHeader {
    QString title;    // row 12: year + "年" + agency name + the kind's title
    QString tier;     // row 13: "国务院" or "非国务院"
    QString province; // row 14
    QString city;     // row 15
    QString county;   // row 16
    QString units;    // row 17
    QString username; // row 18, the key of the sender
    QString usertype; // row 19
    QString head;     // row 20, `expand`
    QString filler;   // row 21, `expand1`
    QString phone;    // row 22
    QString fillDate; // row 23, "2011-1-7"
    QString year;     // row 24
    QString kindText; // row 25: "行政复议" / "行政应诉"
    // Row 26: AgencyCode as stored (NULL writes an empty cell), its text when
    // read from a workbook, an integer when typed in the hand-filled window.
    QVariant code;

    // Every row as the text written, rows 12 to 26.
    std::array<QString, kHeaderRowCount> rows() const;
};

void writeUpwardReportHeader(Workbook& book, const UpwardReportHeader& header);
UpwardReportHeader readUpwardReportHeader(const WorkbookCells& book);

} // namespace casemoor::reports
