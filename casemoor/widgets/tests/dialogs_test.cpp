/*
 * Checks the dialogs layer. With a dialogs::ScriptedDialogs in scope, the calls show nothing but
 * are recorded, and confirmations take their answers from it; without one, real message boxes
 * open. Tests that need a real box queue a lambda on the application before making the call. The
 * lambda then runs inside the box's own modal loop, inspects the active modal widget and accepts
 * it, which lets the call return. Other tests cover a box's owner window, the Chinese text of
 * standard buttons, and an exception escaping a handler.
 */
#include "base/qt_translations.h"
#include "database/database_error.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"
#include "widgets/small_screen.h"
#include "widgets/wrappable_text.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace casemoor;

TEST(Dialogs, ScriptRecordsAndAnswers)
{
    dialogs::ScriptedDialogs script;
    // One queued answer goes to the first confirmation below, so the second confirmation finds
    // none and gets false.
    script.answer(true);
    dialogs::information(QStringLiteral("请先注册单位信息！"), QStringLiteral("信息！"));
    EXPECT_TRUE(dialogs::confirm(QStringLiteral("您确认退出本系统吗？")));
    EXPECT_FALSE(dialogs::confirm(QStringLiteral("unscripted")));
    // An unscripted file dialog gives no name, but its default path is still recorded as the last
    // text.
    EXPECT_EQ(dialogs::saveFileName(QStringLiteral("保存"), QStringLiteral("/tmp/a.xlsx"), QString()), std::nullopt);
    // There is one record per call, in call order: the information, two confirmations and the save
    // dialog.
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Information);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("信息！"));
    EXPECT_EQ(script.shown()[1].kind, dialogs::Kind::Confirmation);
    EXPECT_EQ(script.lastText(), QStringLiteral("/tmp/a.xlsx"));
}

TEST(Dialogs, EscapingExceptionBecomesTheErrorBox)
{
    dialogs::ScriptedDialogs script;
    // guarded returns false when its function throws and true when it returns; only the throw
    // shows a box, and that box's text carries the error's message.
    EXPECT_FALSE(guarded([] { throw DatabaseError(QStringLiteral("磁盘已满"), QStringLiteral("insert")); }));
    EXPECT_TRUE(guarded([] {}));
    // Only the throwing call recorded a box; the call that returned adds none.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Error);
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("磁盘已满")));
}

TEST(Dialogs, BoxesBelongToTheTopmostModalWindow)
{
    QDialog under;
    under.setWindowModality(Qt::ApplicationModal);
    under.show();
    QDialog opened;
    opened.setWindowModality(Qt::ApplicationModal);
    opened.show();
    // The window manager may still hold the older window active.
    QApplication::setActiveWindow(&under);
    ASSERT_EQ(QApplication::activeWindow(), &under);
    // The owner is the later modal dialog, even though the earlier one is active.
    EXPECT_EQ(dialogs::dialogOwner(), &opened);
}

TEST(Dialogs, StandardButtonsSpeakChinese)
{
    const auto texts = loadQtTranslations();
    ASSERT_NE(texts, nullptr) << "Qt's Chinese translation is not installed";
    QApplication::installTranslator(texts.get());
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    const QString yes = box.button(QMessageBox::Yes)->text();
    // The translator is removed before the check, so a failing check does not leave it installed
    // for the tests after it.
    QApplication::removeTranslator(texts.get());
    EXPECT_TRUE(yes.contains(QStringLiteral("是"))) << yes.toStdString();
}

// A short text must not make the box narrower than its caption.
TEST(Dialogs, BoxIsWiderThanItsCaption)
{
    const QString caption = QStringLiteral("上报行政复议案件报表导出数据");
    int width = 0;
    int captionWidth = 0;
    // Because it is queued, the lambda runs only once the box below has opened its event loop. It
    // measures the caption in the box's font made bold, then closes the box.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                width = box->width();
                QFont bold = box->font();
                bold.setBold(true);
                captionWidth = QFontMetrics(bold).horizontalAdvance(caption);
                box->accept();
            }
        },
        Qt::QueuedConnection);
    dialogs::information(QStringLiteral("好"), caption);
    EXPECT_GT(captionWidth, 0);
    // The box must exceed the bold caption by more than 60 pixels, although its text is a single
    // character.
    EXPECT_GT(width, captionWidth + 60);
}

// Whatever a message quotes, its box fits the smallest screen and shows the
// whole text, wrapping a long unbroken run anywhere.
TEST(Dialogs, BoxFitsTheScreenWhateverItQuotes)
{
    const QString letters = QString(400, u'a');
    QString manyLines;
    // These are sixty short lines, each ending in a newline, too many for a label within
    // kTallestWindow.
    for (int line = 1; line <= 60; ++line)
        manyLines += QStringLiteral("第%1行：本期新收不等于被申请人之和\n").arg(line);
    const struct {
        const char* what;
        QString text;
        bool scrolls;
    } cases[] = {
        {"400 letters pasted into the year box",
         QStringLiteral("“%1”不是有效的报表年度，请输入四位数字的年份。").arg(letters), false},
        {"400 letters alone", letters, false},
        {"a path without blanks",
         QStringLiteral("无法保存工作簿 /home/user/上报数据/") + QString(200, u'x') + QStringLiteral(".xlsx"), false},
        {"1,000 digits", QString(1000, u'8'), false},
        {"markup is shown as typed", QStringLiteral("<b>") + letters + QStringLiteral("</b>"), false},
        {"a short message", QStringLiteral("排序成功！"), false},
        {"32,767 letters, all a year box holds, scroll",
         QStringLiteral("“%1”不是有效的报表年度，请输入四位数字的年份。").arg(QString(32767, u'a')), true},
        {"sixty lines scroll", manyLines, true},
    };
    // Each case opens a real error box. Short or unbroken texts must sit whole in a plain-text
    // label, while the last two cases must move to a scrolling plain-text view instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                seen = true;
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                const auto* scrolled = box->findChild<QPlainTextEdit*>();
                // Every box must fit within kWidestWindow and kTallestWindow, whichever way it
                // shows its text.
                EXPECT_LE(box->width(), kWidestWindow);
                EXPECT_LE(box->height(), kTallestWindow);
                if (label && label->isVisible()) {
                    EXPECT_FALSE(c.scrolls);
                    EXPECT_EQ(label->textFormat(), Qt::PlainText);
                    // The label may carry kBreakOpportunity characters that allow wrapping; once
                    // they are removed, the text must be exactly the message.
                    EXPECT_EQ(QString(label->text()).remove(kBreakOpportunity), c.text);
                    EXPECT_GE(label->width(), label->minimumSizeHint().width());
                    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
                    EXPECT_LE(label->geometry().right(), box->width());
                } else if (scrolled) {
                    EXPECT_TRUE(c.scrolls);
                    EXPECT_EQ(scrolled->toPlainText(), c.text);
                    EXPECT_TRUE(scrolled->isVisible());
                    EXPECT_GT(scrolled->verticalScrollBar()->maximum(), 0);
                    // The view must scroll vertically only: a horizontal maximum of 0 means every
                    // line wraps inside the view.
                    EXPECT_EQ(scrolled->horizontalScrollBar()->maximum(), 0);
                    EXPECT_LE(scrolled->geometry().bottom(), box->height());
                } else {
                    ADD_FAILURE() << "the box shows no text";
                }
                box->accept();
            },
            Qt::QueuedConnection);
        dialogs::error(c.text);
        // This fails if no modal QMessageBox was found, since the lambda then returned early.
        EXPECT_TRUE(seen);
    }
}
