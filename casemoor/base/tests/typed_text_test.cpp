#include "base/typed_text.h"

#include <gtest/gtest.h>

using namespace casemoor;
using namespace Qt::StringLiterals;

namespace {

QString with(char32_t c)
{
    return u"张"_s + QString::fromUcs4(&c, 1) + u"三"_s;
}

struct TextCase {
    const char* what;
    TextField field;
    QString text;
    std::optional<QString> problem;
};

TEST(TypedText, RefusesControlCharactersAndOverLongTextsNamingTheField)
{
    const QString headControl =
        u"机关负责人含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s;
    const TextCase cases[] = {
        {"NUL", TextField::Head, with(0x00), headControl},
        {"U+0001", TextField::Head, with(0x01), headControl},
        {"tab", TextField::Head, with(0x09), headControl},
        {"line feed", TextField::Head, with(0x0A), headControl},
        {"soft line break U+000B", TextField::Head, with(0x0B), headControl},
        {"carriage return", TextField::Head, with(0x0D), headControl},
        {"ESC", TextField::Head, with(0x1B), headControl},
        {"U+001F", TextField::Head, with(0x1F), headControl},
        {"DEL", TextField::Head, with(0x7F), headControl},
        {"C1 U+0080", TextField::Head, with(0x80), headControl},
        {"C1 next line U+0085", TextField::Head, with(0x85), headControl},
        {"C1 U+009F", TextField::Head, with(0x9F), headControl},
        {"line separator", TextField::Head, with(0x2028), headControl},
        {"paragraph separator", TextField::Head, with(0x2029), headControl},
        {"left-to-right mark", TextField::Head, with(0x200E), headControl},
        {"right-to-left mark", TextField::Head, with(0x200F), headControl},
        {"left-to-right embedding", TextField::Head, with(0x202A), headControl},
        {"right-to-left override", TextField::Head, with(0x202E), headControl},
        {"left-to-right isolate", TextField::Head, with(0x2066), headControl},
        {"pop directional isolate", TextField::Head, with(0x2069), headControl},
        {"Arabic letter mark", TextField::Head, with(0x061C), headControl},
        {"byte-order mark a paste brings first", TextField::Head, QChar(0xFEFF) + u"张三"_s, headControl},
        {"zero-width space", TextField::Head, with(0x200B), headControl},
        {"word joiner", TextField::Head, with(0x2060), headControl},
        {"soft hyphen", TextField::Head, with(0x00AD), headControl},
        {"tag character outside the BMP", TextField::Head, with(0xE0041), headControl},
        {"control in a region, named as such", TextField::County, with(0x0B),
         u"县（区、县级市）含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s},
        {"name one over", TextField::AgencyName, QString(24, QChar(0x4E2D)),
         u"机关名称不能超过 23 个字，请缩短后再保存。"_s},
        {"phone of 3,000 digits", TextField::Phone, QString(3000, u'1'), u"电话不能超过 20 个字，请缩短后再保存。"_s},
        {"a control character is told before the length", TextField::Filler, QString(30, u'a') + QChar(0x01),
         u"填表人含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s},
        {"name at the limit", TextField::AgencyName, QString(23, QChar(0x4E2D)), std::nullopt},
        {"plain Chinese with blanks and punctuation", TextField::AgencyName, u"国家新闻出版总署(国家版权局) "_s,
         std::nullopt},
        {"phone with extension", TextField::Phone, u"0311-12345678转123"_s, std::nullopt},
        {"character outside the BMP", TextField::Head, u"𠀀"_s, std::nullopt},
        {"empty", TextField::Phone, QString(), std::nullopt},
        {"C1 neighbour U+00A0 is text", TextField::Head, with(0xA0), std::nullopt},
        {"zero-width joiner is text", TextField::Head, with(0x200D), std::nullopt},
        {"zero-width non-joiner is text", TextField::Head, with(0x200C), std::nullopt},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(typedTextProblem(c.field, c.text), c.problem) << c.what;
}

TEST(TypedText, SeveralTextsGiveTheFirstProblemAndThrowIt)
{
    EXPECT_EQ(typedTextProblem({{TextField::Head, u"张三"_s}, {TextField::Phone, with(0x1B)}}),
              u"电话含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s);
    EXPECT_EQ(typedTextProblem({{TextField::Head, u"张三"_s}, {TextField::Phone, u"1"_s}}), std::nullopt);
    try {
        requireTypedTexts({{TextField::City, with(0x01)}, {TextField::County, with(0x02)}});
        ADD_FAILURE() << "accepted";
    } catch (const TypedTextError& e) {
        EXPECT_EQ(
            QString::fromUtf8(e.what()),
            u"市（地市级）含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s);
    }
    EXPECT_NO_THROW(requireTypedTexts({{TextField::City, u"石家庄市"_s}}));
}

} // namespace
