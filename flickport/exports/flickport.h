/* The C interface of libflickport.so: the 17 functions a host program calls
 * and the two procedures through which it hears of videos.
 *
 * Call initdll first and once, destroydll last; between them any export, in
 * any order. Texts are zero-terminated 8-bit texts, copied on entry; the
 * library never keeps the host's pointer. A Boolean result is one byte, 1 or
 * 0; getstatusInfo answers -1 (true) or 0. No exception reaches the host.
 * Callbacks come from the library's own threads, concurrently: a host's
 * procedure must be safe to call from any thread, and the url it receives
 * lives for the call only. A 32-bit x86 build uses stdcall throughout. */

#ifndef FLICKPORT_H
#define FLICKPORT_H

#include <stdint.h>

#if defined(__i386__)
#define FLICKPORT_STDCALL __attribute__((stdcall))
#else
#define FLICKPORT_STDCALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* webForm is the page handle that startdll returned; url lives for the call only. */
typedef void(FLICKPORT_STDCALL* TOutProc)(void* webForm, const char* url);
/* threadId is the calling worker thread's identifier. */
typedef void(FLICKPORT_STDCALL* TOutProcT)(uint32_t threadId, const char* url);

/* Creates the single instance; its handle, or null when it cannot be made. */
void* FLICKPORT_STDCALL initdll(void);
/* Stops the proxies and frees the instance. */
void FLICKPORT_STDCALL destroydll(void);

/* Loads a page to accelerate; the page handle of TOutProc calls, or null. */
void* FLICKPORT_STDCALL startdllex(const char* url, const char* urllist, const char* param, const char* extra);
/* startdllex(url, "", "", "") */
void* FLICKPORT_STDCALL startdll(const char* url);

/* Bind and start the main proxy (127.0.0.1), the PAC proxy (127.0.0.1) and
 * the LAN proxy (every address) on the port given as text; 1 when bound. */
uint8_t FLICKPORT_STDCALL binddll(const char* port);
uint8_t FLICKPORT_STDCALL binddllT(const char* port);
uint8_t FLICKPORT_STDCALL binddllT2(const char* port);

/* Set, replace or clear (null) the host's procedures. */
void FLICKPORT_STDCALL setoutdll(TOutProc proc);
void FLICKPORT_STDCALL settrueoutdll(TOutProc proc);
void FLICKPORT_STDCALL setoutdllT(TOutProcT proc);

/* The token a LAN proxy client carries in its User-Agent; both set the same one. */
void FLICKPORT_STDCALL setguidT(const char* guid);
void FLICKPORT_STDCALL setguidT2(const char* guid);

/* Always "0". */
const char* FLICKPORT_STDCALL getstatus(void);
/* -1 when the download library's state c holds for argument b (its
 * GetStatusInfo(0, c, b) answers 0), else 0; a is ignored. */
int32_t FLICKPORT_STDCALL getstatusInfo(int32_t a, int32_t b, int32_t c);
/* Forgets every registered video; 1. */
uint8_t FLICKPORT_STDCALL clearurllist(void);

/* Stop the PAC proxy (removing its automatic-configuration address) and the LAN proxy; 0. */
int32_t FLICKPORT_STDCALL stopT(void);
int32_t FLICKPORT_STDCALL stopT2(void);

#ifdef __cplusplus
}
#endif

#endif
