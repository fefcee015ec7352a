// C interface of the download manager library (libdownload.so).
// A handle names one manager; each manager is used by one thread, while
// GetStatusInfo may be called from another. Texts are zero-terminated 8-bit
// strings, valid only during the call.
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
DLMGR_API int32_t DLMGR_CALL GetData(int32_t handle, void* buffer, int32_t size);
// Announced length in bytes, or 0 or less when unknown.
DLMGR_API int32_t DLMGR_CALL GetTotalLength(int32_t handle);
// 0 when the asked state holds.
DLMGR_API int32_t DLMGR_CALL GetStatusInfo(int32_t zero, int32_t what, int32_t arg);

#ifdef __cplusplus
}
#endif

#endif
