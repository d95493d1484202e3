/*
 * Gives native code a JNIEnv on whatever thread it runs, and clears Java exceptions between JNI
 * calls.
 */
#include "android/jni_env.h"

namespace bridge {
namespace {

// Detaches a thread that threadEnv() attached, when the thread ends.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local Attachment attachment;

}  // namespace

JNIEnv* threadEnv(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;

    JNIEnv* attached = nullptr;
#if defined(__ANDROID__)
    const jint rc = vm->AttachCurrentThread(&attached, nullptr);
#else
    const jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr);
#endif
    if (rc != JNI_OK) return nullptr;
    // Reached only by a thread attached just above. One the JVM already knew returned at JNI_OK,
    // so its end does not detach it here.
    attachment.vm = vm;
    return attached;
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace bridge
