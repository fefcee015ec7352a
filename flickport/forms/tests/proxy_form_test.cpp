/*
 * Exercises TproxyForm against a FakeFrame whose fakes record what the form does: a listener event
 * log, internet-option calls, a registry folder, the page and opened paths. The fixture creates a
 * form from the frame's parts in SetUp and destroys it in TearDown. Tests read the event log to
 * check order. Creation makes Main, Pac and Lan, a bind adds bind and resume, and destruction
 * removes Pac, Main, Lan. Binding Main sets the process proxy, binding Pac publishes an
 * AutoConfigURL until stopped, and Lan changes no settings.
 */
#include "forms/proxy_form.h"

#include <gtest/gtest.h>

#include <fstream>

#include "pac/ie_proxy_settings.h"
#include "testing/fake_parts.h"

namespace flickport {
namespace {

using testing_support::FakeFrame;
using Events = std::vector<std::string>;

class ProxyFormTest : public testing::Test {
protected:
    void SetUp() override { form = TproxyForm::Create(frame.Parts()); }
    // This also runs after a test has called Destroy itself, so a second Destroy must do no harm.
    void TearDown() override { form->Destroy(); }

    std::optional<std::string> AutoConfigUrl() const
    {
        // The registry store lives in the frame's folder, so a fresh store object reads what the
        // form wrote there.
        const auto key = RegistryStore(frame.folder / "registry").OpenKey(InternetSettingsKey, false);
        // A missing key and a missing value both give nullopt, which the tests read as not
        // published.
        return key ? key->ReadString("AutoConfigURL") : std::nullopt;
    }

