#pragma once
#include <jni.h>

namespace bridge {

// The calling thread's JNIEnv. A thread the JVM does not know yet is attached
// once and detached when it ends. Null when vm is null or attaching fails.
JNIEnv* threadEnv(JavaVM* vm);

// True when the last JNI call left an exception; the exception is cleared,
// so the caller can go on with JNI and report a failed call.
bool clearException(JNIEnv* env);

}  // namespace bridge
