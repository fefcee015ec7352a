/*
 * Fetches one address per task on a thread of its own through libcurl's multi interface and passes
 * the body to GetData through a bounded byte queue. The setters store values only while phase_ is
 * Idle. Run moves to Running and starts Fetch, which builds the header list, configures the easy
 * handle and lets Perform drive it, then sets Finished or Failed. The curl callbacks run on the
 * fetch thread: OnBody blocks while the queue is full, and OnHeaderLine tracks Content-Length.
 * mutex_ guards the queue, phase and length, while cancel_ together with the multi wake-up lets
 * the destructor stop a waiting or polling fetch before joining it.
 */
#include "download_task.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>

#include "forwarded_headers.h"

namespace dlmgr {

namespace {

// This limits only connecting; an established transfer has no time limit here.
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kMaxRedirects = 10;

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    // The unsigned char cast keeps std::tolower defined for bytes above 127.
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Trailing CR and LF go too because curl passes header lines with their line end, e.g. "
    // 42\r\n" becomes "42".
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

} // namespace

struct CurlCallbacks {
    static size_t Body(char* data, size_t size, size_t count, void* self)
    {
        // Returning less than the bytes given, as OnBody does with 0 on cancel, makes libcurl
        // abort the transfer with a write error.
        return static_cast<DownloadTask*>(self)->OnBody(data, size * count);
    }
    static size_t Header(char* data, size_t size, size_t count, void* self)
    {
        static_cast<DownloadTask*>(self)->OnHeaderLine(std::string_view(data, size * count));
        // The full length is always returned, so a header line never aborts the transfer.
        return size * count;
    }
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // A nonzero answer aborts the transfer; cancel_ is atomic, so no lock is taken.
        return static_cast<DownloadTask*>(self)->Cancelled() ? 1 : 0;
    }
};

