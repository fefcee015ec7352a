// Where a message may break: only a run wider than the room, and there
// between any two characters.
#include "widgets/wrappable_text.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace casemoor;

namespace {

// Each text is wrapped for a room of 200 pixels in the default font, and with the break characters
// removed it must be unchanged. A breaks value of -1 leaves the count unchecked. 400 letters get
// 399 breaks, one between each pair, while Chinese text and blank-separated words get none, since
// they can break already.
TEST(WrappableText, OnlyRunsWiderThanTheRoomBreakAnywhere)
{
    const QString letters = QString(400, u'a');
    // Two hundred letters, each followed by a combining accent, get 199 breaks: one between pairs,
    // never inside one.
    const QString accented = QStringLiteral("e\u0301").repeated(200);
    const QString astral = QStringLiteral("\U0001D49C").repeated(200);
    const struct {
        const char* what;
        QString text;
        int breaks; // break opportunities added
        bool changed;
    } cases[] = {
        {"a short message", QStringLiteral("请输入四位数字的年份。"), 0, false},
        {"Chinese breaks anywhere already", QString(300, QChar(0x5E74)), 0, false},
        {"words of a sentence", QStringLiteral("no such table: userright ").repeated(20), 0, false},
        {"400 pasted letters", letters, 399, true},
        {"400 letters quoted in a message",
         QStringLiteral("“%1”不是有效的报表年度，请输入四位数字的年份。").arg(letters), -1, true},
        {"a run wider than the room and its blank", letters + QStringLiteral(" 年份"), 399, true},
        {"a letter and its accent stay together", accented, 199, true},
        {"a character outside the basic plane stays whole", astral, 199, true},
        {"a long path", QStringLiteral("/home/user/") + QString(60, u'x') + QStringLiteral(".xlsx"), -1, true},
        {"empty", QString(), 0, false},
    };
    const QFontMetrics metrics{QFont()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString wrapped = wrappableText(c.text, metrics, 200);
        EXPECT_EQ(QString(wrapped).remove(kBreakOpportunity), c.text);
        EXPECT_EQ(wrapped != c.text, c.changed);
        if (c.breaks >= 0) {
            EXPECT_EQ(wrapped.count(kBreakOpportunity), c.breaks);
        }
        // No break may follow a high surrogate, where it would split a character outside the basic
        // plane.
        for (qsizetype i = 0; i + 1 < wrapped.size(); ++i) {
            if (wrapped.at(i + 1) == kBreakOpportunity) {
                EXPECT_FALSE(wrapped.at(i).isHighSurrogate()) << i;
            }
        }
        // No zero-width space may come between a letter and its accent.
        EXPECT_FALSE(wrapped.contains(QStringLiteral("e\u200B\u0301")));
    }
}

} // namespace
