#pragma once
// Threads, locks and sleeping for the sound engine, over POSIX threads. The
// engine's thread and its four shared locks (held with dnsound::Mutex) go
// through this long-standing interface; a lock private to one class (a
// player, the size counters, the wake-up) is a plain std::mutex.

#include <pthread.h>

namespace dnsound_sdlib {

typedef pthread_mutex_t AudioMutex;
typedef pthread_t AudioThread;
typedef void* (*AudioThreadFunc)(void* arg);

// Plain, non-recursive mutexes.
int AudioMutexInit(AudioMutex* mutex);
int AudioMutexDestroy(AudioMutex* mutex);
int AudioMutexLock(AudioMutex* mutex);
int AudioMutexUnlock(AudioMutex* mutex);

// 0 on success.
int AudioThreadCreate(AudioThread* thread, AudioThreadFunc func, void* arg);
// Waits for the thread to end.
int AudioThreadTerminate(AudioThread thread);
// Sleeps `ms` milliseconds.
void AudioThreadSleep(int ms);

}  // namespace dnsound_sdlib