DownloadTask::~DownloadTask()
{
    {
        std::lock_guard lock(mutex_);
        // cancel_ is set under mutex_ so OnBody cannot check its predicate and then miss the
        // notify below; the wake-up interrupts a curl_multi_poll in Perform.
        cancel_ = true;
        if (multi_ != nullptr)
            curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    // Without this notify, a fetch blocked on a full queue would never reach the join's end.
    space_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

// Settings count only before Run: the fetch thread reads them unlocked.
void DownloadTask::SetDrag(bool on)
{
    std::lock_guard lock(mutex_);
    if (phase_ == Phase::Idle)
        drag_ = on;
}
void DownloadTask::SetWatchUrl(std::string pageUrl)
{
    std::lock_guard lock(mutex_);
    if (phase_ == Phase::Idle)
        watchUrl_ = std::move(pageUrl);
}
void DownloadTask::SetIndex(int32_t index)
{
    std::lock_guard lock(mutex_);
    if (phase_ == Phase::Idle)
        index_ = index;
}
void DownloadTask::SetParams(std::string request, std::string responseHead, std::string params, std::string extra)
{
    std::lock_guard lock(mutex_);
    if (phase_ != Phase::Idle)
        return;
    request_ = std::move(request);
    responseHead_ = std::move(responseHead);
    params_ = std::move(params);
    extra_ = std::move(extra);
}
void DownloadTask::SetUrl(std::string url)
{
    std::lock_guard lock(mutex_);
    if (phase_ == Phase::Idle)
        url_ = std::move(url);
}

bool DownloadTask::Run()
{
    std::lock_guard lock(mutex_);
    if (phase_ != Phase::Idle)
        return false;
    // An empty address goes straight to Failed, so GetData answers -2 at once and later setters no
    // longer apply.
    if (url_.empty()) {
        phase_ = Phase::Failed;
        return false;
    }
    phase_ = Phase::Running;
    // Fetch reads the settings without the lock; that holds only because no setter changes them
    // once phase_ has left Idle.
    thread_ = std::thread([this] { Fetch(); });
    return true;
}

int32_t DownloadTask::GetData(void* buffer, int32_t size)
{
    std::lock_guard lock(mutex_);
    // Queued bytes are served before the phase is consulted, so -2 comes only after the queue is
    // drained, e.g. 10 queued and size 4 gives 4, then 4, then 2, then -2 once the fetch has
    // ended.
    if (!buffered_.empty()) {
        // A null buffer or non-positive size answers 0 and leaves the bytes queued.
        if (buffer == nullptr || size <= 0)
            return 0;
        const auto n = std::min<std::size_t>(buffered_.size(), static_cast<std::size_t>(size));
        std::copy_n(buffered_.begin(), n, static_cast<char*>(buffer));
        buffered_.erase(buffered_.begin(), buffered_.begin() + static_cast<std::ptrdiff_t>(n));
        // Freed space may release an OnBody call waiting for the queue to drop below kMaxBuffered.
        space_.notify_all();
        return static_cast<int32_t>(n);
    }
    return phase_ == Phase::Finished || phase_ == Phase::Failed ? -2 : -1;
}

int32_t DownloadTask::TotalLength() const
{
    std::lock_guard lock(mutex_);
    // A length outside 1..INT32_MAX, e.g. 5000000000, answers 0.
    return announced_ > 0 && announced_ <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(announced_) : 0;
}

DownloadTask::Phase DownloadTask::CurrentPhase() const
{
    std::lock_guard lock(mutex_);
    return phase_;
}

std::size_t DownloadTask::OnBody(const char* data, std::size_t size)
{
    std::unique_lock lock(mutex_);
    // Hold the transfer while the reader is behind; a release ends the wait.
    space_.wait(lock, [&] { return Cancelled() || buffered_.size() < kMaxBuffered; });
    if (Cancelled())
        return 0; // aborts the transfer
    // The size check comes before the insert, so the queue can exceed kMaxBuffered by at most one
    // chunk.
    buffered_.insert(buffered_.end(), data, data + size);
    return size;
}

void DownloadTask::OnHeaderLine(std::string_view line)
{
    std::lock_guard lock(mutex_);
    if (StartsWithNoCase(line, "HTTP/")) {
        announced_ = 0; // a new response (after a redirect) starts over
        return;
    }
    if (!StartsWithNoCase(line, "content-length:"))
        return;
    const std::string_view value = Trim(line.substr(std::strlen("content-length:")));
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // Text with trailing characters, a sign error or zero is ignored, e.g. "42abc" leaves
    // announced_ unchanged.
    if (ec == std::errc() && end == value.data() + value.size() && n > 0)
        announced_ = n;
}

bool DownloadTask::Perform(void* easy)
{
    CURLM* multi = curl_multi_init();
    if (multi == nullptr)
        return false;
    CURL* c = static_cast<CURL*>(easy);
    bool ok = false;
    if (curl_multi_add_handle(multi, c) == CURLM_OK) {
        {
            std::lock_guard lock(mutex_);
            // multi_ is published under mutex_ so the destructor can wake the poll below.
            multi_ = multi;
        }
        // running starts at 1 so the first round always performs; each round polls at most 1000 ms
        // before checking cancellation again.
        for (int running = 1; !Cancelled();) {
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                break;
            if (running == 0) {
                int left = 0;
                for (CURLMsg* m = curl_multi_info_read(multi, &left); m != nullptr;
                     m = curl_multi_info_read(multi, &left))
                    ok = ok || (m->msg == CURLMSG_DONE && m->data.result == CURLE_OK);
                break;
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        {
            std::lock_guard lock(mutex_);
            // multi_ is cleared before the handle is cleaned up, so the destructor never wakes a
            // freed handle.
            multi_ = nullptr;
        }
        curl_multi_remove_handle(multi, c);
    }
    curl_multi_cleanup(multi);
    return ok;
}

void DownloadTask::Fetch()
{
    bool ok = false;
    try {
        std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
        std::unique_ptr<curl_slist, ListDeleter> headers;
        // drag_ decides inside ForwardedHeaders whether the browser's Range line is kept.
        const auto forwarded = ForwardedHeaders(request_, drag_);
        for (const auto& line : forwarded)
            headers.reset(curl_slist_append(headers.release(), line.c_str()));
        if (!HasReferer(forwarded) && !watchUrl_.empty()) {
            const std::string referer = "Referer: " + watchUrl_;
            // A watch page containing CR or LF is left out rather than split into extra header
            // lines.
            if (referer.find_first_of("\r\n") == std::string::npos)
                headers.reset(curl_slist_append(headers.release(), referer.c_str()));
        }
        if (curl) {
            CURL* c = curl.get();
            curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
            // Only web addresses, also after redirects: never file:// or others.
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
            // Straight to the server: the process proxy is the caller's own proxy.
            curl_easy_setopt(c, CURLOPT_PROXY, "");
            // libcurl then avoids signals for its timeouts, which it requires in a threaded
            // process.
            curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
            // An HTTP status of 400 or more fails the transfer before any body reaches OnBody, so
            // such a fetch ends Failed with nothing queued.
            curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
            // The list must outlive the transfer; headers owns it until this scope ends after
            // Perform returns.
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CurlCallbacks::Body);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
            curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &CurlCallbacks::Header);
            curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
            // Progress reporting must be on for libcurl to call Progress, the check that lets
            // cancel_ abort a running transfer.
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::Progress);
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
            ok = Perform(c);
        }
    } catch (...) {
        ok = false;
    }
    // The phase is set last and under mutex_, so GetData answers -2 only after every body byte has
    // been queued.
    std::lock_guard lock(mutex_);
    phase_ = ok ? Phase::Finished : Phase::Failed;
}

} // namespace dlmgr
