#include "base/typed_text.h"

#include <algorithm>
#include <iterator>

#include <QList>

namespace casemoor {

namespace {

// An agency's full name is province + city + county + name: 3 × 16 + 23 = 71
// units, at most 3 bytes of UTF-8 each (a character outside the BMP is two
// units and four bytes), so 213 bytes. The upward-report file name adds a
// four-digit year, "年", the report title (10 characters) and ".xlsx": 42
// bytes, 255 in all. Head, filler and telephone print after their captions in
// a quarter of the A3 footer line at 10 pt (about 28 characters).
const TextFieldRule kRules[] = {
    {TextField::Province, QStringLiteral("省(自治区、直辖市)"), 16},
    {TextField::City, QStringLiteral("市（地市级）"), 16},
    {TextField::County, QStringLiteral("县（区、县级市）"), 16},
    {TextField::AgencyName, QStringLiteral("机关名称"), 23},
    {TextField::Head, QStringLiteral("机关负责人"), 20},
    {TextField::Filler, QStringLiteral("填表人"), 20},
    {TextField::Phone, QStringLiteral("电话"), 20},
    {TextField::LoginName, QStringLiteral("登录名"), 32},
    {TextField::Password, QStringLiteral("密码"), 64},
};

// Zero-width non-joiner and joiner shape the letters around them (emoji
// sequences among them); every other format character is invisible in these
// fields and would make two equal-looking names differ.
bool isInvisibleFormat(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format && c != 0x200C && c != 0x200D;
}

} // namespace

const TextFieldRule& textFieldRule(TextField field)
{
    const auto* rule =
        std::find_if(std::begin(kRules), std::end(kRules), [&](const auto& r) { return r.field == field; });
    return *rule;
}

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || isInvisibleFormat(c);
}

bool hasControlCharacter(const QString& text)
{
    const QList<uint> points = text.toUcs4();
    return std::any_of(points.begin(), points.end(), [](uint c) { return isControlCharacter(c); });
}

QString withoutControlCharacters(const QString& text)
{
    QList<uint> points = text.toUcs4();
    points.removeIf([](uint c) { return isControlCharacter(c); });
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}

std::optional<QString> typedTextProblem(TextField field, const QString& text)
{
    const TextFieldRule& rule = textFieldRule(field);
    if (hasControlCharacter(text))
        return QStringLiteral(
                   "%1含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。")
            .arg(rule.caption);
    if (text.size() > rule.maxLength)
        return QStringLiteral("%1不能超过 %2 个字，请缩短后再保存。").arg(rule.caption).arg(rule.maxLength);
    return std::nullopt;
}

std::optional<QString> typedTextProblem(std::initializer_list<TypedText> texts)
{
    for (const TypedText& t : texts)
        if (auto problem = typedTextProblem(t.field, t.text))
            return problem;
    return std::nullopt;
}

void requireTypedTexts(std::initializer_list<TypedText> texts)
{
    if (const auto problem = typedTextProblem(texts))
        throw TypedTextError(*problem);
}

} // namespace casemoor
