// One download manager: fetches one address over HTTP(S) on a thread of its
// own and hands the body out in order.
#ifndef DOWNLOADMGR_DOWNLOAD_TASK_H
#define DOWNLOADMGR_DOWNLOAD_TASK_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace dlmgr {

class DownloadTask {
public:
    // Bytes held before the fetch waits for the reader to catch up.
    static constexpr std::size_t kMaxBuffered = 8u << 20;

    enum class Phase { Idle, Running, Finished, Failed };

    DownloadTask() = default;
    DownloadTask(const DownloadTask&) = delete;
    DownloadTask& operator=(const DownloadTask&) = delete;
    ~DownloadTask(); // cancels the fetch and joins its thread

    void SetDrag(bool on);
    void SetWatchUrl(std::string pageUrl);
    void SetIndex(int32_t index);
    void SetParams(std::string request, std::string responseHead, std::string params, std::string extra);
    void SetUrl(std::string url);

    // Starts the fetch once; false when it already ran or no address was given.
    bool Run();

    // Next bytes in order: a count >= 0, -1 while none are ready, -2 once the
    // fetch has ended (finished or failed) and everything was handed out.
    int32_t GetData(void* buffer, int32_t size);

    // The body length the server announced, 0 while unknown.
    int32_t TotalLength() const;

    Phase CurrentPhase() const;

private:
    void Fetch();
    // curl_easy_perform of c, except that a release ends any wait at once.
    bool Perform(void* c);
    std::size_t OnBody(const char* data, std::size_t size);
    void OnHeaderLine(std::string_view line);
    bool Cancelled() const { return cancel_.load(); }

    friend struct CurlCallbacks;

    // Settings, fixed once Run started. The part index, the server's earlier
    // response head and the page parameters describe the task; a plain HTTP
    // fetch needs only the address, the browser's request and the page.
    bool drag_ = false;
    std::string watchUrl_;
    int32_t index_ = 0;
    std::string request_, responseHead_, params_, extra_;
    std::string url_;

    mutable std::mutex mutex_;
    std::condition_variable space_;
    std::deque<char> buffered_;
    Phase phase_ = Phase::Idle;
    int64_t announced_ = 0;
    std::atomic<bool> cancel_{false};
    void* multi_ = nullptr; // the running transfer's multi handle, for its wake-up
    std::thread thread_;
};

} // namespace dlmgr

#endif
