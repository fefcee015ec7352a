#pragma once
// The fifteen particulars an import works with: the sender's header block of
// an upward-report workbook, or what the hand-filled-template window typed.
// No text is trimmed.
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <QVariant>

namespace casemoor::exchange {

struct ImportHeader {
    QString title;    // row 12
    QString tier;     // row 13
    QString province; // row 14
    QString city;     // row 15
    QString county;   // row 16
    QString units;    // row 17
    QString username; // row 18, the key of the sender
    QString usertype; // row 19
    QString head;     // row 20
    QString filler;   // row 21
    QString phone;    // row 22
    QString fillDate; // row 23
    QString year;     // row 24
    QString kindText; // row 25
    QVariant code;    // row 26: its text from a workbook, an integer from the window

    QString xzqh() const { return province + city + county; }
    // "部门" gives the units; otherwise the first non-empty of county, city,
    // province, and the units when all three are empty.
    QString agencyLabel() const;
};

// Column 53, rows 12 to 26 of worksheet 1.
ImportHeader readWorkbookHeader(const WorkbookCells& book);

// True when every row the import needs is filled (rows 25, 12, 26, 18, 24,
// 19, 20, 23, 21).
bool hasRequiredRows(const ImportHeader& header);

// Header and category texts longer than any real name are refused as a
// format error rather than stored.
inline constexpr qsizetype kMaxImportTextLength = 255;
bool importTextFits(const QString& text);
// True when no header cell (column 53, rows 12 to 26) is longer than the cap.
bool headerTextsFit(const WorkbookCells& book);

} // namespace casemoor::exchange
