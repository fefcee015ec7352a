/*
 * Reads and writes report templates as lines of text. Each non-blank line not starting with # is
 * an element: a keyword followed by name=value attributes, which tokenize splits off and an
 * AttributeReader hands out. The first element must be the magic keyword with version 1. Each
 * keyword fills its part of the ReportTemplate, finish rejects any attribute left untaken, and
 * header cells are checked against the grid once the whole file is read. Every error throws a
 * ReportTemplateError naming the line. writeReportTemplate emits every setting back in the same
 * syntax.
 */
#include "printing/report_template_text.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace casemoor {

namespace {

constexpr int kFormatVersion = 1;
constexpr const char* kMagic = "casemoor-report";

struct PageSizeName {
    QPageSize::PageSizeId id;
    const char* name;
};
// Only these paper sizes have names in the format.
constexpr std::array kPageSizes{
    PageSizeName{QPageSize::A3, "A3"},       PageSizeName{QPageSize::A4, "A4"},
    PageSizeName{QPageSize::A5, "A5"},       PageSizeName{QPageSize::B4, "B4"},
    PageSizeName{QPageSize::B5, "B5"},       PageSizeName{QPageSize::Letter, "Letter"},
    PageSizeName{QPageSize::Legal, "Legal"},
};

constexpr std::array<std::pair<TextAlign, const char*>, 3> kAligns{{
    {TextAlign::Left, "left"},
    {TextAlign::Center, "center"},
    {TextAlign::Right, "right"},
}};

struct Attribute {
    QString name;
    QString value;
    // Set once a reader takes the attribute. This lets finish find the unknown attributes and lets
    // take skip names already consumed.
    bool used = false;
};

struct Element {
    int line = 0;
    QString keyword;
    std::vector<Attribute> attributes;
};

[[noreturn]] void fail(int line, const QString& message)
{
    throw ReportTemplateError(line, message);
}

// Reads a value: "quoted with \" and \\ escapes" or a bare word up to a blank.
QString readValue(QStringView text, qsizetype& pos, int line)
{
    QString value;
    // Quoted values may hold blanks. A backslash escapes only a quote or a backslash, so "a \"b\""
    // reads as a "b". A backslash at the end of the line falls through to the unterminated-quote
    // error.
    if (pos < text.size() && text[pos] == u'"') {
        for (++pos; pos < text.size(); ++pos) {
            const QChar c = text[pos];
            if (c == u'"') {
                ++pos;
                return value;
            }
            if (c == u'\\') {
                if (++pos == text.size())
                    break;
                if (text[pos] != u'"' && text[pos] != u'\\')
                    fail(line, QStringLiteral("引号内只能转义 \\\" 和 \\\\"));
            }
            value += text[pos];
        }
        fail(line, QStringLiteral("引号没有结束"));
    }
    // A bare value runs to the next blank and may be empty, as in text= at the end of a line.
    while (pos < text.size() && !text[pos].isSpace())
        value += text[pos++];
    return value;
}

std::optional<Element> tokenize(QStringView text, int line)
{
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos].isSpace())
            ++pos;
    };
    skipBlanks();
    // Blank lines, and lines whose first non-blank character is #, yield no element. A trailing
    // carriage return counts as a blank, so CRLF text reads the same.
    if (pos == text.size() || text[pos] == u'#')
        return std::nullopt;
    Element element;
    element.line = line;
    // The keyword runs to the first blank, and everything after it is attributes.
    while (pos < text.size() && !text[pos].isSpace())
        element.keyword += text[pos++];
    for (skipBlanks(); pos < text.size(); skipBlanks()) {
        Attribute attribute;
        while (pos < text.size() && text[pos] != u'=' && !text[pos].isSpace())
            attribute.name += text[pos++];
        // Each attribute needs a non-empty name directly followed by =. Its value must end at a
        // blank or at the line's end, so text="a"b fails.
        if (pos == text.size() || text[pos] != u'=' || attribute.name.isEmpty())
            fail(line, QStringLiteral("属性应写作 名称=值"));
        ++pos;
        attribute.value = readValue(text, pos, line);
        if (pos < text.size() && !text[pos].isSpace())
            fail(line, QStringLiteral("属性值后应有空格"));
        element.attributes.push_back(std::move(attribute));
    }
    return element;
}

// Takes the attributes of one element; finish() rejects any left unread.
class AttributeReader {
public:
    explicit AttributeReader(Element& element) : element_(element) {}

