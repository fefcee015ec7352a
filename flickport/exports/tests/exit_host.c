/* A host written in C: loads libflickport.so (path in argv[1]), binds the
 * main, PAC and LAN proxies, leaves a request half sent to each local proxy
 * so that workers are busy, and returns from main without destroydll. The
 * process must end with status 0. Each failed step has its own status. */

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

typedef void* (*InitProc)(void);
typedef unsigned char (*BindProc)(const char*);
typedef void (*TextProc)(const char*);

/* A port that was free a moment ago on the given address; 0 on failure. */
static unsigned short free_port(const char* address)
{
    struct sockaddr_in a;
    socklen_t size = sizeof a;
    unsigned short port = 0;
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    inet_pton(AF_INET, address, &a.sin_addr);
    if (bind(s, (struct sockaddr*)&a, sizeof a) == 0 && getsockname(s, (struct sockaddr*)&a, &size) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

/* Binds a proxy on a free port, trying a few ports; the port or 0. */
static unsigned short bind_proxy(BindProc bind_export, const char* address)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        char text[16];
        const unsigned short port = free_port(address);
        snprintf(text, sizeof text, "%u", port);
        if (port != 0 && bind_export(text) == 1)
            return port;
    }
    return 0;
}

/* Connects to the proxy and sends the start of a request; the socket stays open. */
static int start_request(unsigned short port)
{
    static const char partial[] = "GET http://127.0.0.1:9/ HTTP/1.1\r\nHost: x\r\n";
    struct sockaddr_in a;
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (s < 0 || connect(s, (struct sockaddr*)&a, sizeof a) != 0)
        return 0;
    return send(s, partial, sizeof partial - 1, 0) == (ssize_t)(sizeof partial - 1);
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    const InitProc initdll = (InitProc)dlsym(library, "initdll");
    const TextProc setguidT = (TextProc)dlsym(library, "setguidT");
    const BindProc binddll = (BindProc)dlsym(library, "binddll");
    const BindProc binddllT = (BindProc)dlsym(library, "binddllT");
    const BindProc binddllT2 = (BindProc)dlsym(library, "binddllT2");
    if (!initdll || !setguidT || !binddll || !binddllT || !binddllT2)
        return 4;
    if (!initdll())
        return 5;
    setguidT("exit-host");
    const unsigned short mainPort = bind_proxy(binddll, "127.0.0.1");
    const unsigned short pacPort = bind_proxy(binddllT, "127.0.0.1");
    if (mainPort == 0 || pacPort == 0 || bind_proxy(binddllT2, "0.0.0.0") == 0)
        return 6;
    if (!start_request(mainPort) || !start_request(pacPort))
        return 7;
    usleep(50000); /* the workers take their connections */
    return 0;
}
