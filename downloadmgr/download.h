// C interface of the download manager library (libdownload.so).
// A handle names one manager; each manager is used by one thread, while
// GetStatusInfo may be called from another. Texts are zero-terminated 8-bit
// strings, valid only during the call.
//
// A manager fetches one http or https address (redirects followed, straight to
// the server, never through a proxy) on a thread of its own once Run is called.
// Settings made after Run are ignored. The browser's request head given to
// SetTaskParams travels on (its header lines, without the connection's own);
// its Range line only with SetIEDrag on. The watched page becomes the Referer
// when the request has none. Other functions answer 0 on success and -1 for
// an unknown handle or a wrong call.
#ifndef DOWNLOADMGR_DOWNLOAD_H
#define DOWNLOADMGR_DOWNLOAD_H

#include <stdint.h>

#if defined(__i386__)
#define DLMGR_CALL __attribute__((cdecl))
#else
#define DLMGR_CALL
#endif
#define DLMGR_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

DLMGR_API int32_t DLMGR_CALL CreateDownloadMgr(int32_t* handle);
DLMGR_API int32_t DLMGR_CALL ReleaseDownloadMgr(int32_t* handle);
DLMGR_API int32_t DLMGR_CALL SetIEDrag(int32_t handle, int32_t on);
DLMGR_API int32_t DLMGR_CALL AddWatchURL(int32_t handle, const char* pageUrl);
DLMGR_API int32_t DLMGR_CALL SetIndex(int32_t handle, int32_t partIndex);
DLMGR_API int32_t DLMGR_CALL SetTaskParams(int32_t handle, const char* request, const char* responseHead,
                                           const char* params, const char* extra);
DLMGR_API int32_t DLMGR_CALL AddURL(int32_t handle, const char* url);
DLMGR_API int32_t DLMGR_CALL Run(int32_t handle);
// Next bytes in order: count >= 0; -1 or -3 nothing yet; -2 or below -3 ended.
// This library answers -1 while waiting and -2 once the fetch has finished or
// failed (a server error answer counts as failed and hands out no bytes) and
// every byte was handed out; an unknown handle gives -2.
DLMGR_API int32_t DLMGR_CALL GetData(int32_t handle, void* buffer, int32_t size);
// Announced length in bytes (Content-Length of the final response), or 0 or
// less when unknown or above the 32-bit range.
DLMGR_API int32_t DLMGR_CALL GetTotalLength(int32_t handle);
// 0 when the asked state holds, 1 when not. The first argument is reserved
// (0). States: DLMGR_STATE_DOWNLOADING, at least arg managers (at least one
// when arg <= 0) are fetching; DLMGR_STATE_IDLE, no manager is fetching.
// Every other state does not hold.
#define DLMGR_STATE_DOWNLOADING 0
#define DLMGR_STATE_IDLE 1
DLMGR_API int32_t DLMGR_CALL GetStatusInfo(int32_t zero, int32_t what, int32_t arg);

#ifdef __cplusplus
}
#endif

#endif
