/*
 * Checks ParsePortText against a table of accepted and refused texts, and checks the endpoint
 * helpers. The helper tests cover which numeric addresses count as local-only, how addresses print
 * as text, and whether this machine's own interface addresses count as its own. The interface test
 * lists addresses with getifaddrs itself, so it follows whatever interfaces the test machine has.
 */
#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "sockets/endpoint.h"
#include "sockets/port_text.h"

namespace flickport {
namespace {

TEST(PortText, OnlyPlainDecimalsInRange)
{
    // Leading zeros pass because only the digits and the range are checked; signs, spaces,
    // letters, empty text, 0, and values past 65535 or with too many digits fail.
    const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
        {"3128", 3128},           {"1", 1},
        {"65535", 65535},         {"08080", 8080},
        {"0", std::nullopt},      {"65536", std::nullopt},
        {"", std::nullopt},       {"-1", std::nullopt},
        {" 80", std::nullopt},    {"80 ", std::nullopt},
        {"8o", std::nullopt},     {"+80", std::nullopt},
        {"999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // SCOPED_TRACE adds this case's text to any failure message inside the iteration.
        SCOPED_TRACE(text);
        EXPECT_EQ(ParsePortText(text), expected);
    }
}

TEST(Endpoint, LocalOnlyAddresses)
{
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true}, {"127.1.2.3", true},        {"0.0.0.0", true},          {"::1", true},
        {"::", true},        {"::ffff:127.0.0.1", true}, {"10.0.0.1", false},        {"192.168.1.5", false},
        {"8.8.8.8", false},  {"2001:db8::1", false},     {"::ffff:10.0.0.1", false},
    };
    for (const auto& [ip, local] : cases) {
        SCOPED_TRACE(ip);
        const auto e = NumericEndpoint(ip, 80);
        ASSERT_TRUE(e);
        EXPECT_EQ(IsLocalOnlyAddress(*e), local);
    }
}

TEST(Endpoint, TextShowsMappedAddressesAsIpv4)
{
    EXPECT_EQ(EndpointAddressText(*NumericEndpoint("::ffff:127.0.0.2", 1)), "127.0.0.2");
    EXPECT_EQ(EndpointAddressText(*NumericEndpoint("127.0.0.1", 1)), "127.0.0.1");
    EXPECT_EQ(EndpointAddressText(*NumericEndpoint("::1", 1)), "::1");
    // A host name is not numeric, so no endpoint comes back.
    EXPECT_FALSE(NumericEndpoint("localhost", 1));
}

TEST(Endpoint, ThisMachinesAddressesIncludeItsInterfaces)
{
    EXPECT_TRUE(IsThisMachinesAddress(*NumericEndpoint("127.0.0.5", 80)));
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    std::vector<std::string> own;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // Only IPv4 interface addresses are checked, and entries without an address are skipped.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        Endpoint e;
        // Only sockaddr_in's size is copied, matching the family checked above.
        std::memcpy(&e.storage, i->ifa_addr, sizeof(sockaddr_in));
        e.length = sizeof(sockaddr_in);
        own.push_back(EndpointAddressText(e));
        SCOPED_TRACE(own.back());
        EXPECT_TRUE(IsThisMachinesAddress(e));
    }
    freeifaddrs(list);
    ASSERT_FALSE(own.empty());
    // Takes the first 203.0.113.x that is not one of this machine's addresses and expects it not
    // to count; the loop stops after that one.
    for (int last = 1; last < 255; ++last) {
        const std::string other = "203.0.113." + std::to_string(last);
        if (std::find(own.begin(), own.end(), other) == own.end()) {
            EXPECT_FALSE(IsThisMachinesAddress(*NumericEndpoint(other, 80))) << other;
            break;
        }
    }
}

} // namespace
} // namespace flickport
