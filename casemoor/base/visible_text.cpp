/*
 * Rewrites a text code point by code point, replacing each hidden character with a bracketed name:
 * the Chinese name and its U+ code when kNames lists it, the code alone otherwise. Hidden means a
 * control character by the typed-text rule, any whitespace, or any format character; the plain
 * blank is kept.
 */
#include "base/visible_text.h"

#include "base/typed_text.h"

#include <QList>
#include <algorithm>
#include <iterator>

namespace casemoor {

namespace {

struct HiddenName {
    char32_t code;
    const char* name;
};

const HiddenName kNames[] = {
    {0x09, "制表符"},         {0x0A, "换行符"},           {0x0D, "回车符"},         {0xA0, "不换行空格"},
    {0xAD, "软连字符"},       {0x2028, "换行符"},         {0x2029, "段落分隔符"},   {0x200B, "零宽空格"},
    {0x200C, "零宽非连接符"}, {0x200D, "零宽连接符"},     {0x202F, "窄不换行空格"}, {0x2060, "零宽不换行符"},
    {0x3000, "全角空格"},     {0xFEFF, "零宽不换行空格"},
};

QString nameOf(char32_t c)
{
    // Pads the code to at least four upper-case hex digits: 0x9 reads U+0009, and 0xE0041 keeps
    // its five digits.
    const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    const auto* known = std::find_if(std::begin(kNames), std::end(kNames), [c](const auto& n) { return n.code == c; });
    if (known == std::end(kNames))
        return QStringLiteral("【%1】").arg(code);
    return QStringLiteral("【%1 %2】").arg(QString::fromUtf8(known->name), code);
}

bool isHiddenCharacter(char32_t c)
{
    if (c == U' ')
        return false;
    return isControlCharacter(c) || QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format;
}

} // namespace

QString visibleText(const QString& text)
{
    QString shown;
    for (const char32_t c : text.toUcs4()) {
        if (isHiddenCharacter(c))
            shown += nameOf(c);
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

} // namespace casemoor
