/*
 * Starts the JVM from a gtest environment before the first test and keeps its pointers in globals
 * that the helpers share. Set-up then loads the native library through a Java class and remembers
 * the bridge side found afterwards, which the fixture puts back before and after each test. The
 * helpers all use that one JNIEnv, so they belong on the thread that ran the set-up. VM output
 * passes through a hook into a locked buffer, which tear-down searches for reports.
 */
#include "jvm_environment.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

#include "android/java_bridge.h"
#include "android/native_handlers.h"
#include "bridge_call_table.h"

namespace jvm_test {
namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
std::shared_ptr<bridge::JavaSide> g_onLoadSide;

// Guards the text buffer, because the JVM may print from threads of its own while a test takes the
// output.
std::mutex g_outputMutex;
std::string g_output;

// The JVM calls this in place of vfprintf. A message longer than 4095 characters is cut to fit the
// buffer, yet the returned count is still its full length.
jint JNICALL captureVmOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(g_outputMutex);
    g_output.append(buffer);
    return n;
}

// Fails the test and clears the exception, so the next test starts clean.
bool failOnException(const char* what) {
    // Most JNI calls are not allowed while an exception is pending, so callers ask here straight
    // after each call that can throw.
    if (!g_env->ExceptionCheck()) return false;
    g_env->ExceptionDescribe();
    g_env->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
    return true;
}

// Returns null for an unknown class with the test failure already recorded, so callers only have
// to stop.
jclass findClass(const char* name) {
    jclass cls = g_env->FindClass(name);
    failOnException(name);
    return cls;
}

class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The option below keeps a pointer into this string, so it has to live until the JVM has
        // been created.
        std::string classPath = std::string("-Djava.class.path=") + VERDANELL_TEST_CLASSPATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the JVM doesn't know makes creation fail, rather than letting the tests run
        // without it.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK);
        g_env = static_cast<JNIEnv*>(env);

        // With nothing installed before the load, whatever is installed after it must come from
        // the load itself.
        ASSERT_EQ(bridge::installed(), nullptr);
        jstring path = g_env->NewStringUTF(VERDANELL_TEST_NATIVE_LIBRARY);
        callStatic("org/verdanell/jnitest/NativeLoader", "load", "(Ljava/lang/String;)V", path);
        g_env->DeleteLocalRef(path);
        g_onLoadSide = bridge::installed();
    }
    // The JVM stays until the process ends: DestroyJavaVM would wait for
    // threads the JVM owns and gains the tests nothing.
};

// Registered during static initialisation, so it is in place before the tests run; gtest takes
// ownership of the object.
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaVM* vm() { return g_vm; }
JNIEnv* env() { return g_env; }
std::shared_ptr<bridge::JavaSide> sideInstalledOnLoad() { return g_onLoadSide; }

std::string takeVmOutput() {
    std::lock_guard lock(g_outputMutex);
    // Reading and emptying happen under one lock, so text printed in between can't get lost.
    return std::exchange(g_output, std::string());
}

std::string takeCalls() {
    jclass log = findClass("org/verdanell/jnitest/CallLog");
    // Failures come back as text in angle brackets, so a comparison with expected calls also shows
    // what went wrong.
    if (!log) return "<no CallLog>";
    jmethodID take = g_env->GetStaticMethodID(log, "take", "()Ljava/lang/String;");
    if (failOnException("CallLog.take")) return "<no CallLog.take>";
    auto calls = static_cast<jstring>(g_env->CallStaticObjectMethod(log, take));
    if (failOnException("CallLog.take")) return "<CallLog.take threw>";
    const char* chars = g_env->GetStringUTFChars(calls, nullptr);
    // The characters are copied here because the pointer is no longer valid after the release
    // below.
    std::string out = chars ? chars : "";
    g_env->ReleaseStringUTFChars(calls, chars);
    g_env->DeleteLocalRef(calls);
    g_env->DeleteLocalRef(log);
    return out;
}

// The variable arguments reach JNI without conversion, so their types must match the signature:
// "(II)V" takes two ints. Both early returns come before va_start, so they leave no argument list
// open.
void callStatic(const char* className, const char* method, const char* signature, ...) {
    jclass cls = findClass(className);
    if (!cls) return;
    jmethodID id = g_env->GetStaticMethodID(cls, method, signature);
    if (failOnException(method)) return;
    va_list args;
    va_start(args, signature);
    g_env->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    failOnException(method);
    g_env->DeleteLocalRef(cls);
}

// The length counts UTF-16 units, so a character outside the BMP counts as two and an embedded NUL
// doesn't end the string.
jstring javaString(const std::u16string& text) {
    return g_env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

jobjectArray javaStringArray(const std::vector<std::optional<std::u16string>>& elements) {
    jclass stringClass = findClass("java/lang/String");
    // The slots start out null, so the loop can simply skip an element without a value.
    jobjectArray array = g_env->NewObjectArray(static_cast<jsize>(elements.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i]) continue;
        jstring element = javaString(*elements[i]);
        g_env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        // The array keeps the string alive; releasing the local reference here stops a long list
        // from piling them up.
        g_env->DeleteLocalRef(element);
    }
    g_env->DeleteLocalRef(stringClass);
    return array;
}

jbyteArray javaBytes(const std::string& bytes) {
    jbyteArray array = g_env->NewByteArray(static_cast<jsize>(bytes.size()));
    g_env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                              reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

void JniTest::SetUp() {
    ASSERT_NE(g_env, nullptr) << "no JVM";
    const char* activity = "org/verdanell/app/MainActivityGPGS";
    jstring lang = javaString(u"ja");
    callStatic(activity, "answerLang", "(Ljava/lang/String;)V", lang);
    callStatic(activity, "answerLoggedIn", "(Z)V", JNI_TRUE);
    std::vector<std::optional<std::u16string>> rows;
    // Each char is widened to one UTF-16 unit, which is correct for ASCII rows only.
    for (const std::string& row : bridge_test::kCannedDailyResults)
        rows.emplace_back(std::u16string(row.begin(), row.end()));
    jobjectArray daily = javaStringArray(rows);
    callStatic(activity, "answerDailyResults", "([Ljava/lang/String;)V", daily);
    g_env->DeleteLocalRef(daily);
    g_env->DeleteLocalRef(lang);

    // Drops what the answer calls above logged or printed, so a test sees only its own calls and
    // output.
    takeCalls();
    takeVmOutput();
    bridge::setNativeHandlers({});
    bridge::install(g_onLoadSide);
}

void JniTest::TearDown() {
    EXPECT_FALSE(g_env->ExceptionCheck()) << "a Java exception was left pending";
    // Prints and clears an exception that the check above found, so it can't disturb the next
    // test.
    failOnException("the test");
    const std::string output = takeVmOutput();
    // The search covers the whole text, so the word fails the test whoever printed it, the test's
    // Java code included.
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
    bridge::setNativeHandlers({});
    bridge::install(g_onLoadSide);
}

}  // namespace jvm_test
