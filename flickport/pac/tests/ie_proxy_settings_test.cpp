/*
 * Tests SetProcessProxy and SetAutoConfig against a registry store in a scratch folder and an
 * InternetSettings that records each option call. They check the values written to the Internet
 * Settings key, the exact order of option calls, and that publishing or withdrawing the PAC
 * address leaves the process proxy unchanged.
 */
#include "pac/ie_proxy_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/scratch_folder.h"

namespace flickport {
namespace {

namespace fs = std::filesystem;

class InternetProxySettingsTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir_); }

    // Opens the key again on every call, so each read sees what the function under test just
    // wrote.
    RegistryKey Key() const { return *store_.OpenKey(InternetSettingsKey); }
    // A store whose file cannot be made: its folder is a plain file.
    RegistryStore BrokenStore() const
    {
        // Creating a plain file at dir_/plain means dir_/plain/registry can never be created,
        // because its parent is not a folder.
        std::ofstream(dir_ / "plain") << "x";
        return RegistryStore(dir_ / "plain" / "registry");
    }

    fs::path dir_ = testing_support::ScratchFolder("proxy-settings");
    RegistryStore store_{dir_ / "registry"};
    InternetSettings options_;
};

const InternetProxyInfo kMainProxy{INTERNET_OPEN_TYPE_PROXY,
                                   "ftp=127.0.0.1:3128;gopher=127.0.0.1:3128;http=127.0.0.1:3128", ""};

TEST_F(InternetProxySettingsTest, ProcessProxyIsTheMainProxy)
{
    EXPECT_TRUE(SetProcessProxy(store_, options_, "127.0.0.1", "3128"));
    EXPECT_EQ(Key().ReadInteger("ProxyHttp1.1"), 1u);
    // Exactly two calls, in this order: set the proxy, then settings changed. The process proxy
    // path sends no refresh.
    EXPECT_EQ(options_.Calls(), (std::vector<InternetOptionCall>{{INTERNET_OPTION_PROXY, kMainProxy},
                                                                 {INTERNET_OPTION_SETTINGS_CHANGED, std::nullopt}}));
    EXPECT_EQ(options_.HttpProxy(), (ProxyEndpoint{"127.0.0.1", "3128"}));
}

TEST_F(InternetProxySettingsTest, ProcessProxyIgnoresRegistryFailure)
{
    EXPECT_TRUE(SetProcessProxy(BrokenStore(), options_, "127.0.0.1", "3128"));
    // The key cannot be opened, but the proxy option is still set and the result is still true.
    EXPECT_EQ(options_.Proxy(), kMainProxy);
}

TEST_F(InternetProxySettingsTest, AutoConfigWrittenAndRemoved)
{
    ASSERT_TRUE(SetAutoConfig(store_, options_, "127.0.0.1", "3129", "", true));
    EXPECT_EQ(Key().ReadString("AutoConfigURL"), "http://127.0.0.1:3129/application.pac");
    EXPECT_EQ(Key().ReadInteger("ProxyHttp1.1"), 1u);

    ASSERT_TRUE(SetAutoConfig(store_, options_, "127.0.0.1", "3129", "", false));
    EXPECT_FALSE(Key().ValueExists("AutoConfigURL"));
    // The disable branch deletes only AutoConfigURL, so ProxyHttp1.1 stays at 1 from the enable
    // call.
    EXPECT_EQ(Key().ReadInteger("ProxyHttp1.1"), 1u);
    // A second stop is harmless.
    EXPECT_TRUE(SetAutoConfig(store_, options_, "127.0.0.1", "3129", "", false));
    EXPECT_FALSE(Key().ValueExists("AutoConfigURL"));
}

TEST_F(InternetProxySettingsTest, AutoConfigKeepsTheProcessOnTheMainProxy)
{
    SetProcessProxy(store_, options_, "127.0.0.1", "3128");
    SetAutoConfig(store_, options_, "127.0.0.1", "3129", "", true);
    EXPECT_EQ(options_.Proxy(), kMainProxy);
    SetAutoConfig(store_, options_, "127.0.0.1", "3129", "", false);
    EXPECT_EQ(options_.Proxy(), kMainProxy);
    const auto calls = options_.Calls();
    // SetProcessProxy makes two calls, and each SetAutoConfig adds settings changed and refresh.
    // That gives 2 + 2 + 2 = 6. The loop checks the pairs at 2/3 and 4/5, and neither pair sets
    // the proxy.
    ASSERT_EQ(calls.size(), 6u);
    for (std::size_t i = 2; i < calls.size(); i += 2) {
        EXPECT_EQ(calls[i].option, INTERNET_OPTION_SETTINGS_CHANGED);
        EXPECT_EQ(calls[i + 1].option, INTERNET_OPTION_REFRESH);
    }
}

TEST_F(InternetProxySettingsTest, AutoConfigFailsWhenKeyCannotOpen)
{
    EXPECT_FALSE(SetAutoConfig(BrokenStore(), options_, "127.0.0.1", "3129", "", true));
    // When the key fails to open, SetAutoConfig returns before any option call.
    EXPECT_TRUE(options_.Calls().empty());
}

} // namespace
} // namespace flickport
