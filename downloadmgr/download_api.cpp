// The C interface: handles map to tasks; no exception leaves a call.
#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "download.h"
#include "download_task.h"

namespace dlmgr {
namespace {

// The managers of the process, by handle (the library's single instance).
class TaskTable {
public:
    static TaskTable& Instance()
    {
        // Never destroyed: tearing the tasks down at exit would stop and join
        // fetches under callers that are still running.
        static TaskTable& table = *new TaskTable;
        return table;
    }

    int32_t Add()
    {
        std::lock_guard lock(mutex_);
        // next_ is kept above 0, so 0 (the value written back into a released or failed handle) is
        // never handed out.
        const int32_t handle = next_++;
        if (next_ <= 0)
            next_ = 1;
        // The task is shared so a caller that got it from Find keeps it alive while another thread
        // removes it from the table.
        tasks_[handle] = std::make_shared<DownloadTask>();
        return handle;
    }

    std::shared_ptr<DownloadTask> Find(int32_t handle)
    {
        std::lock_guard lock(mutex_);
        const auto it = tasks_.find(handle);
        return it == tasks_.end() ? nullptr : it->second;
    }

    // The task is handed out rather than destroyed here, so its destructor (which joins the fetch
    // thread) runs in the last holder after mutex_ is released, not while other handles wait on
    // the table.
    std::shared_ptr<DownloadTask> Remove(int32_t handle)
    {
        std::lock_guard lock(mutex_);
        const auto it = tasks_.find(handle);
        if (it == tasks_.end())
            return nullptr;
        auto task = std::move(it->second);
        tasks_.erase(it);
        return task;
    }

    // Each CurrentPhase call takes the task's own mutex while the table's mutex is held; tasks
    // that never ran, finished or failed are not counted.
    int32_t CountRunning()
    {
        std::lock_guard lock(mutex_);
        int32_t n = 0;
        for (const auto& [handle, task] : tasks_)
            if (task->CurrentPhase() == DownloadTask::Phase::Running)
                ++n;
        return n;
    }

private:
    std::mutex mutex_;
    std::map<int32_t, std::shared_ptr<DownloadTask>> tasks_;
    int32_t next_ = 1;
};

// A null text becomes empty, so a null address makes Run fail exactly like an empty one.
std::string Text(const char* s)
{
    return s ? std::string(s) : std::string();
}

constexpr int32_t kOk = 0;
constexpr int32_t kBad = -1;

// The lookup holds the table lock only briefly; f runs unlocked on a shared reference, and any
// exception, from the lookup or from f, becomes -1.
template <typename F>
int32_t WithTask(int32_t handle, F&& f)
{
    try {
        const auto task = TaskTable::Instance().Find(handle);
        if (!task)
            return kBad;
        return f(*task);
    } catch (...) {
        return kBad;
    }
}

} // namespace
} // namespace dlmgr

using dlmgr::DownloadTask;
using dlmgr::kBad;
using dlmgr::kOk;
using dlmgr::Text;
using dlmgr::WithTask;

extern "C" {

int32_t CreateDownloadMgr(int32_t* handle)
{
    if (!handle)
        return kBad;
    try {
        static std::once_flag curlReady;
        // libcurl's global setup runs once per process, before the first task exists and so before
        // any fetch thread can call into libcurl.
        std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        *handle = dlmgr::TaskTable::Instance().Add();
        return kOk;
    } catch (...) {
        *handle = 0;
        return kBad;
    }
}

int32_t ReleaseDownloadMgr(int32_t* handle)
{
    if (!handle)
        return kBad;
    try {
        // The caller's handle is zeroed whether or not it named a task.
        auto task = dlmgr::TaskTable::Instance().Remove(*handle);
        *handle = 0;
        return task ? kOk : kBad; // the task's destructor stops and joins its fetch
    } catch (...) {
        return kBad;
    }
}

int32_t SetIEDrag(int32_t handle, int32_t on)
{
    return WithTask(handle, [&](DownloadTask& t) {
        t.SetDrag(on != 0);
        return kOk;
    });
}

int32_t AddWatchURL(int32_t handle, const char* pageUrl)
{
    return WithTask(handle, [&](DownloadTask& t) {
        t.SetWatchUrl(Text(pageUrl));
        return kOk;
    });
}

int32_t SetIndex(int32_t handle, int32_t partIndex)
{
    return WithTask(handle, [&](DownloadTask& t) {
        t.SetIndex(partIndex);
        return kOk;
    });
}

int32_t SetTaskParams(int32_t handle, const char* request, const char* responseHead, const char* params,
                      const char* extra)
{
    return WithTask(handle, [&](DownloadTask& t) {
        t.SetParams(Text(request), Text(responseHead), Text(params), Text(extra));
        return kOk;
    });
}

int32_t AddURL(int32_t handle, const char* url)
{
    return WithTask(handle, [&](DownloadTask& t) {
        t.SetUrl(Text(url));
        return kOk;
    });
}

int32_t Run(int32_t handle)
{
    // -1 covers both a second Run and a task with no address.
    return WithTask(handle, [&](DownloadTask& t) { return t.Run() ? kOk : kBad; });
}

int32_t GetData(int32_t handle, void* buffer, int32_t size)
{
    try {
        const auto task = dlmgr::TaskTable::Instance().Find(handle);
        // An unknown handle answers -2, the "ended" code, so a reader loop stops instead of
        // waiting.
        return task ? task->GetData(buffer, size) : -2;
    } catch (...) {
        return -2;
    }
}

int32_t GetTotalLength(int32_t handle)
{
    try {
        const auto task = dlmgr::TaskTable::Instance().Find(handle);
        return task ? task->TotalLength() : 0;
    } catch (...) {
        return 0;
    }
}

int32_t GetStatusInfo(int32_t zero, int32_t what, int32_t arg)
{
    (void)zero;
    try {
        // The count is taken once and both states are judged from it.
        const int32_t running = dlmgr::TaskTable::Instance().CountRunning();
        switch (what) {
        case DLMGR_STATE_DOWNLOADING:
            // An arg of 0 or below asks for one; e.g. with 2 running, arg 3 answers 1 and arg 2
            // answers 0.
            return running >= (arg > 0 ? arg : 1) ? 0 : 1;
        case DLMGR_STATE_IDLE:
            return running == 0 ? 0 : 1;
        default:
            return 1;
        }
    } catch (...) {
        return 1;
    }
}

} // extern "C"