    // Returns the single unused attribute with this name, or nothing. A second unused one with the
    // same name is an error.
    std::optional<QString> take(const QString& name)
    {
        std::optional<QString> found;
        for (Attribute& a : element_.attributes) {
            if (a.name != name || a.used)
                continue;
            if (found)
                fail(element_.line, QStringLiteral("属性 %1 重复").arg(name));
            a.used = true;
            found = a.value;
        }
        return found;
    }

    // Collects every unused attribute of this name in file order, which is how a text line gets
    // several texts.
    QStringList takeAll(const QString& name)
    {
        QStringList values;
        for (Attribute& a : element_.attributes) {
            if (a.name == name && !a.used) {
                a.used = true;
                values << a.value;
            }
        }
        return values;
    }

    double positive(const QString& name, double fallback)
    {
        const auto text = take(name);
        return text ? toPositive(*text, name) : fallback;
    }

    std::vector<double> positiveList(const QString& name)
    {
        std::vector<double> numbers;
        // An empty value gives no numbers. "8,6" gives 8 and 6, while an empty part, as in "8,,6",
        // fails.
        if (const auto text = take(name); text && !text->isEmpty()) {
            for (const QString& part : text->split(u','))
                numbers.push_back(toPositive(part, name));
        }
        return numbers;
    }

    int count(const QString& name, int fallback, int smallest)
    {
        const auto text = take(name);
        if (!text)
            return fallback;
        bool ok = false;
        const int value = text->toInt(&ok);
        // Counts must be whole numbers from smallest up to 1000.
        if (!ok || value < smallest || value > 1000)
            fail(element_.line, QStringLiteral("属性 %1 的数值无效：%2").arg(name, *text));
        return value;
    }

    bool flag(const QString& name, bool fallback)
    {
        const auto text = take(name);
        if (!text)
            return fallback;
        if (*text == u"yes")
            return true;
        if (*text == u"no")
            return false;
        fail(element_.line, QStringLiteral("属性 %1 应为 yes 或 no").arg(name));
    }

    TextAlign align(TextAlign fallback)
    {
        const auto text = take(QStringLiteral("align"));
        if (!text)
            return fallback;
        for (const auto& [value, name] : kAligns) {
            if (*text == QLatin1String(name))
                return value;
        }
        fail(element_.line, QStringLiteral("对齐方式应为 left、center 或 right"));
    }

    int line() const { return element_.line; }

    // Any attribute no reader took is reported as unknown. This runs after every element, the
    // magic line included, so extra attributes there fail too.
    void finish() const
    {
        for (const Attribute& a : element_.attributes) {
            if (!a.used)
                fail(element_.line, QStringLiteral("未知的属性 %1").arg(a.name));
        }
    }

private:
    double toPositive(const QString& text, const QString& name) const
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        // Accepts values above 0 and up to 10000. The negated comparison also rejects NaN.
        if (!ok || !(value > 0) || value > 10000)
            fail(element_.line, QStringLiteral("属性 %1 的数值无效：%2").arg(name, text));
        return value;
    }

    Element& element_;
};

void readPage(AttributeReader& in, ReportTemplate& design)
{
    if (const auto size = in.take(QStringLiteral("size"))) {
        const auto it = std::find_if(kPageSizes.begin(), kPageSizes.end(),
                                     [&](const PageSizeName& p) { return *size == QLatin1String(p.name); });
        if (it == kPageSizes.end())
            fail(in.line(), QStringLiteral("未知的纸张 %1").arg(*size));
        design.pageSize = it->id;
    }
    if (const auto orientation = in.take(QStringLiteral("orientation"))) {
        if (*orientation == u"portrait")
            design.orientation = QPageLayout::Portrait;
        else if (*orientation == u"landscape")
            design.orientation = QPageLayout::Landscape;
        else
            fail(in.line(), QStringLiteral("方向应为 portrait 或 landscape"));
    }
    if (const auto margins = in.take(QStringLiteral("margins"))) {
        std::vector<double> m;
        // Each margin must parse and lie from 0 to 200 mm, and there must be exactly four, in
        // left, top, right, bottom order.
        for (const QString& part : margins->split(u',')) {
            bool ok = false;
            m.push_back(part.toDouble(&ok));
            if (!ok || m.back() < 0 || m.back() > 200)
                fail(in.line(), QStringLiteral("页边距无效：%1").arg(*margins));
        }
        if (m.size() != 4)
            fail(in.line(), QStringLiteral("页边距应为 左,上,右,下 四个数"));
        design.margins = QMarginsF(m[0], m[1], m[2], m[3]);
    }
    if (const auto font = in.take(QStringLiteral("font")))
        design.fontFamily = *font;
}

