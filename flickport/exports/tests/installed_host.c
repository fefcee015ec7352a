/* A host as its developer writes one against the installed library: it
 * includes only <flickport.h>, links with -lflickport and calls every export
 * by name once. Each failed step ends the process with a status of its own
 * and a line on standard error. */

#include <flickport.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

typedef uint8_t(FLICKPORT_STDCALL* BindExport)(const char* port);

static void FLICKPORT_STDCALL on_video(void* page, const char* url)
{
    printf("video of page %p: %s\n", page, url);
}

static void FLICKPORT_STDCALL on_pac_video(uint32_t thread, const char* url)
{
    printf("PAC worker %u: %s\n", (unsigned)thread, url);
}

/* Binds on the first free port from `first` on; the port, or 0. */
static unsigned bind_from(BindExport bind_export, unsigned first)
{
    char text[16];
    for (unsigned port = first; port < first + 100; ++port) {
        snprintf(text, sizeof text, "%u", port);
        if (bind_export(text) == 1)
            return port;
    }
    return 0;
}

static int fail(int status, const char* step)
{
    fprintf(stderr, "%s failed\n", step);
    return status;
}

int main(void)
{
    /* Hosts running side by side start their search at different ports. */
    const unsigned first = 20000 + (unsigned)(getpid() % 1000) * 30;

    if (!initdll())
        return fail(2, "initdll");
    setoutdll(on_video);
    settrueoutdll(on_video);
    setoutdllT(on_pac_video);
    setguidT("host-token");
    setguidT2("host-token");

    if (bind_from(binddll, first) == 0)
        return fail(3, "binddll");
    if (bind_from(binddllT, first + 10) == 0)
        return fail(4, "binddllT");
    if (bind_from(binddllT2, first + 20) == 0)
        return fail(5, "binddllT2");

    void* page = startdll("about:blank");
    if (!page || startdllex("about:blank", "", "", "") != page)
        return fail(6, "startdll");
    if (strcmp(getstatus(), "0") != 0)
        return fail(7, "getstatus");
    /* No download is running: the idle state (1) holds. */
    if (getstatusInfo(0, 0, 1) != -1)
        return fail(8, "getstatusInfo");
    if (clearurllist() != 1)
        return fail(9, "clearurllist");
    if (stopT() != 0 || stopT2() != 0)
        return fail(10, "stopT");
    destroydll();
    puts("every export answered");
    return 0;
}
