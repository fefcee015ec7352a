/*
 * Tests the proxy handling of InternetSettings: HttpProxyOf turns proxy text into the endpoint
 * plain HTTP should use, InternetSetOption applies a proxy record and logs each accepted call with
 * its option number, and ProcessInternetSettings returns one shared object.
 */
#include "desktop/inet_settings.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

struct ProxyTextCase {
    const char* text;
    std::optional<ProxyEndpoint> expected;
};

// Shows the proxy text in failure messages.
void PrintTo(const ProxyTextCase& c, std::ostream* os)
{
    *os << c.text;
}

class HttpProxyOfTest : public testing::TestWithParam<ProxyTextCase> {};

TEST_P(HttpProxyOfTest, FindsThePlainHttpProxy)
{
    EXPECT_EQ(HttpProxyOf(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HttpProxyOfTest,
    testing::Values(ProxyTextCase{"ftp=127.0.0.1:3128;gopher=127.0.0.1:3128;http=127.0.0.1:3128",
                                  ProxyEndpoint{"127.0.0.1", "3128"}},
                    ProxyTextCase{"10.0.0.1:8080", ProxyEndpoint{"10.0.0.1", "8080"}},
                    ProxyTextCase{"proxyhost", ProxyEndpoint{"proxyhost", "80"}},
                    ProxyTextCase{"http://127.0.0.1:9000/application.pac", ProxyEndpoint{"127.0.0.1", "9000"}},
                    ProxyTextCase{"ftp=a:1;https=b:2", std::nullopt}, ProxyTextCase{"", std::nullopt}));

TEST(InternetSettingsTest, ProxyOptionAppliesTheRecordAndEveryCallIsRecorded)
{
    InternetSettings settings;
    EXPECT_FALSE(settings.Proxy());
    const InternetProxyInfo info{INTERNET_OPEN_TYPE_PROXY, "http=127.0.0.1:3128", ""};
    EXPECT_TRUE(settings.InternetSetOption(INTERNET_OPTION_PROXY, &info));
    EXPECT_TRUE(settings.InternetSetOption(INTERNET_OPTION_SETTINGS_CHANGED));
    EXPECT_TRUE(settings.InternetSetOption(INTERNET_OPTION_REFRESH));
    EXPECT_EQ(settings.Proxy(), info);
    EXPECT_EQ(settings.HttpProxy(), (ProxyEndpoint{"127.0.0.1", "3128"}));
    // The log keeps every accepted call in order, and only the proxy call carries the record.
    EXPECT_EQ(settings.Calls(), (std::vector<InternetOptionCall>{{38, info}, {39, std::nullopt}, {37, std::nullopt}}));
}

TEST(InternetSettingsTest, DirectAccessClearsTheProxyAndBadCallsFail)
{
    InternetSettings settings;
    const InternetProxyInfo proxy{INTERNET_OPEN_TYPE_PROXY, "h:1", ""};
    settings.InternetSetOption(INTERNET_OPTION_PROXY, &proxy);
    const InternetProxyInfo direct{INTERNET_OPEN_TYPE_DIRECT, "", ""};
    settings.InternetSetOption(INTERNET_OPTION_PROXY, &direct);
    EXPECT_FALSE(settings.Proxy());
    EXPECT_FALSE(settings.InternetSetOption(INTERNET_OPTION_PROXY, nullptr));
    EXPECT_FALSE(settings.InternetSetOption(99));
    // Only the two proxy calls are logged, because the null record and the unknown option 99 both
    // fail.
    EXPECT_EQ(settings.Calls().size(), 2u);
}

TEST(InternetSettingsTest, TheProcessHasOneSetting)
{
    EXPECT_EQ(&ProcessInternetSettings(), &ProcessInternetSettings());
}

} // namespace
} // namespace flickport
