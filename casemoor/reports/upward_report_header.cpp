/*
 * Moves the sender's particulars between UpwardReportHeader and the header column of a workbook. A
 * table of member pointers lists the fourteen text members in row order. rows(), the writer and
 * the reader all walk that same order, and only the code, a QVariant, is handled apart on the last
 * row. The writer puts every row through setStoredText, empty ones included.
 */
#include "reports/upward_report_header.h"

#include "reports/stored_text_cell.h"

namespace casemoor::reports {

namespace {

// The texts in the header block's row order; its last row holds the code.
constexpr std::array<QString UpwardReportHeader::*, kHeaderCodeRow - kHeaderFirstRow> kTextRows{
    &UpwardReportHeader::title,    &UpwardReportHeader::tier,     &UpwardReportHeader::province,
    &UpwardReportHeader::city,     &UpwardReportHeader::county,   &UpwardReportHeader::units,
    &UpwardReportHeader::username, &UpwardReportHeader::usertype, &UpwardReportHeader::head,
    &UpwardReportHeader::filler,   &UpwardReportHeader::phone,    &UpwardReportHeader::fillDate,
    &UpwardReportHeader::year,     &UpwardReportHeader::kindText};

} // namespace

std::array<QString, kHeaderRowCount> UpwardReportHeader::rows() const
{
    std::array<QString, kHeaderRowCount> texts;
    for (std::size_t i = 0; i < kTextRows.size(); ++i)
        texts[i] = this->*kTextRows[i];
    // A null code gives an empty string rather than the text of a null variant, and an integer
    // typed in the hand-filled window becomes its decimal digits.
    texts.back() = code.isNull() ? QString() : code.toString();
    return texts;
}

void writeUpwardReportHeader(Workbook& book, const UpwardReportHeader& header)
{
    const auto texts = header.rows();
    for (int i = 0; i < kHeaderRowCount; ++i)
        setStoredText(book, kHeaderFirstRow + i, kHeaderColumn, texts[static_cast<std::size_t>(i)]);
}

UpwardReportHeader readUpwardReportHeader(const WorkbookCells& book)
{
    UpwardReportHeader header;
    for (std::size_t i = 0; i < kTextRows.size(); ++i)
        header.*kTextRows[i] = book.text(kHeaderFirstRow + static_cast<int>(i), kHeaderColumn);
    // The code always comes back as the cell's text, whatever type it was written from, so a round
    // trip turns an integer code into a string.
    header.code = book.text(kHeaderCodeRow, kHeaderColumn);
    return header;
}

} // namespace casemoor::reports