TemplateTextLine readTextLine(AttributeReader& in)
{
    TemplateTextLine line;
    line.height = in.positive(QStringLiteral("height"), line.height);
    line.fontSize = in.positive(QStringLiteral("size"), line.fontSize);
    line.bold = in.flag(QStringLiteral("bold"), line.bold);
    line.align = in.align(line.align);
    // All text attributes are taken in order. A line without any still takes its height in the
    // band.
    line.texts = in.takeAll(QStringLiteral("text"));
    return line;
}

TemplateColumn readColumn(AttributeReader& in)
{
    TemplateColumn column;
    const auto field = in.take(QStringLiteral("field"));
    // A column needs a non-empty field name.
    if (!field || field->isEmpty())
        fail(in.line(), QStringLiteral("列缺少 field"));
    column.field = *field;
    column.width = in.positive(QStringLiteral("width"), column.width);
    column.align = in.align(column.align);
    return column;
}

TemplateHeaderCell readHeaderCell(AttributeReader& in)
{
    TemplateHeaderCell cell;
    // Rows and columns start at 0 and spans at 1, so only the far edges are left for
    // checkHeaderCells.
    cell.row = in.count(QStringLiteral("row"), 0, 0);
    cell.rowSpan = in.count(QStringLiteral("rows"), 1, 1);
    cell.column = in.count(QStringLiteral("column"), 0, 0);
    cell.columnSpan = in.count(QStringLiteral("columns"), 1, 1);
    cell.text = in.take(QStringLiteral("text")).value_or(QString());
    return cell;
}

// Header cells must lie on the grid that the levels and columns make.
void checkHeaderCells(const ReportTemplate& design, const std::vector<int>& cellLines)
{
    const auto levels = static_cast<int>(design.headerLevelHeights.size());
    const auto columns = static_cast<int>(design.columns.size());
    for (std::size_t i = 0; i < design.headerCells.size(); ++i) {
        const TemplateHeaderCell& c = design.headerCells[i];
        // With two header levels, a cell at row 1 spanning 2 levels ends at 3 > 2 and fails.
        // cellLines runs parallel to headerCells, so the error names the cell's own line.
        if (c.row + c.rowSpan > levels)
            fail(cellLines[i], QStringLiteral("表头单元格超出 %1 层").arg(levels));
        if (c.column + c.columnSpan > columns)
            fail(cellLines[i], QStringLiteral("表头单元格超出 %1 列").arg(columns));
    }
}

QString quoted(const QString& value)
{
    // Always quoted, even when empty, so an empty value writes as "" and reads back empty.
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

QString number(double value)
{
    // Up to 10 significant digits in shortest form, so 6.0 writes as 6.
    return QString::number(value, 'g', 10);
}

QString numberList(const std::vector<double>& values)
{
    QStringList parts;
    for (double v : values)
        parts << number(v);
    return parts.join(u',');
}

QString alignName(TextAlign align)
{
    for (const auto& [value, name] : kAligns) {
        if (value == align)
            return QLatin1String(name);
    }
    return {};
}

QString pageSizeName(QPageSize::PageSizeId id)
{
    for (const PageSizeName& p : kPageSizes) {
        if (p.id == id)
            return QLatin1String(p.name);
    }
    // A size outside kPageSizes is written as A4.
    return QStringLiteral("A4");
}

void writeTextLines(QStringList& out, const char* keyword, const std::vector<TemplateTextLine>& lines)
{
    for (const TemplateTextLine& line : lines) {
        // Every attribute is written, defaults included.
        QString text = QStringLiteral("%1 height=%2 size=%3 bold=%4 align=%5")
                           .arg(QLatin1String(keyword), number(line.height), number(line.fontSize),
                                line.bold ? QStringLiteral("yes") : QStringLiteral("no"), alignName(line.align));
        for (const QString& t : line.texts)
            text += QStringLiteral(" text=") + quoted(t);
        out << text;
    }
}

} // namespace

ReportTemplateError::ReportTemplateError(int line, const QString& message)
    : std::runtime_error((line > 0 ? QStringLiteral("报表模板第 %1 行：%2").arg(line).arg(message)
                                   : QStringLiteral("报表模板：%1").arg(message))
                             .toStdString()),
      line_(line),
      message_(message)
{}

