// The user's Internet Settings as the settings window leaves them through
// the PAC proxy's start, stops and the library's end.
#include <gtest/gtest.h>

#include "forms/proxy_form.h"
#include "pac/ie_proxy_settings.h"
#include "testing/fake_parts.h"

namespace flickport {
namespace {

using testing_support::FakeFrame;
using testing_support::ScratchFolder;

// Members start in declaration order, so the scratch folder exists before the fake frame using it
// and the form built from its parts. TearDown destroys a form still held and removes the folder.
class PacProxyRegistryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (form)
            form->Destroy();
        std::filesystem::remove_all(folder);
    }

    // Reads the Internet Settings key afresh from the store under the folder on each call; it
    // assumes the key exists.
    RegistryKey Key() const { return *RegistryStore(folder / "registry").OpenKey(InternetSettingsKey); }

    std::filesystem::path folder = ScratchFolder("pac-registry");
    FakeFrame frame{folder};
    std::shared_ptr<TproxyForm> form = TproxyForm::Create(frame.Parts());
};

const InternetProxyInfo kMainProxy{INTERNET_OPEN_TYPE_PROXY,
                                   "ftp=127.0.0.1:3128;gopher=127.0.0.1:3128;http=127.0.0.1:3128", ""};

TEST_F(PacProxyRegistryTest, BindStopStopAgain)
{
    ASSERT_TRUE(form->BindMain("3128"));
    ASSERT_TRUE(form->BindTrue("3129"));
    EXPECT_EQ(Key().ReadString("AutoConfigURL"), "http://127.0.0.1:3129/application.pac");
    EXPECT_EQ(Key().ReadInteger("ProxyHttp1.1"), 1u);
    EXPECT_EQ(frame.internet.Proxy(), kMainProxy);

    // Stopping the PAC proxy removes only the script address. ProxyHttp1.1 and the process proxy
    // stay, and a second stop changes nothing.
    form->StopTrue();
    EXPECT_FALSE(Key().ValueExists("AutoConfigURL"));
    EXPECT_EQ(Key().ReadInteger("ProxyHttp1.1"), 1u);
    EXPECT_EQ(frame.internet.Proxy(), kMainProxy);

    form->StopTrue();
    EXPECT_FALSE(Key().ValueExists("AutoConfigURL"));
    EXPECT_EQ(Key().ReadInteger("ProxyHttp1.1"), 1u);

    // A fresh start after the stops publishes the address again.
    ASSERT_TRUE(form->BindTrue("3130"));
    EXPECT_EQ(Key().ReadString("AutoConfigURL"), "http://127.0.0.1:3130/application.pac");
}

TEST_F(PacProxyRegistryTest, DestroyWhileActiveRemovesAddress)
{
    ASSERT_TRUE(form->BindMain("3128"));
    ASSERT_TRUE(form->BindTrue("3129"));
    form->Destroy();
    // Released after Destroy so that TearDown does not destroy the form again.
    form.reset();
    EXPECT_FALSE(Key().ValueExists("AutoConfigURL"));
    EXPECT_EQ(Key().ReadInteger("ProxyHttp1.1"), 1u);
    // The process proxy of the main proxy stays.
    EXPECT_EQ(frame.internet.Proxy(), kMainProxy);
}

TEST_F(PacProxyRegistryTest, FailedBindWritesNothing)
{
    // With the bind made to fail, neither value is written.
    frame.listeners->bindResult = false;
    EXPECT_FALSE(form->BindTrue("3129"));
    EXPECT_FALSE(Key().ValueExists("AutoConfigURL"));
    EXPECT_FALSE(Key().ValueExists("ProxyHttp1.1"));
}

} // namespace
} // namespace flickport
