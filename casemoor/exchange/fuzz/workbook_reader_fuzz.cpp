// The workbook reader and the import checks on arbitrary input. The first
// byte chooses the form: 0, the bytes of a whole file (.xlsx or .xls); 2,
// the bytes of a whole sheet part in any encoding (byte-order mark and
// declaration included); otherwise the rest is the rows, shared strings and
// styles of a sheet, separated by NUL bytes. Parts are packed into a valid
// zip here so that mutations reach the XML readers instead of failing the
// zip's checksums.
#include "exchange/hand_filled_import.h"
#include "exchange/subordinate_import.h"
#include "model/report_kind.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_reader.h"
#include "testing/handmade_zip.h"
#include "upward/number_cells.h"

#include <QLoggingCategory>

#include <cstdint>
#include <string>
#include <vector>

using namespace casemoor;

namespace {

std::string packedSheet(const std::string& rest)
{
    std::vector<std::string> pieces(3);
    std::size_t piece = 0;
    for (const char c : rest) {
        if (c == '\0' && piece + 1 < pieces.size())
            ++piece;
        else
            pieces[piece] += c;
    }
    return testing::handmadeZip(testing::workbookParts(pieces[0], pieces[1], pieces[2]));
}

std::string packedSheetPart(const std::string& part)
{
    std::vector<testing::ZipEntry> parts = testing::workbookParts({});
    for (testing::ZipEntry& entry : parts)
        if (entry.name == "xl/worksheets/sheet1.xml")
            entry.data = part;
    return testing::handmadeZip(parts);
}

void importChecks(const WorkbookCells& cells)
{
    (void)exchange::readSubordinateWorkbook(cells);
    for (const reports::ReportKind* kind : {&reports::reconsiderationKind(), &reports::litigationKind()}) {
        reports::UpwardReportHeader header;
        header.units = header.username = header.year = header.head = header.filler = QStringLiteral("x");
        (void)exchange::readHandFilledTemplate(*kind, header, cells);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // What the readers log about damaged files would drown the fuzzer's own
    // output.
    QLoggingCategory::setFilterRules(QStringLiteral("casemoor.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        importChecks(readWorkbookBytes(data[0] == 0 ? rest : data[0] == 2 ? packedSheetPart(rest) : packedSheet(rest)));
    } catch (const WorkbookError&) {
    } catch (const reports::CellConversionError&) {
    }
    return 0;
}
