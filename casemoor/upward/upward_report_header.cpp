/*
 * Maps each text field of the header to its row in the hidden header column through a table of
 * member pointers. `rows()` flattens the fields into the block's order, with the code last.
 * Writing puts text i on row `kHeaderFirstRow` + i, and reading walks the same table back. A
 * compile-time check keeps the table in step with the `HeaderRow` enum.
 */
#include "upward/upward_report_header.h"

#include "upward/stored_text_cell.h"

namespace casemoor::reports {

namespace {

// The texts by header row, in the block's order; its last row holds the code.
struct TextRow {
    HeaderRow row;
    QString UpwardReportHeader::*text;
};
// One entry fewer than the block has rows, because the code is a `QVariant` rather than a
// `QString` and is handled apart.
constexpr std::array<TextRow, kHeaderRowCount - 1> kTextRows{{
    {kHeaderTitleRow, &UpwardReportHeader::title},
    {kHeaderTierRow, &UpwardReportHeader::tier},
    {kHeaderProvinceRow, &UpwardReportHeader::province},
    {kHeaderCityRow, &UpwardReportHeader::city},
    {kHeaderCountyRow, &UpwardReportHeader::county},
    {kHeaderUnitsRow, &UpwardReportHeader::units},
    {kHeaderUsernameRow, &UpwardReportHeader::username},
    {kHeaderUsertypeRow, &UpwardReportHeader::usertype},
    {kHeaderHeadRow, &UpwardReportHeader::head},
    {kHeaderFillerRow, &UpwardReportHeader::filler},
    {kHeaderPhoneRow, &UpwardReportHeader::phone},
    {kHeaderFillDateRow, &UpwardReportHeader::fillDate},
    {kHeaderYearRow, &UpwardReportHeader::year},
    {kHeaderKindRow, &UpwardReportHeader::kindText},
}};

// Holds at compile time only if entry i sits on row `kHeaderFirstRow` + i and the code row comes
// right after the last entry; `rows()` and the writer rely on this to use array index i as the row
// offset.
constexpr bool inBlockOrder()
{
    for (std::size_t i = 0; i < kTextRows.size(); ++i)
        if (kTextRows[i].row != kHeaderFirstRow + static_cast<int>(i))
            return false;
    return kHeaderCodeRow == kHeaderFirstRow + static_cast<int>(kTextRows.size());
}
static_assert(inBlockOrder(), "the header texts must follow the HeaderRow enum row by row, the code last");

} // namespace

std::array<QString, kHeaderRowCount> UpwardReportHeader::rows() const
{
    std::array<QString, kHeaderRowCount> texts;
    for (std::size_t i = 0; i < kTextRows.size(); ++i)
        texts[i] = this->*kTextRows[i].text;
    // A NULL code becomes an empty text; the integer 12 becomes "12".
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
        header.*kTextRows[i].text = book.text(kTextRows[i].row, kHeaderColumn);
    // The code is read back as the cell's text, not as a number, so "0130608" keeps its leading
    // zero.
    header.code = book.text(kHeaderCodeRow, kHeaderColumn);
    return header;
}

} // namespace casemoor::reports
