#include <android/log.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

char priorityLetter(int prio) {
    static const char letters[] = "??VDIWEFS";
    return (prio >= 0 && prio <= ANDROID_LOG_SILENT) ? letters[prio] : '?';
}

// Several threads log at once (sound thread, decoders); one line must stay one line.
std::mutex& logMutex() {
    static std::mutex* m = new std::mutex;  // threads may log during exit
    return *m;
}

}  // namespace

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    if (prio == ANDROID_LOG_SILENT) return 0;
    char message[1024] = "";
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        const int n = std::vsnprintf(message, sizeof message, fmt, args);
        va_end(args);
        if (n < 0) return n;
    }
    std::lock_guard<std::mutex> lock(logMutex());
    return std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(prio), tag ? tag : "", message);
}
