// The native methods of the app's Java classes. Each may be declared static or
// instance on the Java side: the second argument is a jclass or a jobject,
// which JNI passes the same way.
#include <jni.h>

#include <optional>
#include <string>
#include <utility>

#include "android/java_package.h"
#include "android/jni_strings.h"
#include "android/native_handlers.h"

namespace {

// A null array is not a feed; the stored text stays as it is.
void newsFeed(JNIEnv* env, jbyteArray json) {
    std::optional<std::string> text = bridge::bytesFromJava(env, json);
    if (text) bridge::dispatchNewsFeed(std::move(*text));
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL VERDANELL_JNI_METHOD(MainActivityGPGS, setNewsFeed)(JNIEnv* env, jobject,
                                                                           jbyteArray json) {
    newsFeed(env, json);
}

JNIEXPORT void JNICALL VERDANELL_JNI_METHOD(MainActivityGC, setNewsFeed)(JNIEnv* env, jobject,
                                                                         jbyteArray json) {
    newsFeed(env, json);
}

JNIEXPORT void JNICALL VERDANELL_JNI_METHOD(Applilink, updateJNI)(JNIEnv*, jobject, jint status,
                                                                  jint unreadCount) {
    bridge::dispatchApplilinkUpdate(status, unreadCount);
}

JNIEXPORT void JNICALL VERDANELL_JNI_METHOD(Applilink, fireCallbackJNI)(JNIEnv*, jobject) {
    bridge::dispatchApplilinkFireCallback();
}

JNIEXPORT void JNICALL VERDANELL_JNI_METHOD(Applilink, adListErrorJNI)(JNIEnv*, jobject) {
    bridge::dispatchApplilinkAdListError();
}

}  // extern "C"
