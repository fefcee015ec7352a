/*
 * Checks SetAutoConfig and SetProcessProxy against a registry kept in a scratch folder and an
 * InternetSettings that records each option call. Each test reads the Internet settings key back
 * through the fixture's Key() and compares the recorded calls with the expected order: option 38
 * with a proxy record, then 39, and also 37 after an auto-config change.
 */
#include "core/ie_proxy_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "forms/tests/fake_parts.h"

namespace flickport {
namespace {

class IeProxySettingsTest : public testing::Test {
protected:
    std::filesystem::path folder = testing_support::ScratchFolder("ie");
    RegistryStore registry{folder / "registry"};
    InternetSettings internet;

    // Opens without creating, so a test sees only what the call under test wrote; the result is
    // empty if that call never made the key.
    std::optional<RegistryKey> Key() const { return registry.OpenKey(InternetSettingsKey, false); }
};

TEST_F(IeProxySettingsTest, EnablingPublishesThePacAddressAndTellsTheOptions)
{
    ASSERT_TRUE(SetAutoConfig(registry, internet, "127.0.0.1", "8081", "", true));
    EXPECT_EQ(Key()->ReadString("AutoConfigURL"), "http://127.0.0.1:8081/application.pac");
    EXPECT_EQ(Key()->ReadInteger("ProxyHttp1.1"), 1u);
    const InternetProxyInfo info{INTERNET_OPEN_TYPE_PROXY, "http://127.0.0.1:8081/application.pac", ""};
    // Auto-config records three calls: the proxy record naming the PAC address, then settings
    // changed, then refresh.
    EXPECT_EQ(internet.Calls(), (std::vector<InternetOptionCall>{{38, info}, {39, std::nullopt}, {37, std::nullopt}}));
}

TEST_F(IeProxySettingsTest, DisablingRemovesOnlyTheAddressAndMakesTheSameCalls)
{
    SetAutoConfig(registry, internet, "127.0.0.1", "8081", "", true);
    ASSERT_TRUE(SetAutoConfig(registry, internet, "127.0.0.1", "8081", "", false));
    EXPECT_FALSE(Key()->ValueExists("AutoConfigURL"));
    EXPECT_EQ(Key()->ReadInteger("ProxyHttp1.1"), 1u);
    const auto calls = internet.Calls();
    // Six calls in all: three from the enabling setup and three from disabling. calls[3] equal to
    // calls[0] shows that disabling sends the same proxy record as enabling.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[3], calls[0]);
}

TEST_F(IeProxySettingsTest, AKeyThatCannotBeOpenedStopsAutoConfigButNotTheProcessProxy)
{
    { std::ofstream(folder / "file") << "x"; }
    // A store path that runs through a regular file cannot be created, so opening its key fails.
    const RegistryStore broken(folder / "file" / "registry");
    EXPECT_FALSE(SetAutoConfig(broken, internet, "127.0.0.1", "8081", "", true));
    // Nothing is recorded because the key is opened before any option call is made.
    EXPECT_TRUE(internet.Calls().empty());
    EXPECT_TRUE(SetProcessProxy(broken, internet, "127.0.0.1", "3128"));
    // The process proxy still makes its two calls (38 and 39) although the same key cannot be
    // opened.
    EXPECT_EQ(internet.Calls().size(), 2u);
}

TEST_F(IeProxySettingsTest, ProcessProxyNamesTheMainProxyForThreeSchemes)
{
    ASSERT_TRUE(SetProcessProxy(registry, internet, "127.0.0.1", "3128"));
    EXPECT_EQ(Key()->ReadInteger("ProxyHttp1.1"), 1u);
    const InternetProxyInfo info{INTERNET_OPEN_TYPE_PROXY,
                                 "ftp=127.0.0.1:3128;gopher=127.0.0.1:3128;http=127.0.0.1:3128", ""};
    // Unlike auto-config, the process proxy sends no refresh (37).
    EXPECT_EQ(internet.Calls(), (std::vector<InternetOptionCall>{{38, info}, {39, std::nullopt}}));
    EXPECT_EQ(internet.HttpProxy(), (ProxyEndpoint{"127.0.0.1", "3128"}));
}

} // namespace
} // namespace flickport
