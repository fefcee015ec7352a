// Runs the main and the PAC proxy of a whole settings window, registers one
// video address and prints its local address, until SIGINT or SIGTERM. The
// Internet Settings go to a scratch registry file, never the user's.
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/register_url.h"
#include "exports/library_wiring.h"
#include "forms/proxy_form.h"
#include "stop_signals.h"

int main(int argc, char** argv)
{
    using namespace flickport;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MAIN_PORT PAC_PORT VIDEO_URL\n", argv[0]);
        return 2;
    }
    const StopSignals stopSignals;

    const auto scratch = std::filesystem::temp_directory_path() / ("proxy-bench-video-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    FrameParts parts = LibraryParts();
    parts.registryFile = scratch / "registry";
    parts.urlCacheFolder = scratch / "urlcache";
    auto form = TproxyForm::Create(std::move(parts));
    if (!form->BindMain(argv[1]) || !form->BindTrue(argv[2])) {
        std::fprintf(stderr, "cannot bind ports %s and %s\n", argv[1], argv[2]);
        form->Destroy();
        return 1;
    }
    RegisterUrl(*form, "", "", argv[3], 0, 0);
    std::printf("%s\n", form->Videos()->current()->localurl.c_str());
    std::fflush(stdout);
    stopSignals.Wait();
    form->Destroy();
    std::filesystem::remove_all(scratch);
    return 0;
}
