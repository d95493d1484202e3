/*
 * Calls static Java methods of the activity and ad classes and checks which registered C++
 * handlers run, with which values and in which order. The handlers append text to one shared list,
 * so a single comparison covers content, order and missing calls. The fixture registers them after
 * the base set-up, which clears the handler set, and the base tear-down clears it again before the
 * list is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "android/native_handlers.h"
#include "jvm_environment.h"

namespace {

using jvm_test::JniTest;

constexpr const char* kGpgs = "org/verdanell/app/MainActivityGPGS";
constexpr const char* kGc = "org/verdanell/app/MainActivityGC";
constexpr const char* kApplilink = "org/verdanell/app/Applilink";

class NativeMethodsTest : public JniTest {
protected:
    void SetUp() override {
        // Has to run first: it installs an empty handler set, which would wipe the handlers
        // registered below.
        JniTest::SetUp();
        bridge::setNativeHandlers({
            .newsFeed = [this](std::string json) { seen.push_back("news " + json); },
            .applilinkUpdate =
                [this](int status, int unread) {
                    seen.push_back("update " + std::to_string(status) + " " + std::to_string(unread));
                },
            .applilinkFireCallback = [this] { seen.push_back("fire"); },
            .applilinkAdListError = [this] { seen.push_back("error"); },
        });
    }

    void deliverNews(const char* activity, const std::string* bytes) {
        // A null pointer becomes a null Java array, while an empty string becomes an array of
        // length zero; the tests expect different results for the two.
        jbyteArray array = bytes ? jvm_test::javaBytes(*bytes) : nullptr;
        jvm_test::callStatic(activity, "deliverNewsFeed", "([B)V", array);
        if (array) jvm_test::env()->DeleteLocalRef(array);
    }

    std::vector<std::string> seen;
};

TEST_F(NativeMethodsTest, EitherActivityHandsTheFeedBytesOverUnchanged) {
    // UTF-8 with a character outside the BMP, a NUL and a stray byte: copied, not decoded.
    static const char kFeed[] = "{\"message\":\"\xe3\x81\x82\xf0\x9f\x98\x80\"}\0\xff";
    // The explicit length keeps the embedded NUL and the byte after it; the minus one drops only
    // the literal's own terminator.
    const std::string feed(kFeed, sizeof kFeed - 1);
    const std::string empty;
    deliverNews(kGpgs, &feed);
    deliverNews(kGc, &feed);
    deliverNews(kGpgs, &empty);
    deliverNews(kGc, nullptr);
    deliverNews(kGpgs, nullptr);
    // Five deliveries leave three entries: the empty array arrives as "news " with nothing after
    // it, and the two null arrays reach no handler.
    EXPECT_EQ(seen, (std::vector<std::string>{"news " + feed, "news " + feed, "news "}));
}

TEST_F(NativeMethodsTest, TheAdNetworkReachesItsHandlersInOrder) {
    jvm_test::callStatic(kApplilink, "deliverStatus", "(II)V", 1, 3);
    jvm_test::callStatic(kApplilink, "deliverStatus", "(II)V", 2, -1);
    jvm_test::callStatic(kApplilink, "deliverListError", "()V");
    // Each status call gives two entries, the update first and then the fire callback, so two
    // calls give four; the -1 arrives unchanged.
    EXPECT_EQ(seen, (std::vector<std::string>{"update 1 3", "fire", "update 2 -1", "fire", "error"}));
}

TEST_F(NativeMethodsTest, WithoutHandlersTheNativeMethodsDoNothing) {
    bridge::setNativeHandlers({});
    const std::string feed = "{}";
    deliverNews(kGpgs, &feed);
    deliverNews(kGc, &feed);
    jvm_test::callStatic(kApplilink, "deliverStatus", "(II)V", 1, 3);
    jvm_test::callStatic(kApplilink, "deliverListError", "()V");
    EXPECT_TRUE(seen.empty());
}

}  // namespace
