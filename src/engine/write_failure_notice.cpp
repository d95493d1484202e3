/*
 * Reports a failed save once, then stays quiet until a write succeeds.
 */
#include "engine/write_failure_notice.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

void WriteFailureNotice::report(bool written, const std::string& path) {
    if (written) {
        told_ = false;
        return;
    }
    if (told_) return;
    told_ = true;
    // Copied before fprintf, which may itself change errno.
    const int error = errno;
    std::fprintf(stderr, "could not save %s to %s (%s); the previous file is kept\n", what_.c_str(), path.c_str(),
                 error ? std::strerror(error) : "unknown error");
}

}  // namespace engine
