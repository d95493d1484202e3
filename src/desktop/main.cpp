/*
 * Starts the desktop host: the command line is parsed after the signal mask is in place, a bad one
 * ends with exit code 2, a version or help request with 0, and otherwise DesktopHost::run gives
 * the code.
 */
#include "desktop/command_line.h"
#include "desktop/free_memory.h"
#include "desktop/host.h"
#include "desktop/host_signals.h"

#include <cstdio>

int main(int argc, char** argv) {
    shareAllocatorArenas();
    // Before any thread starts, so that every thread inherits the mask.
    HostSignals::block();
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "verdanell: %s\n", error.c_str());
        return 2;
    }
    if (options->version) {
        std::printf("verdanell %s\n", VERDANELL_VERSION);
        return 0;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    DesktopHost host(std::move(*options));
    return host.run();
}
