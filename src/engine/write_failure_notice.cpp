#include "engine/write_failure_notice.h"

#include "engine/file_notices.h"
#include "engine/files.h"

#include <sys/stat.h>

namespace engine {

void WriteFailureNotice::report(bool written, const std::string& path) {
    if (written) {
        told_ = false;
        return;
    }
    if (told_) return;
    told_ = true;
    std::string why = Files::lastWriteProblem();
    if (why.empty()) why = "unknown error";
    // A failed write leaves the old file untouched: whatever regular file stands there now was there before.
    struct stat st {};
    const bool kept = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const std::string outcome = kept ? "the previous file is kept" : "nothing was saved";
    FileNotices::tell("could not save " + what_ + " to " + path + " (" + why + "); " + outcome,
                      "Could not save " + what_ + " (" + why + "); " + outcome);
}

}  // namespace engine
