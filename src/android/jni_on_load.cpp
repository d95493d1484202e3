// Runs when the activity loads the native library: the loading thread sees
// the app's classes, so the JNI side takes its class reference here.
#include <jni.h>

#include <memory>

#include "android/java_bridge.h"
#include "android/java_package.h"
#include "android/jni_java_side.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    bridge::install(std::make_shared<bridge::JniJavaSide>(vm, bridge::activityClassName()));
    return JNI_VERSION_1_6;
}
