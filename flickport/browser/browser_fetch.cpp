/*
 * Fetches one HTTP or HTTPS address with libcurl for the browser side. BrowserFetch sets the easy
 * handle's protocol, redirect, proxy, time-out and callback options. It then runs the transfer
 * through a private multi handle in PerformUnlessStopped, so a stop request wakes the wait at
 * once. OnBody collects the body up to request.maxBytes, and OnHeader tracks whether the latest
 * response allows storing. The result is nullopt when no status arrived or a stop was requested.
 * Otherwise it is the response, marked complete only when curl succeeded and the body was not cut.
 */
#include "browser/browser_fetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "base/ascii_case.h"

namespace flickport {
namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kReceiveTimeoutSeconds = 120; // the library's longest wait for data
constexpr long kMaxRedirects = 5;
constexpr const char* kUserAgent = "Mozilla/5.0 (compatible)";
// curl_multi_poll returns earlier on socket activity or on a wakeup.
constexpr int kPollMs = 1000; // curl's own timeouts shorten it as needed

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

struct Transfer {
    // A reference is enough because Transfer lives only inside BrowserFetch, during the request's
    // lifetime.
    const BrowserRequest& request;
    BrowserResponse response;
    bool cut = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* p)
{
    auto& t = *static_cast<Transfer*>(p);
    const size_t n = size * count;
    const size_t max = t.request.maxBytes;
    // maxBytes 0 means no limit. With max 10, 8 bytes held and a 4-byte chunk, only 2 bytes are
    // appended. Returning 0 then makes curl end the transfer with an error.
    if (max > 0 && t.response.body.size() + n > max) {
        t.response.body.append(data, max - t.response.body.size());
        t.cut = true;
        return 0; // enough: end the transfer
    }
    t.response.body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* p)
{
    auto& t = *static_cast<Transfer*>(p);
    const std::string line = ToLowerAscii(std::string_view(data, size * count));
    // Lines are lowered first, so matching ignores case. Each status line, one per redirect hop,
    // resets mayStore, so only the final response's cache headers count.
    if (line.starts_with("http/"))
        t.response.mayStore = true; // a new answer after a redirect
    else if ((line.starts_with("cache-control:") || line.starts_with("pragma:")) &&
             (line.find("no-store") != std::string::npos || line.find("no-cache") != std::string::npos))
        t.response.mayStore = false;
    // Returning anything but the full size would make curl abort the transfer.
    return size * count;
}

struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// The transfer of c as curl_easy_perform runs it, except that a stop request
// ends every wait for the server at once.
CURLcode PerformUnlessStopped(CURL* c, std::stop_token stop)
{
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    // Kept when the loop ends through a stop or a multi error without a finished message.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    {
        // The callback runs at once if a stop was already requested. It is destroyed at the end of
        // this block, before the multi handle is cleaned up, so it cannot wake a freed handle.
        std::stop_callback wake(stop, [m = multi.get()] { curl_multi_wakeup(m); });
        int running = 1;
        while (!stop.stop_requested()) {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
                break;
            if (running == 0) {
                int left = 0;
                // Every queued message is drained, and the result comes from the DONE message.
                while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
                    if (msg->msg == CURLMSG_DONE)
                        result = msg->data.result;
                break;
            }
            // The return value is ignored. The loop re-checks the stop and calls perform again
            // either way.
            curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
        }
    }
    // The easy handle is detached before the multi handle is freed, so the curl_easy_getinfo calls
    // in BrowserFetch can still use it.
    curl_multi_remove_handle(multi.get(), c);
    return result;
}

} // namespace

std::optional<BrowserResponse> BrowserFetch(const BrowserRequest& request, std::stop_token stop)
{
    static std::once_flag ready;
    // call_once runs the process-wide curl initialisation once, even with many fetching threads.
    std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (stop.stop_requested())
        return std::nullopt;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return std::nullopt;
    Transfer t{request, {}, false};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Only http and https are allowed at the start and after every redirect, so a Location
    // pointing to another scheme fails.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The process proxy or none at all: never one from the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, request.proxy.c_str());
    // Without signals, curl's name-lookup time-outs cannot interrupt other threads of the process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // An average below 1 byte per second for 120 seconds aborts the transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kReceiveTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    if (!request.referer.empty())
        curl_easy_setopt(c, CURLOPT_REFERER, request.referer.c_str());
    if (request.page)
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    const CURLcode code = PerformUnlessStopped(c, stop);
    // The status stays 0 when no response line was received at all.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.response.status);
    // A stop gives nullopt even when part of the body has already arrived.
    if (t.response.status == 0 || stop.stop_requested())
        return std::nullopt;
    char* effective = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        t.response.finalUrl = effective;
    // A cut body or any curl error still returns the partial response, with complete left false.
    t.response.complete = code == CURLE_OK && !t.cut;
    return t.response;
}

} // namespace flickport