ReportTemplate parseReportTemplate(const QString& text)
{
    ReportTemplate design;
    bool sawMagic = false;
    std::vector<int> cellLines;
    // Splits on newline only; carriage returns are then skipped as blanks by tokenize.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        auto element = tokenize(lines[i], lineNo);
        if (!element)
            continue;
        // The reader is made before the keyword is dispatched, so finish checks every element
        // whichever branch ran.
        AttributeReader in(*element);
        const QString& keyword = element->keyword;
        // Until the magic element is seen, any other first element is rejected.
        if (!sawMagic) {
            if (keyword != QLatin1String(kMagic))
                fail(lineNo, QStringLiteral("文件不是报表模板"));
            // A missing version also compares unequal and fails. The value must match the number's
            // text exactly.
            if (in.take(QStringLiteral("version")) != QString::number(kFormatVersion))
                fail(lineNo, QStringLiteral("不支持的模板版本"));
            sawMagic = true;
        } else if (keyword == u"page") {
            // A repeated page, columns or detail line overwrites earlier values, while title,
            // header, footer, pagefooter, column and cell lines append.
            readPage(in, design);
        } else if (keyword == u"title") {
            design.title.push_back(readTextLine(in));
        } else if (keyword == u"header") {
            design.header.push_back(readTextLine(in));
        } else if (keyword == u"footer") {
            design.footer.push_back(readTextLine(in));
        } else if (keyword == u"pagefooter") {
            design.pageFooter.push_back(readTextLine(in));
        } else if (keyword == u"columns") {
            design.headerFontSize = in.positive(QStringLiteral("size"), design.headerFontSize);
            // heights replaces the whole level list, leaving it empty when the attribute is
            // absent.
            design.headerLevelHeights = in.positiveList(QStringLiteral("heights"));
        } else if (keyword == u"column") {
            design.columns.push_back(readColumn(in));
        } else if (keyword == u"cell") {
            design.headerCells.push_back(readHeaderCell(in));
            cellLines.push_back(lineNo);
        } else if (keyword == u"detail") {
            design.detailHeight = in.positive(QStringLiteral("height"), design.detailHeight);
            design.detailFontSize = in.positive(QStringLiteral("size"), design.detailFontSize);
        } else {
            fail(lineNo, QStringLiteral("未知的元素 %1").arg(keyword));
        }
        in.finish();
    }
    if (!sawMagic)
        fail(1, QStringLiteral("文件不是报表模板"));
    // Cells are checked only here because column and columns lines may come after them.
    checkHeaderCells(design, cellLines);
    return design;
}

QString writeReportTemplate(const ReportTemplate& design)
{
    QStringList out;
    // The magic line comes first, as the parser requires, and the rest follows a fixed order.
    out << QStringLiteral("%1 version=%2").arg(QLatin1String(kMagic)).arg(kFormatVersion);
    const QMarginsF& m = design.margins;
    out << QStringLiteral("page size=%1 orientation=%2 margins=%3 font=%4")
               .arg(pageSizeName(design.pageSize),
                    design.orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                 : QStringLiteral("portrait"),
                    numberList({m.left(), m.top(), m.right(), m.bottom()}), quoted(design.fontFamily));
    writeTextLines(out, "title", design.title);
    writeTextLines(out, "header", design.header);
    // The columns line is always written. With no levels, heights= is left empty, which reads back
    // as an empty list.
    out << QStringLiteral("columns size=%1 heights=%2")
               .arg(number(design.headerFontSize), numberList(design.headerLevelHeights));
    for (const TemplateColumn& column : design.columns) {
        out << QStringLiteral("column field=%1 width=%2 align=%3")
                   .arg(quoted(column.field), number(column.width), alignName(column.align));
    }
    for (const TemplateHeaderCell& cell : design.headerCells) {
        out << QStringLiteral("cell row=%1 rows=%2 column=%3 columns=%4 text=%5")
                   .arg(cell.row)
                   .arg(cell.rowSpan)
                   .arg(cell.column)
                   .arg(cell.columnSpan)
                   .arg(quoted(cell.text));
    }
    out << QStringLiteral("detail height=%1 size=%2").arg(number(design.detailHeight), number(design.detailFontSize));
    writeTextLines(out, "footer", design.footer);
    writeTextLines(out, "pagefooter", design.pageFooter);
    // Lines are joined with newlines, and the text ends with one.
    return out.join(u'\n') + u'\n';
}

} // namespace casemoor
