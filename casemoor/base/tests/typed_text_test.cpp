/*
 * Tests the typed-text rules: which characters make a field's text refused, where each field's
 * length limit falls, how a stored value saved unchanged escapes both checks, and how a list of
 * texts reports its first problem or throws it. Expected messages are spelled out in full, so a
 * change to a caption or to the wording shows here.
 */
#include "base/typed_text.h"

#include <gtest/gtest.h>

using namespace casemoor;
using namespace Qt::StringLiterals;

namespace {

// Puts one code point between two Chinese characters, so the character under test sits inside a
// text; fromUcs4 also builds the surrogate pair for a point outside the BMP such as U+E0041.
QString with(char32_t c)
{
    return u"张"_s + QString::fromUcs4(&c, 1) + u"三"_s;
}

// A row: a label for failures, the field whose caption and limit apply, the text, and the expected
// message, or nullopt when the text is accepted.
struct TextCase {
    const char* what;
    TextField field;
    QString text;
    std::optional<QString> problem;
};

TEST(TypedText, RefusesControlCharactersAndOverLongTextsNamingTheField)
{
    // The control-character message with the Head field's caption, shared by every Head row below.
    const QString headControl =
        u"机关负责人含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s;
    // Rows cover C0, DEL and C1 at their edges, the line and paragraph separators, direction marks
    // and other format characters, then lengths. Each U+4E2D is one UTF-16 unit, so 72 of them are
    // one past the full-name budget of 71 and 71 pass; the phone allows 40. U+00A0, the zero-width
    // joiner and the zero-width non-joiner stay acceptable text.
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
        {"name one over the full name's budget", TextField::AgencyName, QString(72, QChar(0x4E2D)),
         u"机关名称不能超过 71 个字，请缩短后再保存。"_s},
        {"full name one over its budget", TextField::FullName, QString(72, QChar(0x4E2D)),
         u"机关全称（省、市、县与机关名称合起来）不能超过 71 个字，请缩短后再保存。"_s},
        {"phone of 3,000 digits", TextField::Phone, QString(3000, u'1'), u"电话不能超过 40 个字，请缩短后再保存。"_s},
        {"a control character is told before the length", TextField::Filler, QString(30, u'a') + QChar(0x01),
         u"填表人含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s},
        {"name at the limit", TextField::AgencyName, QString(71, QChar(0x4E2D)), std::nullopt},
        {"full name at the limit", TextField::FullName, QString(71, QChar(0x4E2D)), std::nullopt},
        {"a name with its second official names", TextField::AgencyName,
         u"市场监督管理局（知识产权局、食品药品监督管理局）"_s, std::nullopt},
        {"a landline and a mobile", TextField::Phone, u"0311-86001234，13912345678"_s, std::nullopt},
        {"a landline and two mobiles", TextField::Phone, u"0311-86001234，13912345678，13812345678"_s, std::nullopt},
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

// The stored value a text replaces: equal, it is accepted whatever it holds;
// changed, or with nothing stored, the typed-text rule judges it.
TEST(TypedText, AStoredValueSavedUnchangedIsAlwaysAccepted)
{
    // 45 ones, five past the phone limit of 40.
    const QString longPhone = QString(45, u'1');
    const QString tooLong = u"电话不能超过 40 个字，请缩短后再保存。"_s;
    const QString control =
        u"电话含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s;
    // Each row gives the stored value and the text meant to replace it. Equal texts are accepted
    // even when too long or holding a line feed. Any change, or no stored value, is judged in
    // full. An empty stored value counts as stored but different.
    const struct {
        const char* what;
        std::optional<QString> stored;
        QString text;
        std::optional<QString> problem;
    } cases[] = {
        {"over the limit, unchanged", longPhone, longPhone, std::nullopt},
        {"with a control character, unchanged", with(0x0A), with(0x0A), std::nullopt},
        {"over the limit, lengthened", longPhone, longPhone + u"1"_s, tooLong},
        {"over the limit, shortened but still over", longPhone, longPhone.chopped(1), tooLong},
        {"over the limit, shortened to fit", longPhone, longPhone.left(40), std::nullopt},
        {"a control character typed into a stored text", u"0311"_s, u"0311"_s + QChar(0x0B), control},
        {"nothing stored: a new record", std::nullopt, longPhone, tooLong},
        {"stored empty, typed over the limit", QString(), longPhone, tooLong},
    };
    for (const auto& c : cases) {
        // The same row is checked through changedTextProblem directly and through the list form;
        // there an acceptable Head comes first, so the answer can only come from the phone entry
        // and the stored value it carries.
        EXPECT_EQ(changedTextProblem(TextField::Phone, c.stored, c.text), c.problem) << c.what;
        EXPECT_EQ(typedTextProblem({{TextField::Head, u"张三"_s}, {TextField::Phone, c.text, c.stored}}), c.problem)
            << c.what;
    }
}

TEST(TypedText, SeveralTextsGiveTheFirstProblemAndThrowIt)
{
    // The phone's ESC (U+001B) is reported with the phone's caption, because the Head before it is
    // acceptable.
    EXPECT_EQ(typedTextProblem({{TextField::Head, u"张三"_s}, {TextField::Phone, with(0x1B)}}),
              u"电话含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s);
    EXPECT_EQ(typedTextProblem({{TextField::Head, u"张三"_s}, {TextField::Phone, u"1"_s}}), std::nullopt);
    try {
        // City and County both hold controls; the message must name City, the first in the list,
        // and what() carries it as UTF-8.
        requireTypedTexts({{TextField::City, with(0x01)}, {TextField::County, with(0x02)}});
        // Reached only if nothing was thrown.
        ADD_FAILURE() << "accepted";
    } catch (const TypedTextError& e) {
        EXPECT_EQ(
            QString::fromUtf8(e.what()),
            u"市（地市级）含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s);
    }
    EXPECT_NO_THROW(requireTypedTexts({{TextField::City, u"石家庄市"_s}}));
}

} // namespace
