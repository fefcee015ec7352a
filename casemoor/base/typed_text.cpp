#include "base/typed_text.h"

#include <algorithm>
#include <iterator>

#include <QList>

namespace casemoor {

namespace {

// The full name (kFullNameBudget, typed_text.h) is 71 units, at most 3 bytes
// of UTF-8 each (a character outside the BMP is two units and four bytes), so
// 213 bytes; the upward-report file name adds a four-digit year, "年", the
// report title (10 characters) and ".xlsx": 42 bytes, 255 in all. Each part
// may take the whole budget: a ministry has no region, a county government a
// short name. Head, filler and telephone print after their captions in a
// quarter of the A3 footer line at 10 pt, which holds two lines of about 27
// characters: 40 leaves room for the caption, and a longer stored text
// shrinks there. A landline and a mobile with a separator take 25.
const TextFieldRule kRules[] = {
    {TextField::Province, QStringLiteral("省(自治区、直辖市)"), kFullNameBudget},
    {TextField::City, QStringLiteral("市（地市级）"), kFullNameBudget},
    {TextField::County, QStringLiteral("县（区、县级市）"), kFullNameBudget},
    {TextField::AgencyName, QStringLiteral("机关名称"), kFullNameBudget},
    {TextField::FullName, QStringLiteral("机关全称（省、市、县与机关名称合起来）"), kFullNameBudget},
    {TextField::Head, QStringLiteral("机关负责人"), 40},
    {TextField::Filler, QStringLiteral("填表人"), 40},
    {TextField::Phone, QStringLiteral("电话"), 40},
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
        return tooLongMessage(field);
    return std::nullopt;
}

QString tooLongMessage(TextField field)
{
    const TextFieldRule& rule = textFieldRule(field);
    return QStringLiteral("%1不能超过 %2 个字，请缩短后再保存。").arg(rule.caption).arg(rule.maxLength);
}

QString pasteTooLongMessage(TextField field)
{
    const TextFieldRule& rule = textFieldRule(field);
    return QStringLiteral("粘贴后%1将超过 %2 个字，未粘贴。").arg(rule.caption).arg(rule.maxLength);
}

std::optional<QString> changedTextProblem(TextField field, const std::optional<QString>& stored, const QString& text)
{
    if (stored && *stored == text)
        return std::nullopt;
    return typedTextProblem(field, text);
}

std::optional<QString> typedTextProblem(std::initializer_list<TypedText> texts)
{
    for (const TypedText& t : texts)
        if (auto problem = changedTextProblem(t.field, t.stored, t.text))
            return problem;
    return std::nullopt;
}

void requireTypedTexts(std::initializer_list<TypedText> texts)
{
    if (const auto problem = typedTextProblem(texts))
        throw TypedTextError(*problem);
}

} // namespace casemoor
