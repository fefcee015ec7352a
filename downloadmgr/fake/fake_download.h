// A scripted stand-in for libdownload.so, for tests: the same C functions
// (download.h), answering from a script and recording every call. Link the
// object library `download_fake` into a test executable; its definitions take
// precedence over the shared library's (add ENABLE_EXPORTS when a dlopen'ed
// libflickport.so must reach them too).
#ifndef DOWNLOADMGR_FAKE_FAKE_DOWNLOAD_H
#define DOWNLOADMGR_FAKE_FAKE_DOWNLOAD_H

#include <cstdint>
#include <string>
#include <vector>

namespace fakedl {

// One recorded call: the function's name and its arguments as text (the
// handle first, texts as given, a null text as "(null)").
struct Call {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
};

// One answer of GetData: bytes to hand out (result is their count, cut to the
// caller's buffer size, the rest kept for the next call), a bare result code,
// or an exception raised out of the call.
struct Step {
    int32_t result = 0;
    std::string bytes;
    bool raise = false;

    static Step Bytes(std::string b) { return {static_cast<int32_t>(b.size()), std::move(b), false}; }
    static Step Code(int32_t code) { return {code, {}, false}; }
    static Step Raise() { return {0, {}, true}; }
};

// Forgets the script, the answers and the recorded calls; handles start at 1.
void Reset();
// GetData answers these in order, over all managers; after the last one, -2.
void ScriptGetData(std::vector<Step> steps);
void SetTotalLength(int32_t length);
void SetStatusAnswer(int32_t answer);
// The named function raises an exception instead of answering.
void RaiseIn(std::string functionName);
std::vector<Call> Calls();
// Names of the recorded calls, in order.
std::vector<std::string> CallNames();
// Managers created and not yet released.
int32_t LiveManagers();

} // namespace fakedl

#endif
