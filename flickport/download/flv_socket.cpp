#include "download/flv_socket.h"

#include "download.h"
#include "download/decode_rounds.h"

namespace flickport {
namespace {

// The library's switch for the drag option.
constexpr std::int32_t kDragOn = -1;

// Results of GetData.
constexpr std::int32_t kNothingYet = -1;
constexpr std::int32_t kNothingYetToo = -3;

// The library's own failure as the task's status -1; everything in f ran.
template <class F>
void Guarded(std::int32_t& status, F&& f)
{
    status = -1;
    try {
        f();
        status = 0;
    } catch (...) {
        status = -1;
    }
}

} // namespace

TFLVSocket::TFLVSocket()
{
    try {
        CreateDownloadMgr(&handle);
    } catch (...) {
        handle = 0; // the task then fails at its start
    }
}

TFLVSocket::~TFLVSocket()
{
    try {
        ReleaseDownloadMgr(&handle);
    } catch (...) {
    }
    handle = 0;
}

void TFLVSocket::StartItem(const Turlitem* item, const std::string& videourl, const std::string& tail, std::int32_t,
                           bool drag)
{
    Guarded(status, [&] {
        const std::string address = videourl + tail;
        if (drag)
            SetIEDrag(handle, kDragOn);
        if (item) {
            std::string param;
            // The flag is not looked at: a text that cannot be decoded goes as it is.
            DecodeRounds(item->param, kParamDecodePasses, kParamRotation, param);
            AddWatchURL(handle, item->pageurl.c_str());
            SetIndex(handle, item->index);
            SetTaskParams(handle, item->request.c_str(), item->responsehead.c_str(), param.c_str(),
                          item->extra.c_str());
        }
        AddURL(handle, address.c_str());
        Run(handle);
    });
}

void TFLVSocket::StartUrl(const std::string& url, const std::string& tail, std::int32_t, const std::string& request,
                          const std::string& responsehead, bool drag)
{
    Guarded(status, [&] {
        const std::string address = url + tail;
        if (drag)
            SetIEDrag(handle, kDragOn);
        SetTaskParams(handle, request.c_str(), responsehead.c_str(), "", "");
        AddURL(handle, address.c_str());
        Run(handle);
    });
}

std::int32_t TFLVSocket::ReadData(void* buffer, std::int32_t size, std::int32_t)
{
    status = -1;
    std::int32_t n = 0;
    try {
        n = GetData(handle, buffer, size);
    } catch (...) {
        return 0;
    }
    if (n >= 0) {
        status = 0;
        return n;
    }
    // -2 and every code below -3 end the stream; -1 and -3 only mean "wait".
    status = n == kNothingYet || n == kNothingYetToo ? 0 : n;
    return 0;
}

std::int32_t TFLVSocket::TotalLength()
{
    try {
        return GetTotalLength(handle);
    } catch (...) {
        return 0;
    }
}

} // namespace flickport