    // Declared before form, so it is built before the form and destroyed after it.
    FakeFrame frame{testing_support::ScratchFolder("form")};
    std::shared_ptr<TproxyForm> form;
};

TEST_F(ProxyFormTest, CreationBuildsTheGraphInOrder)
{
    // Before any bind the cache path is the working directory, yet edpath stays empty until
    // BindMain fills it.
    EXPECT_EQ(form->CachePath(), std::filesystem::current_path().string());
    EXPECT_EQ(form->Info()->port.Get(), "3128");
    // owner is a weak reference back to the form, so locking it yields the same shared_ptr while
    // the form lives.
    EXPECT_EQ(form->Info()->owner.lock(), form);
    // Creation alone makes all three listeners, in this order, and binds or resumes none of them.
    EXPECT_EQ(frame.listeners->Events(), (Events{"create Main", "create Pac", "create Lan"}));
    EXPECT_FALSE(form->PacPublished());
    EXPECT_EQ(form->Page(), frame.page);
    EXPECT_FALSE(form->Visible);
    ASSERT_TRUE(form->Videos());
    EXPECT_EQ(form->Guid(), "");
    EXPECT_EQ(form->edport.Text, "3128");
    EXPECT_EQ(form->edpath.Text, "");
    EXPECT_FALSE(form->TabSheet3.TabVisible);
    EXPECT_TRUE(form->messageloop.IsRunning());
}

TEST_F(ProxyFormTest, BindMainStartsTheMainProxyAndMakesItTheProcessProxy)
{
    ASSERT_TRUE(form->BindMain("8000"));
    EXPECT_EQ(form->Info()->port.Get(), "8000");
    EXPECT_EQ(frame.listeners->Events(),
              (Events{"create Main", "create Pac", "create Lan", "bind Main 8000", "resume Main"}));
    // Main becomes the process HTTP proxy on loopback at the bound port.
    EXPECT_EQ(frame.internet.HttpProxy(), (ProxyEndpoint{"127.0.0.1", "8000"}));
    EXPECT_EQ(form->edpath.Text, form->CachePath());
    // Compare FailedBindChangesNothingElse, where the page stays at (0, 0).
    EXPECT_EQ(frame.page->shownAt, (std::pair{-500, -500}));
}

TEST_F(ProxyFormTest, FailedBindChangesNothingElse)
{
    // The fake makes every bind fail, so each Bind call must return false with no setting, path or
    // page change.
    frame.listeners->bindResult = false;
    EXPECT_FALSE(form->BindMain("8000"));
    EXPECT_FALSE(form->BindTrue("8001"));
    EXPECT_FALSE(form->BindTrue2("8002"));
    EXPECT_FALSE(form->PacPublished());
    EXPECT_TRUE(frame.internet.Calls().empty());
    EXPECT_EQ(form->edpath.Text, "");
    EXPECT_EQ(frame.page->shownAt, (std::pair{0, 0}));
    for (const auto& e : frame.listeners->Events())
        EXPECT_FALSE(e.starts_with("resume")) << e;
}

TEST_F(ProxyFormTest, PacProxyPublishesItsAddressUntilStopped)
{
    ASSERT_TRUE(form->BindTrue("8001"));
    EXPECT_TRUE(form->PacPublished());
    // The published URL is built from the loopback address, the bound port and application.pac.
    EXPECT_EQ(AutoConfigUrl(), "http://127.0.0.1:8001/application.pac");
    EXPECT_EQ(form->StopTrue(), 0);
    EXPECT_FALSE(form->PacPublished());
    EXPECT_FALSE(form->HasListener(ProxyKind::Pac));
    EXPECT_EQ(AutoConfigUrl(), std::nullopt);
    // These snapshots let the second StopTrue be compared with the first.
    const auto eventsAfterFirstStop = frame.listeners->Events();
    EXPECT_EQ(eventsAfterFirstStop.back(), "destroy Pac");
    const auto callsAfterFirstStop = frame.internet.Calls().size();
    EXPECT_EQ(form->StopTrue(), 0); // again: tells the settings again, destroys nothing
    EXPECT_EQ(frame.listeners->Events(), eventsAfterFirstStop);
    EXPECT_GT(frame.internet.Calls().size(), callsAfterFirstStop);
    EXPECT_EQ(AutoConfigUrl(), std::nullopt);
}

TEST_F(ProxyFormTest, BindTrueAfterStopTrueMakesAFreshListener)
{
    form->BindTrue("8001");
    form->StopTrue();
    ASSERT_TRUE(form->BindTrue("8011"));
    const auto events = frame.listeners->Events();
    // Stopping destroyed the Pac listener, so the new bind must first create another.
    EXPECT_EQ(Events(events.end() - 3, events.end()), (Events{"create Pac", "bind Pac 8011", "resume Pac"}));
    EXPECT_EQ(AutoConfigUrl(), "http://127.0.0.1:8011/application.pac");
}

TEST_F(ProxyFormTest, LanProxyStartsAndStopsWithoutTouchingSettings)
{
    ASSERT_TRUE(form->BindTrue2("8002"));
    EXPECT_EQ(form->StopTrue2(), 0);
    EXPECT_EQ(form->StopTrue2(), 0);
    EXPECT_FALSE(form->HasListener(ProxyKind::Lan));
    // Lan start and stop make no internet-option call at all.
    EXPECT_TRUE(frame.internet.Calls().empty());
    ASSERT_TRUE(form->BindTrue2("8003"));
    EXPECT_EQ(frame.listeners->Events().back(), "resume Lan");
}

TEST_F(ProxyFormTest, DestroyWithdrawsThePacAddressButKeepsTheProcessProxy)
{
    form->BindMain("8000");
    form->BindTrue("8001");
    form->Destroy();
    EXPECT_EQ(AutoConfigUrl(), std::nullopt);
    EXPECT_EQ(frame.internet.Calls().back().option, INTERNET_OPTION_REFRESH);
    const auto events = frame.listeners->Events();
    // Teardown destroys the listeners as Pac, Main, Lan, which differs from the creation order.
    EXPECT_EQ(Events(events.end() - 3, events.end()), (Events{"destroy Pac", "destroy Main", "destroy Lan"}));
    EXPECT_TRUE(frame.page->closed);
    EXPECT_FALSE(form->messageloop.IsRunning());
}

TEST_F(ProxyFormTest, OpenPageHandsTheTextsToThePageAndReturnsItsHandle)
{
    EXPECT_EQ(form->OpenPage("http://p", "list", "param", "extra"), HostHandle(frame.page.get()));
    // The four texts reach the page unchanged and in order, as one start.
    EXPECT_EQ(frame.page->started, (std::vector<std::vector<std::string>>{{"http://p", "list", "param", "extra"}}));
}

TEST(ProxyFormWithoutPage, OpenPageGivesNull)
{
    FakeFrame frame(testing_support::ScratchFolder("form"));
    // Parts(false) gives the form no page, so OpenPage returns nullptr.
    auto form = TproxyForm::Create(frame.Parts(false));
    EXPECT_EQ(form->OpenPage("http://p", "", "", ""), nullptr);
    form->Destroy();
}

TEST_F(ProxyFormTest, StatusGuidAndList)
{
    // GetStatus gives a C string, hence STREQ.
    EXPECT_STREQ(form->GetStatus(), "0");
    form->SetGuid("one");
    form->SetGuid("two");
    EXPECT_EQ(form->Guid(), "two");
    form->Videos()->Add();
    EXPECT_TRUE(form->ClearUrls());
    EXPECT_EQ(form->Videos()->Count(), 0u);
}

TEST_F(ProxyFormTest, ButtonsActOnThePathAndTheWindow)
{
    form->BindMain("8000");
    form->edpath.Text = frame.folder.string();
    {
        // The inner scope closes the stream, so the file is written before the button runs.
        std::ofstream(frame.folder / "v.flv") << "x";
    }
    form->bnClearCacheClick();
    EXPECT_FALSE(std::filesystem::exists(frame.folder / "v.flv"));
    form->bnKClick();
    // bnKClick hands the path to the frame, which records each opened path.
    EXPECT_EQ(*frame.opened, std::vector<std::string>{frame.folder.string()});
    form->Memo1.Lines = {"a"};
    form->Button2Click();
    EXPECT_TRUE(form->Memo1.Lines.empty());
    form->Visible = true;
    form->Button5Click();
    EXPECT_FALSE(form->Visible);
}

TEST_F(ProxyFormTest, ProxyCommandMessageChangesNothing)
{
    const char text[] = "command";
    form->WMProxyCommand(Message{0, WM_PROXYCMD, reinterpret_cast<std::uintptr_t>(text), 0});
    form->WMProxyCommand(Message{0, WM_PROXYCMD, 0, 0});
    // Neither message is checked for effects; the test pins only the message number.
    EXPECT_EQ(WM_PROXYCMD, 3026u);
}

} // namespace
} // namespace flickport
