#include "spreadsheet/foreign_formats.h"

#include <algorithm>
#include <string>

namespace casemoor {

namespace {

// Enough of the file to tell what it is.
constexpr std::size_t kHeadBytes = 8192;

// The start of the file as ASCII-compatible bytes, letters in lower case: a
// byte-order mark dropped, UTF-16 turned into UTF-8.
std::string lowerHead(std::string_view bytes)
{
    std::string head;
    const std::string_view start = bytes.substr(0, kHeadBytes);
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
        const bool little = start[0] == '\xFF';
        std::u16string units;
        for (std::size_t i = 2; i + 1 < start.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(start[i + (little ? 0 : 1)]);
            const auto hi = static_cast<unsigned char>(start[i + (little ? 1 : 0)]);
            units.push_back(static_cast<char16_t>(lo | hi << 8));
        }
        head = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toStdString();
    } else {
        head = start.starts_with("\xEF\xBB\xBF") ? start.substr(3) : start;
    }
    std::transform(head.begin(), head.end(), head.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : head.substr(first);
}

bool containsAny(const std::string& text, std::initializer_list<const char*> needles)
{
    return std::any_of(needles.begin(), needles.end(),
                       [&](const char* n) { return text.find(n) != std::string::npos; });
}

// Text lines with a field separator in the first: no control characters but
// tabs and line ends (multi-byte encodings such as GBK use none either).
bool isSeparatedText(const std::string& head)
{
    const bool plain = std::none_of(head.begin(), head.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && c != '\t' && c != '\r' && c != '\n') || b == 0x7F;
    });
    const std::string firstLine = head.substr(0, head.find('\n'));
    return plain && firstLine.find_first_of(",;\t") != std::string::npos;
}

} // namespace

QString notAnExcelWorkbook(const QString& what)
{
    const bool latin = !what.isEmpty() && what.front().isLetter() && what.front().unicode() < 0x80;
    return QStringLiteral("文件是%1%2，请用电子表格程序另存为 Excel 工作簿（.xlsx 或 .xls）后再导入")
        .arg(latin ? QStringLiteral(" ") : QString(), what);
}

std::optional<QString> textFileRefusal(std::string_view bytes)
{
    const std::string head = lowerHead(bytes);
    if (head.starts_with('<')) {
        // Checked first: its worksheets are <Table> elements too.
        if (head.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string::npos)
            return notAnExcelWorkbook(QStringLiteral("XML 电子表格 2003 格式"));
        if (containsAny(head, {"<html", "<!doctype html", "<table", "<head", "<body", "<meta"}))
            return notAnExcelWorkbook(QStringLiteral("网页（HTML 表格）"));
        return std::nullopt;
    }
    if (isSeparatedText(head))
        return notAnExcelWorkbook(QStringLiteral("以逗号或制表符分隔的文本（CSV 或 TSV）"));
    return std::nullopt;
}

} // namespace casemoor
