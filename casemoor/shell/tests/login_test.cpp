/*
 * Drives the login window `TForm2` against a scratch database that holds one registered agency,
 * with every message box answered by a dialog script. The tests check that a wrong password keeps
 * the login open with its text masked and kept, that the right password hides it and shows
 * `TForm1`, and that a blank name is refused. A last test checks that declining the exit question
 * keeps the main window open.
 */
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "testing/registered_agency.h"
#include "testing/scratch_database.h"
#include "widgets/dialogs.h"

#include <gtest/gtest.h>
#include <memory>

using namespace casemoor;

// Each test gets its own scratch database and dialog script. The script records every message
// shown and supplies the answers queued with answer().
class LoginWindow : public ::testing::Test {
protected:
    ScratchDatabase scratch;
    dialogs::ScriptedDialogs script;
};

TEST_F(LoginWindow, ShowsAgencyAndLogsIn)
{
    registerAgency(QStringLiteral("admin"), QStringLiteral("pw"));
    auto login = std::make_unique<TForm2>();
    auto main = std::make_unique<TForm1>();
    EXPECT_EQ(Form2, login.get());
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->Label3->text(), QStringLiteral("河北省石家庄市人民政府法制办公室"));

    login->edt1->setText(QStringLiteral("admin"));
    // The password differs from the registered one only in letter case, so the check must compare
    // case by case and refuse it.
    login->edt2->setText(QStringLiteral("PW"));
    login->btn1Click();
    EXPECT_EQ(script.lastText(), QStringLiteral("用户名或者是密码出错！"));
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->edt2->text(), QStringLiteral("PW"));
    EXPECT_EQ(login->edt2->displayText(), QStringLiteral("**"));

    login->edt2->setText(QStringLiteral("pw"));
    // Return in the password field logs in like the button. The single dialog counted in the end
    // is the earlier error, so a successful login shows no message.
    emit login->edt2->returnPressed();
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(LoginWindow, BlankNameAsksForIt)
{
    registerAgency(QStringLiteral("admin"), QStringLiteral("pw"));
    TForm2 login;
    login.edt1->setText(QStringLiteral("  "));
    login.btn1->click();
    EXPECT_EQ(script.lastText(), QStringLiteral("请输入用户名！"));
}

TEST_F(LoginWindow, ExitQuestionAnsweredNoKeepsMainWindow)
{
    TForm1 main;
    main.show();
    script.answer(false);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(script.lastText(), QStringLiteral("您确认退出本系统吗？"));
}
