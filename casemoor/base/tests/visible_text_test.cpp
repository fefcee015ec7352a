#include "base/visible_text.h"

#include <gtest/gtest.h>

using namespace casemoor;
using namespace Qt::StringLiterals;

namespace {

// What the eye cannot see, or cannot tell from a plain blank, is named in
// place; everything else, the plain blank included, stands as it is.
TEST(VisibleText, NamesWhatTheEyeCannotSee)
{
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {u"公安"_s, u"公安"_s},
        {u"公 安"_s, u"公 安"_s},
        {QString(), QString()},
        {u"公\u3000安"_s, u"公【全角空格 U+3000】安"_s},
        {u"公\u00A0安"_s, u"公【不换行空格 U+00A0】安"_s},
        {u"公\u200B安"_s, u"公【零宽空格 U+200B】安"_s},
        {u"\uFEFF公安"_s, u"【零宽不换行空格 U+FEFF】公安"_s},
        {u"公\t安\n"_s, u"公【制表符 U+0009】安【换行符 U+000A】"_s},
        {u"公\r\n安"_s, u"公【回车符 U+000D】【换行符 U+000A】安"_s},
        {u"公\u2028安\u2029"_s, u"公【换行符 U+2028】安【段落分隔符 U+2029】"_s},
        {u"公\u2003安"_s, u"公【U+2003】安"_s},
        {u"公\u202E安"_s, u"公【U+202E】安"_s},
        {u"公\u0001安"_s, u"公【U+0001】安"_s},
        {u"公\u00AD安"_s, u"公【软连字符 U+00AD】安"_s},
        {u"😀安"_s, u"😀安"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(visibleText(c.text), c.shown);
    }
}

} // namespace
