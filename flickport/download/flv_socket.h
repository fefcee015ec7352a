#pragma once
// TFLVSocket: one download task of the outside download library for one
// served video. It owns a download manager for its whole life and is used by
// one worker thread. No exception of the library gets out: a failure shows
// only as status -1.

#include <cstdint>
#include <string>
#include <vector>

#include "core/url_item.h"

namespace flickport {

class TFLVSocket {
public:
    TFLVSocket();
    TFLVSocket(const TFLVSocket&) = delete;
    TFLVSocket& operator=(const TFLVSocket&) = delete;
    virtual ~TFLVSocket();

    // A task for a registered video (item may be null); contentLength unused.
    void StartItem(const Turlitem* item, const std::string& videourl, const std::string& tail,
                   std::int32_t contentLength, bool drag);
    // A task for a bare address; length unused.
    void StartUrl(const std::string& url, const std::string& tail, std::int32_t length, const std::string& request,
                  const std::string& responsehead, bool drag);
    // Next bytes of the video: their count, or 0 with status telling why
    // (0: none yet; -2 or the library's stop code: ended; -1: failed).
    // timeout is not used.
    virtual std::int32_t ReadData(void* buffer, std::int32_t size, std::int32_t timeout);
    // The library's announced length (only a value above 0 means anything).
    std::int32_t TotalLength();

    std::int32_t status = 0;
    std::int32_t started = 0;
    std::string filename;
    std::string requesttext;
    std::string responsehead;
    std::int32_t handle = 0;
    std::vector<std::string> headers;
    std::vector<std::string> proxyheaders;
};

} // namespace flickport
