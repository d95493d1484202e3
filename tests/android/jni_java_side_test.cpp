/*
 * Runs the JNI side against a real JVM, where a test activity logs the calls it receives and gives
 * prepared answers. A typical test makes facade calls, compares the results and then uses
 * takeCalls() to read and empty the log, so entries left behind would show up in a later
 * comparison. Covered are signatures, failing classes, text conversion, arrays, local references
 * and threads unknown to the JVM. A test that installs another side has to put back the one from
 * library loading.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "android/java_bridge.h"
#include "android/jni_java_side.h"
#include "bridge_call_table.h"
#include "jvm_environment.h"

namespace {

using bridge_test::bridgeCalls;
using bridge_test::printed;
using jvm_test::JniTest;
using jvm_test::takeCalls;

constexpr const char* kActivity = "org/verdanell/app/MainActivityGPGS";

TEST_F(JniTest, LoadingTheLibraryInstallsASideThatCallsEveryActivityMethodWithItsSignature) {
    // Stops the test if loading installed no side or another kind, since the calls below would
    // then say nothing about JNI.
    ASSERT_NE(dynamic_cast<bridge::JniJavaSide*>(jvm_test::sideInstalledOnLoad().get()), nullptr);
    for (const auto& call : bridgeCalls()) {
        EXPECT_EQ(call.run(), call.cannedResult) << call.name;
        EXPECT_EQ(takeCalls(), call.javaCall) << call.name;
    }
}

TEST_F(JniTest, AClassThatCannotServeACallGivesEveryDefaultAndLeavesTheJvmUsable) {
    struct Case {
        const char* what;
        // Null stands for a process without a JVM; the side must then give the defaults without
        // touching JNI.
        JavaVM* vm;
        const char* className;
        bool methodsRun;  // the Java method is entered before it fails
    };
    const Case cases[] = {
        {"no such class", jvm_test::vm(), "org/verdanell/jnitest/NoSuchActivity", false},
        {"no methods", jvm_test::vm(), "org/verdanell/jnitest/EmptyActivity", false},
        {"other signatures", jvm_test::vm(), "org/verdanell/jnitest/WrongSignatureActivity", false},
        {"every method throws", jvm_test::vm(), "org/verdanell/jnitest/ThrowingActivity", true},
        {"no JVM", nullptr, kActivity, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bridge::install(std::make_shared<bridge::JniJavaSide>(c.vm, c.className));
        for (const auto& call : bridgeCalls()) {
            EXPECT_EQ(call.run(), call.defaultResult) << call.name;
            // A pending Java exception would make most further JNI calls on this thread invalid,
            // so the side has to clear it before returning.
            EXPECT_FALSE(jvm_test::env()->ExceptionCheck()) << call.name;
            // The throwing activity logs the call before it fails; in the other cases no Java
            // method is reached and the log stays empty.
            EXPECT_EQ(takeCalls(), c.methodsRun ? call.javaCall : "") << call.name;
        }
    }
    // The installed side is shared by the process, and the last case left one without a JVM. The
    // call after it proves that the JVM still answers.
    bridge::install(jvm_test::sideInstalledOnLoad());
    EXPECT_EQ(bridge::getLang(), "ja");
    EXPECT_EQ(takeCalls(), "getLang()");
}

TEST_F(JniTest, TextCrossesAsRealUtf8) {
    // The second character lies beyond U+FFFF and takes a surrogate pair in Java. JNI's modified
    // UTF-8 would write it as six bytes; the four bytes f0 9f 98 80 expected below are standard
    // UTF-8.
    jstring lang = jvm_test::javaString(u"\u65e5\U0001F600");
    jvm_test::callStatic(kActivity, "answerLang", "(Ljava/lang/String;)V", lang);
    EXPECT_EQ(bridge::getLang(), "\xe6\x97\xa5\xf0\x9f\x98\x80");

    // A null string from Java reads as empty text.
    jvm_test::callStatic(kActivity, "answerLang", "(Ljava/lang/String;)V", nullptr);
    EXPECT_EQ(bridge::getLang(), "");
    // Drops the two getLang entries, so the comparison below sees only the openURL calls.
    takeCalls();

    EXPECT_TRUE(bridge::openURL("https://example.org/\xc3\xa4\xf0\x9f\x98\x80"));
    // The byte ff cannot occur in UTF-8; it reaches Java as the replacement character U+FFFD and
    // the call still goes through.
    EXPECT_TRUE(bridge::openURL("https://example.org/\xff"));
    EXPECT_EQ(takeCalls(),
              "openURL(https://example.org/\\u{e4}\\u{1f600})\nopenURL(https://example.org/\\u{fffd})");
}

TEST_F(JniTest, DailyResultsArriveElementByElement) {
    struct Case {
        const char* what;
        // The outer optional stands for a null array, the inner ones for null elements. The former
        // gives no answer, the latter become empty strings and keep their place.
        std::optional<std::vector<std::optional<std::u16string>>> answer;
        std::string rows;
    };
    const std::vector<Case> cases = {
        {"a null array is no answer", std::nullopt, "none"},
        {"empty", std::vector<std::optional<std::u16string>>{}, "[]"},
        {"only the player", std::vector<std::optional<std::u16string>>{u"7", u"", u"990"}, "[7||990]"},
        {"null elements read as empty",
         std::vector<std::optional<std::u16string>>{u"1", std::nullopt, u"10", u"1", u"Zo\u00eb\U0001F600",
                                                    std::nullopt},
         "[1||10|1|Zo\xc3\xab\xf0\x9f\x98\x80|]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jobjectArray array = c.answer ? jvm_test::javaStringArray(*c.answer) : nullptr;
        jvm_test::callStatic(kActivity, "answerDailyResults", "([Ljava/lang/String;)V", array);
        EXPECT_EQ(printed(bridge::loadDailyResults(12)), c.rows);
        EXPECT_EQ(takeCalls(), "loadDailyResults(12)");
        // Frees the test's own reference at once instead of letting one pile up per case.
        if (array) jvm_test::env()->DeleteLocalRef(array);
    }
}

TEST_F(JniTest, ManyCallsOnAThreadThatNeverReturnsToJavaKeepNoLocalReferences) {
    // The game thread may stay in native code for good; every reference a
    // call makes must be gone when it returns (checked by -Xcheck:jni, and
    // on a device by the local reference table's limit).
    for (int i = 0; i < 2000; ++i) {
        // Together the three calls cover an array result, a string result and a string argument.
        // ASSERT ends the loop at the first failure instead of reporting it up to 2000 times.
        ASSERT_TRUE(bridge::loadDailyResults(14).has_value());
        ASSERT_EQ(bridge::getLang(), "ja");
        ASSERT_TRUE(bridge::openURL("https://example.org/"));
    }
    // Throws away the 6000 logged calls so that they do not reach the next comparison.
    takeCalls();
}

// Uses Thread.activeCount(), which counts the live threads in the caller's thread group and its
// subgroups; the test below compares it before and after a worker has run.
int javaThreadCount() {
    JNIEnv* env = jvm_test::env();
    jclass thread = env->FindClass("java/lang/Thread");
    jmethodID activeCount = env->GetStaticMethodID(thread, "activeCount", "()I");
    const jint count = env->CallStaticIntMethod(thread, activeCount);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(thread);
    return count;
}

TEST_F(JniTest, AThreadNewToTheJvmIsAttachedForTheCallAndDetachedWhenItEnds) {
    const int threadsBefore = javaThreadCount();
    std::string lang;
    bool posted = false;
    std::thread worker([&] {
        lang = bridge::getLang();
        posted = bridge::postScore(4, 5);
    });
    // The join makes lang and posted readable here without a lock, and ensures that the worker has
    // ended before the threads are counted.
    worker.join();
    EXPECT_EQ(lang, "ja");
    EXPECT_TRUE(posted);
    EXPECT_EQ(takeCalls(), "getLang()\npostScore(4, 5)");
    // A worker that ended without detaching could still be counted as a live Java thread.
    EXPECT_EQ(javaThreadCount(), threadsBefore);
}

}  // namespace
