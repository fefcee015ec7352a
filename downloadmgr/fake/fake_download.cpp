/*
 * Implements the download.h C functions for tests from one process-wide State: each call records
 * its name and arguments as text, then answers from values the test set. GetData consumes one
 * shared script of Steps in order, whatever the handle; the other calls give fixed answers. A test
 * calls Reset, sets the script and answers, runs the code under test, then reads Calls, CallNames
 * or LiveManagers. Every entry point holds State's mutex while it reads or changes anything.
 */
#include "fake_download.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>
#include <stdexcept>

#include "download.h"

namespace fakedl {
namespace {

struct State {
    std::mutex mutex;
    std::deque<Step> script;
    std::vector<Call> calls;
    // Names of functions that throw after recording themselves.
    std::set<std::string> raising;
    // Handles created and not yet released; LiveManagers reports its size.
    std::set<int32_t> live;
    int32_t nextHandle = 1;
    int32_t totalLength = 0;
    int32_t statusAnswer = 0;
};

State& Shared()
{
    static State state;
    return state;
}

std::string Text(const char* s)
{
    // Null shows as "(null)", unlike the library's empty string, so a test can tell a null text
    // from "".
    return s ? std::string(s) : std::string("(null)");
}

// Records the call and raises when the test asked for it (lock held by caller).
void Record(State& s, std::string name, std::vector<std::string> args)
{
    // The call is recorded before the throw, so a raising call still shows in Calls().
    const bool raise = s.raising.count(name) > 0;
    s.calls.push_back({name, std::move(args)});
    if (raise)
        throw std::runtime_error("scripted failure in " + name);
}

// A call that only records itself and answers 0.
int32_t Plain(std::string name, std::vector<std::string> args)
{
    State& s = Shared();
    // When Record throws, unwinding releases this lock.
    std::lock_guard lock(s.mutex);
    Record(s, std::move(name), std::move(args));
    return 0;
}

} // namespace

void Reset()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.script.clear();
    s.calls.clear();
    s.raising.clear();
    s.live.clear();
    // Handle numbering restarts at 1 after each Reset.
    s.nextHandle = 1;
    s.totalLength = 0;
    s.statusAnswer = 0;
}

void ScriptGetData(std::vector<Step> steps)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // The new script replaces any steps left from before.
    s.script.assign(steps.begin(), steps.end());
}

void SetTotalLength(int32_t length)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.totalLength = length;
}

void SetStatusAnswer(int32_t answer)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.statusAnswer = answer;
}

void RaiseIn(std::string functionName)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.raising.insert(std::move(functionName));
}

std::vector<Call> Calls()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // A copy is returned under the lock, so the caller reads it without holding the mutex.
    return s.calls;
}

std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (const auto& c : Calls())
        names.push_back(c.name);
    return names;
}

int32_t LiveManagers()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return static_cast<int32_t>(s.live.size());
}

} // namespace fakedl

using fakedl::Plain;
using fakedl::Record;
using fakedl::Shared;
using fakedl::State;
using fakedl::Text;

extern "C" {

int32_t CreateDownloadMgr(int32_t* handle)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    Record(s, "CreateDownloadMgr", {});
    // A null pointer is still recorded and answers 0 but uses up no handle number.
    if (handle) {
        *handle = s.nextHandle++;
        s.live.insert(*handle);
    }
    return 0;
}

int32_t ReleaseDownloadMgr(int32_t* handle)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    Record(s, "ReleaseDownloadMgr", {handle ? std::to_string(*handle) : "(null)"});
    // Releasing an unknown handle still answers 0, and the caller's handle is left as it was,
    // unlike the library's zeroing.
    if (handle)
        s.live.erase(*handle);
    return 0;
}

int32_t SetIEDrag(int32_t handle, int32_t on)
{
    return Plain("SetIEDrag", {std::to_string(handle), std::to_string(on)});
}

int32_t AddWatchURL(int32_t handle, const char* pageUrl)
{
    return Plain("AddWatchURL", {std::to_string(handle), Text(pageUrl)});
}

int32_t SetIndex(int32_t handle, int32_t partIndex)
{
    return Plain("SetIndex", {std::to_string(handle), std::to_string(partIndex)});
}

int32_t SetTaskParams(int32_t handle, const char* request, const char* responseHead, const char* params,
                      const char* extra)
{
    return Plain("SetTaskParams",
                 {std::to_string(handle), Text(request), Text(responseHead), Text(params), Text(extra)});
}

int32_t AddURL(int32_t handle, const char* url)
{
    return Plain("AddURL", {std::to_string(handle), Text(url)});
}

int32_t Run(int32_t handle)
{
    return Plain("Run", {std::to_string(handle)});
}

int32_t GetData(int32_t handle, void* buffer, int32_t size)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    Record(s, "GetData", {std::to_string(handle), std::to_string(size)});
    // An empty script answers -2, the library's end-of-data code.
    if (s.script.empty())
        return -2;
    fakedl::Step& step = s.script.front();
    if (step.raise) {
        // The raising step is consumed first, so the next call moves on to the following step.
        s.script.pop_front();
        throw std::runtime_error("scripted GetData failure");
    }
    // A step without bytes returns its code as is; Bytes("") counts as Code(0).
    if (step.bytes.empty()) {
        const int32_t code = step.result;
        s.script.pop_front();
        return code;
    }
    // E.g. a step "abcdef" with size 4 copies "abcd", returns 4 and keeps "ef" for the next call,
    // which returns 2 and removes the step; a size of 0 or less returns 0 and keeps the step.
    const auto n = static_cast<int32_t>(std::min<std::size_t>(step.bytes.size(), size > 0 ? size : 0));
    if (buffer && n > 0)
        std::copy_n(step.bytes.data(), n, static_cast<char*>(buffer));
    // With a null buffer the bytes are still removed and counted, though nothing is copied.
    step.bytes.erase(0, n);
    if (step.bytes.empty())
        s.script.pop_front();
    return n;
}

int32_t GetTotalLength(int32_t handle)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    Record(s, "GetTotalLength", {std::to_string(handle)});
    // The answer is the same for every handle, known or not.
    return s.totalLength;
}

int32_t GetStatusInfo(int32_t zero, int32_t what, int32_t arg)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    Record(s, "GetStatusInfo", {std::to_string(zero), std::to_string(what), std::to_string(arg)});
    // The answer does not depend on what or arg.
    return s.statusAnswer;
}

} // extern "C"
