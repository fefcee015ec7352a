#include "base/qt_translations.h"
#include "database/database_error.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace casemoor;

TEST(Dialogs, ScriptRecordsAndAnswers)
{
    dialogs::ScriptedDialogs script;
    script.answer(true);
    dialogs::information(QStringLiteral("请先注册单位信息！"), QStringLiteral("信息！"));
    EXPECT_TRUE(dialogs::confirm(QStringLiteral("您确认退出本系统吗？")));
    EXPECT_FALSE(dialogs::confirm(QStringLiteral("unscripted")));
    EXPECT_EQ(dialogs::saveFileName(QStringLiteral("保存"), QStringLiteral("/tmp/a.xlsx"), QString()), std::nullopt);
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Information);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("信息！"));
    EXPECT_EQ(script.shown()[1].kind, dialogs::Kind::Confirmation);
    EXPECT_EQ(script.lastText(), QStringLiteral("/tmp/a.xlsx"));
}

TEST(Dialogs, EscapingExceptionBecomesTheErrorBox)
{
    dialogs::ScriptedDialogs script;
    EXPECT_FALSE(guarded([] { throw DatabaseError(QStringLiteral("磁盘已满"), QStringLiteral("insert")); }));
    EXPECT_TRUE(guarded([] {}));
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
    EXPECT_EQ(dialogs::dialogOwner(), &opened);
}

TEST(Dialogs, StandardButtonsSpeakChinese)
{
    const auto texts = loadQtTranslations();
    ASSERT_NE(texts, nullptr) << "Qt's Chinese translation is not installed";
    QApplication::installTranslator(texts.get());
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    const QString yes = box.button(QMessageBox::Yes)->text();
    QApplication::removeTranslator(texts.get());
    EXPECT_TRUE(yes.contains(QStringLiteral("是"))) << yes.toStdString();
}

// A short text must not make the box narrower than its caption.
TEST(Dialogs, BoxIsWiderThanItsCaption)
{
    const QString caption = QStringLiteral("上报行政复议案件报表导出数据");
    int width = 0;
    int captionWidth = 0;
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
    EXPECT_GT(width, captionWidth + 60);
}
