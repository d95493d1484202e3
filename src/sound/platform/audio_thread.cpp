/*
 * Wraps POSIX mutexes and threads with default attributes, passing their error codes back, and
 * sleeps for whole milliseconds.
 */
#include "sound/platform/audio_thread.h"

#include <time.h>

#include <cerrno>

namespace dnsound_sdlib {

int AudioMutexInit(AudioMutex* mutex) { return pthread_mutex_init(mutex, nullptr); }
int AudioMutexDestroy(AudioMutex* mutex) { return pthread_mutex_destroy(mutex); }
int AudioMutexLock(AudioMutex* mutex) { return pthread_mutex_lock(mutex); }
int AudioMutexUnlock(AudioMutex* mutex) { return pthread_mutex_unlock(mutex); }

int AudioThreadCreate(AudioThread* thread, AudioThreadFunc func, void* arg) {
    return pthread_create(thread, nullptr, func, arg);
}

int AudioThreadTerminate(AudioThread thread) { return pthread_join(thread, nullptr); }

void AudioThreadSleep(int ms) {
    if (ms <= 0) return;
    // tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep stores the unslept time in left, so an interrupted sleep continues instead of
    // restarting.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace dnsound_sdlib
