/*
 * Checks the GET request texts built for service and page fetches. ApiRequestText writes a fixed
 * header set. FetchRequestText uses the page header set unless it is given a request-lines
 * function such as QqPlayerRequestLines or Ku6FileRequestLines, which can change the headers,
 * their order and the target. IsSafeRequestText screens a request target before it is written into
 * a request line.
 */
#include "resolvers/ku6_site.h"
#include "resolvers/qq_site.h"
#include "resolvers/request_text.h"
#include "resolvers/site_hosts.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

// The User-Agent line shared by plain and qq page requests; the ku6 file request writes its own
// longer one.
const std::string kPageAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; Tencent33Traveler ; "
                               "TencentTraveler ; Goyoo; Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1) )\r\n";

TEST(RequestText, ServiceRequest)
{
    EXPECT_EQ(ApiRequestText("/fetchVideo4Player/abc.html", "v.ku6.com", "80"),
              "GET /fetchVideo4Player/abc.html HTTP/1.1\r\n"
              "Accept: */*\r\n"
              "Accept-Language: zh-cn\r\n"
              "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)\r\n"
              "Host: v.ku6.com\r\n"
              "Connection: Keep-Alive\r\n"
              "\r\n");
    // A port other than 80 is written into the Host line after a colon.
    EXPECT_NE(ApiRequestText("/", "h", "8080").find("\r\nHost: h:8080\r\n"), std::string::npos);
}

TEST(RequestText, PageRequests)
{
    const SiteHosts& hosts = DefaultSiteHosts();
    EXPECT_EQ(FetchRequestText("/a?b=1", "x.com", "80", hosts),
              "GET /a?b=1 HTTP/1.1\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n" + kPageAgent +
                  "Host: x.com\r\nConnection: Keep-Alive\r\n\r\n");
    // The qq lines keep the page headers, add port 81 to Host, and put Referer and flash-version
    // lines after Connection.
    EXPECT_EQ(FetchRequestText("/v1/x", "x.com", "81", hosts, QqPlayerRequestLines),
              "GET /v1/x HTTP/1.1\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n" + kPageAgent +
                  "Host: x.com:81\r\nConnection: Keep-Alive\r\n"
                  "Referer: http://imgcache.qq.com/v1/res/QQPlayer.swf\r\n"
                  "x-flash-version: 10,0,12,36\r\n\r\n");
    // The ku6 lines append "?ref=out" after the whole target, existing query included, and write
    // Host and Connection after their own headers.
    EXPECT_EQ(FetchRequestText("/f.f4v?a=1", "x.com", "80", hosts, Ku6FileRequestLines),
              "GET /f.f4v?a=1?ref=out HTTP/1.1\r\n"
              "Accept: */*\r\n"
              "Accept-Language: zh-CN\r\n"
              "Referer: http://player.ku6.com/podcast/swf/200909171728/player.swf\r\n"
              "x-flash-version: 10,0,32,18\r\n"
              "UA-CPU: x86\r\n"
              "Accept-Encoding: gzip, deflate\r\n"
              "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; Tencent33Traveler ; "
              "TencentTraveler ; Goyoo; Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1) ; "
              ".NET CLR 2.0.50727; CIBA; Goyoo)\r\n"
              "Host: x.com\r\n"
              "Connection: Keep-Alive\r\n"
              "\r\n");
}

TEST(RequestText, SafeTexts)
{
    // Percent escapes and bytes above 0x7F pass; an empty target, a space, CR/LF, a tab, DEL and
    // other control bytes fail.
    EXPECT_TRUE(IsSafeRequestText("/a?b=%20&c=\xe4\xb8\xad"));
    for (const char* unsafe : {"", "/a b", "/a\r\nX-Injected: 1", "/a\tb", "/a\x7f", "/a\x01"})
        EXPECT_FALSE(IsSafeRequestText(unsafe)) << unsafe;
}

} // namespace
} // namespace flickport
