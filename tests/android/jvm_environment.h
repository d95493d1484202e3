#pragma once
// One JVM for the whole test binary (a process can create only one), with
// -Xcheck:jni on and its output captured, and the bridge's native library
// loaded from Java as the activity loads it.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "android/java_side.h"

namespace jvm_test {

JavaVM* vm();
// The main thread's env.
JNIEnv* env();

// The side that JNI_OnLoad installed when the library was loaded.
std::shared_ptr<bridge::JavaSide> sideInstalledOnLoad();

// What the JVM printed since the last call; -Xcheck:jni reports go here.
std::string takeVmOutput();

// The calls the test classes logged since the last take (CallLog.take()).
std::string takeCalls();

// Calls a static void method of a test class; a Java exception fails the test.
void callStatic(const char* className, const char* method, const char* signature, ...);

// Local references made with JNI's own UTF-16 calls, apart from the bridge's
// conversions. A none element is a null String.
jstring javaString(const std::u16string& text);
jobjectArray javaStringArray(const std::vector<std::optional<std::u16string>>& elements);
jbyteArray javaBytes(const std::string& bytes);

// Resets the test activity's answers (lang "ja", signed in, the canned daily
// rows), the call log, the native handlers and the installed side; checks
// after each test that no exception is pending and -Xcheck:jni found nothing.
class JniTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace jvm_test
