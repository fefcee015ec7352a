#include "spreadsheet/xls_reader.h"

#include "spreadsheet/cell_reference.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_limits.h"
#include "spreadsheet/workbook_values.h"
#include "spreadsheet/xls_bytes.h"
#include "spreadsheet/xls_compound_file.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace casemoor {

namespace {

enum Record : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kWsBool = 0x0081,
    kBoundSheet = 0x0085,
    kCountry = 0x008C,
    kMulRk = 0x00BD,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

using xls::damaged;
using xls::u16;
using xls::u32;
using xls::u8;

// In the WSBOOL record of a sheet whose BOUNDSHEET type is 0.
constexpr std::uint16_t kDialogSheet = 0x0010;

double f64(std::string_view b, std::size_t at)
{
    const std::uint64_t bits = static_cast<std::uint64_t>(u32(b, at)) | static_cast<std::uint64_t>(u32(b, at + 4))
                                                                            << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double rkValue(std::uint32_t rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// An .xls table (or list of parts) that has grown to the cap: far past any
// real workbook, and refused before a file of tiny records can make the
// reader build many times its own size.
void checkCount(std::size_t count, const char* what)
{
    if (count >= workbook_limits::kNodes)
        throw WorkbookError(
            QStringLiteral("旧格式工作簿的%1超过 %2 个").arg(QString::fromUtf8(what)).arg(workbook_limits::kNodes));
}

struct RecordView {
    std::uint16_t type = 0;
    std::string_view data;
};

// The records of the workbook stream, from an offset on.
class Records {
public:
    explicit Records(std::string_view stream) : stream_(stream) {}

    void seek(std::size_t offset)
    {
        if (offset >= stream_.size())
            damaged("sheet offset");
        at_ = offset;
    }
    std::size_t at() const { return at_; }
    std::size_t size() const { return stream_.size(); }
    bool next(RecordView& r)
    {
        if (at_ + 4 > stream_.size())
            return false;
        r.type = u16(stream_, at_);
        const std::size_t length = u16(stream_, at_ + 2);
        if (at_ + 4 + length > stream_.size())
            damaged("record length");
        r.data = stream_.substr(at_ + 4, length);
        at_ += 4 + length;
        return true;
    }
    // The CONTINUE records that follow, consumed.
    std::vector<std::string_view> continues()
    {
        std::vector<std::string_view> parts;
        RecordView r;
        std::size_t before = at_;
        while (next(r) && r.type == kContinue) {
            checkCount(parts.size(), "续记录");
            parts.push_back(r.data);
            before = at_;
        }
        at_ = before;
        return parts;
    }

private:
    std::string_view stream_;
    std::size_t at_ = 0;
};

// Text stored in a record and its CONTINUE records: characters are one byte
// (the low half of UTF-16) or two; each continuation starts again with a
// byte that says which.
class Segments {
public:
    explicit Segments(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

    bool atEnd()
    {
        skipEmpty();
        return index_ >= parts_.size();
    }
    std::uint8_t byte()
    {
        skipEmpty();
        if (index_ >= parts_.size())
            damaged("text runs past its record");
        return static_cast<std::uint8_t>(parts_[index_][at_++]);
    }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    std::uint32_t dword() { return static_cast<std::uint32_t>(word()) | static_cast<std::uint32_t>(word()) << 16; }
    void skip(std::uint64_t count)
    {
        while (count > 0) {
            skipEmpty();
            if (index_ >= parts_.size())
                damaged("text runs past its record");
            const std::size_t step =
                static_cast<std::size_t>(std::min<std::uint64_t>(count, parts_[index_].size() - at_));
            at_ += step;
            count -= step;
        }
    }

    // An XLUnicodeRichExtendedString (SST) or XLUnicodeString (LABEL,
    // STRING): a 16-bit character count, then flags, then the characters.
    std::string unicodeString()
    {
        const std::uint16_t count = word();
        const std::uint8_t flags = byte();
        const std::uint16_t runs = flags & 0x08 ? word() : 0;
        const std::uint32_t extended = flags & 0x04 ? dword() : 0;
        std::u16string text;
        bool wide = flags & 0x01;
        std::size_t part = index_;
        for (std::size_t left = count; left > 0;) {
            skipEmpty();
            if (index_ >= parts_.size())
                damaged("text runs past its record");
            if (index_ != part) { // characters continued: their own flags byte
                part = index_;
                wide = byte() & 0x01;
                continue;
            }
            const std::size_t available = (parts_[index_].size() - at_) / (wide ? 2 : 1);
            if (available == 0)
                damaged("split character");
            const std::size_t take = std::min(left, available);
            for (std::size_t i = 0; i < take; ++i)
                text.push_back(wide ? word() : byte());
            left -= take;
        }
        skip(std::uint64_t{runs} * 4 + extended);
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
    }

private:
    void skipEmpty()
    {
        while (index_ < parts_.size() && at_ >= parts_[index_].size()) {
            ++index_;
            at_ = 0;
        }
    }

    std::vector<std::string_view> parts_;
    std::size_t index_ = 0;
    std::size_t at_ = 0;
};

// The shared string table, its texts end to end: a table of a million empty
// strings costs an offset each, not a string object each.
class SharedStrings {
public:
    std::size_t size() const { return ends_.size(); }
    void add(const std::string& text)
    {
        pool_ += text;
        ends_.push_back(pool_.size());
    }
    std::string_view operator[](std::size_t index) const
    {
        const std::size_t begin = index > 0 ? ends_[index - 1] : 0;
        return std::string_view(pool_).substr(begin, ends_[index] - begin);
    }

private:
    std::string pool_;
    std::vector<std::size_t> ends_;
};

// Also what a password-protected .xlsx is: a compound file around the
// encrypted package.
QString passwordProtected()
{
    return QStringLiteral("工作簿有密码保护，无法读取");
}

QString tooOldVersion()
{
    return QStringLiteral("旧格式工作簿的版本过旧，只能读取 Excel 97 及以后的 .xls 文件");
}

std::string errorText(std::uint8_t code)
{
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    case 0x2A:
        return "#N/A";
    default:
        return "#N/A";
    }
}

std::string boolText(std::uint8_t value)
{
    return value ? "TRUE" : "FALSE";
}

class XlsReader {
public:
    explicit XlsReader(std::string_view stream) : records_(stream) {}

    WorkbookCells read()
    {
        readGlobals();
        const std::optional<std::uint32_t> sheet = firstWorksheet();
        if (!sheet)
            throw WorkbookError(QStringLiteral("工作簿没有工作表"));
        readSheet(*sheet);
        refusePlaceholderResults();
        cells_.finish();
        return std::move(cells_);
    }

private:
    void readGlobals()
    {
        RecordView r;
        if (!records_.next(r) || r.type != kBof)
            damaged("no BOF");
        if (u16(r.data, 0) != 0x0600)
            throw WorkbookError(tooOldVersion());
        while (records_.next(r) && r.type != kEof) {
            switch (r.type) {
            case kFilePass:
                throw WorkbookError(passwordProtected());
            case kDateMode:
                date1904_ = u16(r.data, 0) == 1;
                break;
            case kCountry:
                writtenByCalculatingProgram_ = true;
                break;
            case kBoundSheet:
                // Type 0 is a worksheet or a dialog sheet; charts, macro
                // sheets and modules are neither.
                if (u8(r.data, 5) == 0) {
                    checkCount(sheetOffsets_.size(), "工作表");
                    sheetOffsets_.push_back(u32(r.data, 0));
                }
                break;
            case kFormat: {
                const std::uint16_t id = u16(r.data, 0);
                Segments text({r.data.substr(2)});
                formats_[id] = isDateFormatCode(text.unicodeString());
                break;
            }
            case kXf:
                checkCount(xfFormats_.size(), "单元格格式");
                xfFormats_.push_back(u16(r.data, 2));
                break;
            case kSst:
                readSharedStrings(r.data);
                break;
            default:
                break;
            }
        }
    }

    // Worksheet 1: the first sheet of type 0 in tab order that is no dialog
    // sheet.
    std::optional<std::uint32_t> firstWorksheet()
    {
        std::size_t scanned = 0;
        for (const std::uint32_t offset : sheetOffsets_)
            if (!isDialogSheet(offset, scanned))
                return offset;
        return std::nullopt;
    }

    // Whether the WSBOOL record among the sheet's leading records (before
    // its cells and any embedded substream) marks a dialog sheet. Real sheets
    // do not overlap, so the records looked at for all sheets together are
    // no longer than the stream; `scanned` counts them.
    bool isDialogSheet(std::uint32_t offset, std::size_t& scanned)
    {
        records_.seek(offset);
        RecordView r;
        if (!records_.next(r) || r.type != kBof)
            damaged("sheet BOF");
        bool dialog = false;
        while (records_.next(r) && r.type != kEof && r.type != kBof) {
            if (r.type == kWsBool) {
                dialog = u16(r.data, 0) & kDialogSheet;
                break;
            }
        }
        scanned += records_.at() - offset;
        if (scanned > records_.size())
            damaged("sheets overlap");
        return dialog;
    }

    void readSharedStrings(std::string_view first)
    {
        u32(first, 4); // the unique count must be there; the strings themselves say how many
        Segments text = continued(first.substr(std::min<std::size_t>(8, first.size())));
        while (!text.atEnd()) {
            checkCount(strings_.size(), "共享字符串");
            strings_.add(text.unicodeString());
        }
    }

    // `first` (a record's data from where its text starts) and the data of
    // the CONTINUE records after it, consumed.
    Segments continued(std::string_view first)
    {
        std::vector<std::string_view> parts{first};
        for (std::string_view p : records_.continues())
            parts.push_back(p);
        return Segments(std::move(parts));
    }

    bool isDate(std::uint16_t xf) const
    {
        if (xf >= xfFormats_.size())
            return false;
        const std::uint16_t format = xfFormats_[xf];
        const auto it = formats_.find(format);
        return it != formats_.end() ? it->second : isBuiltInDateFormat(format);
    }

    using Source = WorkbookCells::Source;

    void number(std::string_view data, double value, Source source = Source::Value)
    {
        addNumber(u16(data, 0) + 1u, u16(data, 2) + 1u, u16(data, 4), value, source);
    }

    void addNumber(std::uint32_t row, std::uint32_t column, std::uint16_t xf, double value,
                   Source source = Source::Value)
    {
        cells_.addNumber(row, column, numberCellText(value, isDate(xf), date1904_), value, source,
                         exactNumberText(value));
    }

    void text(std::string_view data, std::string value, Source source = Source::Value)
    {
        cells_.add(u16(data, 0) + 1u, u16(data, 2) + 1u, std::move(value), source);
    }

    // A BOOLERR record's value or a formula's stored result of that kind.
    void boolOrError(std::string_view data, std::uint8_t value, bool isError, Source source)
    {
        if (isError)
            cells_.addError(u16(data, 0) + 1u, u16(data, 2) + 1u, errorText(value));
        else
            text(data, boolText(value), source);
    }

    void readSheet(std::uint32_t offset)
    {
        records_.seek(offset);
        RecordView r;
        if (!records_.next(r) || r.type != kBof)
            damaged("sheet BOF");
        // Embedded charts are substreams of their own inside the sheet.
        std::size_t depth = 1;
        bool stringPending = false;
        std::string_view pendingCell;
        while (depth > 0 && records_.next(r)) {
            if (r.type == kBof) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                --depth;
                continue;
            }
            if (depth > 1)
                continue;
            switch (r.type) {
            case kLabelSst: {
                const std::uint32_t index = u32(r.data, 6);
                text(r.data, index < strings_.size() ? std::string(strings_[index]) : std::string());
                break;
            }
            case kLabel: {
                text(r.data, continued(r.data.substr(std::min<std::size_t>(6, r.data.size()))).unicodeString());
                break;
            }
            case kNumber:
                number(r.data, f64(r.data, 6));
                break;
            case kRk:
                number(r.data, rkValue(u32(r.data, 6)));
                break;
            case kMulRk:
                readMulRk(r.data);
                break;
            case kBoolErr:
                boolOrError(r.data, u8(r.data, 6), u8(r.data, 7) != 0, Source::Value);
                break;
            case kFormula:
                stringPending = readFormula(r.data);
                pendingCell = r.data;
                break;
            case kString:
                if (stringPending) {
                    text(pendingCell, continued(r.data).unicodeString(), Source::Formula);
                    stringPending = false;
                }
                break;
            default:
                break;
            }
        }
    }

    void readMulRk(std::string_view data)
    {
        if (data.size() < 6)
            damaged("record too short");
        const std::uint16_t row = u16(data, 0);
        const std::uint16_t first = u16(data, 2);
        const std::size_t count = (data.size() - 6) / 6;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = 4 + 6 * i;
            addNumber(row + 1u, first + 1u + static_cast<std::uint32_t>(i), u16(data, at), rkValue(u32(data, at + 2)));
        }
    }

    // The stored result of a formula; true when it is text that the next
    // STRING record holds.
    bool readFormula(std::string_view data)
    {
        if (data.size() < 14)
            damaged("record too short");
        ++formulas_;
        if (u16(data, 12) != 0xFFFF) {
            number(data, f64(data, 6), Source::Formula);
            return false;
        }
        switch (u8(data, 6)) {
        case 0:
            return true;
        case 1:
            boolOrError(data, u8(data, 8), false, Source::Formula);
            return false;
        case 2:
            boolOrError(data, u8(data, 8), true, Source::Formula);
            return false;
        default: // an empty text: a result, or what writers that cannot calculate store
            text(data, {}, Source::Formula);
            emptyResults_.push_back({u16(data, 0) + 1u, u16(data, 2) + 1u});
            return false;
        }
    }

    // A workbook whose every formula holds an empty text, written without the
    // COUNTRY record that spreadsheet programs always write, comes from a
    // writer that cannot calculate: its formulas have no result to take. A
    // spreadsheet program's formulas may all show "" (a report of zeros
    // under blank-instead-of-0 formulas), and those are results.
    void refusePlaceholderResults()
    {
        if (writtenByCalculatingProgram_ || formulas_ == 0 || emptyResults_.size() != formulas_)
            return;
        for (const CellPosition& at : emptyResults_)
            cells_.addFormulaWithoutResult(at.row, at.column);
    }

    Records records_;
    std::vector<std::uint32_t> sheetOffsets_; // sheets of type 0, in tab order
    bool date1904_ = false;
    bool writtenByCalculatingProgram_ = false; // a COUNTRY record seen
    std::map<std::uint16_t, bool> formats_;    // FORMAT records: id -> shows a day
    std::vector<std::uint16_t> xfFormats_;     // XF records in order: their format id
    SharedStrings strings_;
    std::size_t formulas_ = 0;
    std::vector<CellPosition> emptyResults_;
    WorkbookCells cells_;
};

} // namespace

WorkbookCells readXlsCells(const std::string& fileBytes)
{
    const std::optional<CompoundStream> stream = compoundFileStream(fileBytes, u"Workbook");
    if (!stream) {
        if (compoundFileHasStreams(fileBytes, {u"EncryptionInfo", u"EncryptedPackage"}))
            throw WorkbookError(passwordProtected());
        throw WorkbookError(compoundFileHasStreams(fileBytes, {u"Book"}) ? tooOldVersion()
                                                                         : QStringLiteral("文件不是 Excel 工作簿"));
    }
    return XlsReader(stream->bytes()).read();
}

} // namespace casemoor
