/*
 * Checks the two directions of the bridge without a JVM: facade calls going to the installed side,
 * and dispatch functions going to the registered native handlers. Both the side and the handlers
 * are state shared by the whole process, so the tests set what they need at the start and clear it
 * once local objects are involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "android/java_bridge.h"
#include "android/native_handlers.h"
#include "bridge_call_table.h"

namespace {

using bridge_test::bridgeCalls;

// Answers every call, so a facade call that fails to forward shows.
class AnsweringSide final : public bridge::JavaSide {
public:
    std::string getLang() override { return "ja"; }
    bool isLoggedIn() override { return true; }
    // True only for exactly these arguments, so swapped or altered ones show up as a failed post.
    bool postScore(int board, int value) override { return board == 13 && value == -2147483647 - 1; }
};

TEST(BridgeFacade, WithNothingInstalledEveryCallGivesItsDefault) {
    // Removes whatever an earlier test may have installed.
    bridge::install(nullptr);
    for (const auto& call : bridgeCalls()) EXPECT_EQ(call.run(), call.defaultResult) << call.name;
}

TEST(BridgeFacade, ForwardsToTheInstalledSideUntilItIsRemoved) {
    bridge::install(std::make_shared<AnsweringSide>());
    EXPECT_EQ(bridge::getLang(), "ja");
    EXPECT_TRUE(bridge::isLoggedIn());
    EXPECT_TRUE(bridge::postScore(13, -2147483647 - 1));
    // Members the side does not override keep the base's defaults.
    EXPECT_FALSE(bridge::login());
    // nullopt means that no answer came; an empty list would be a different result.
    EXPECT_EQ(bridge::loadDailyResults(12), std::nullopt);

    bridge::install(nullptr);
    EXPECT_EQ(bridge::getLang(), "");
    EXPECT_FALSE(bridge::isLoggedIn());
}

TEST(NativeHandlers, UnsetHandlersDropTheCallsAndSetOnesReceiveThem) {
    // Leaves all four handlers empty; the dispatches below pass if they simply return.
    bridge::setNativeHandlers({});
    bridge::dispatchNewsFeed("{}");
    bridge::dispatchApplilinkUpdate(1, 3);
    bridge::dispatchApplilinkFireCallback();
    bridge::dispatchApplilinkAdListError();

    std::vector<std::string> seen;
    bridge::setNativeHandlers({
        .newsFeed = [&](std::string json) { seen.push_back("news " + json); },
        .applilinkUpdate =
            [&](int status, int unread) {
                seen.push_back("update " + std::to_string(status) + " " + std::to_string(unread));
            },
        .applilinkFireCallback = [&] { seen.push_back("fire"); },
        .applilinkAdListError = [&] { seen.push_back("error"); },
    });
    // The explicit length 7 keeps the zero byte inside the text, which a plain literal would cut
    // off there.
    bridge::dispatchNewsFeed(std::string("{\"a\":\0}", 7));
    bridge::dispatchApplilinkUpdate(2, -1);
    bridge::dispatchApplilinkFireCallback();
    bridge::dispatchApplilinkAdListError();
    // The news entry is 5 + 7 = 12 characters long, zero byte included. The list also fixes the
    // order of the calls.
    EXPECT_EQ(seen,
              (std::vector<std::string>{std::string("news {\"a\":\0}", 12), "update 2 -1", "fire", "error"}));
    // The handlers refer to the local vector seen, so they have to be gone before it is.
    bridge::setNativeHandlers({});
}

TEST(NativeHandlers, AHandlerMayReplaceTheHandlersWhileItRuns) {
    int fired = 0;
    std::string captured = "kept alive";
    // captured is held by value, inside the handler object itself. Reading it after the
    // replacement therefore requires the dispatch to keep that object alive until the handler
    // returns.
    bridge::setNativeHandlers({.applilinkFireCallback = [&fired, captured] {
        bridge::setNativeHandlers({});  // destroys the registered handler
        fired += captured == "kept alive" ? 1 : 100;
    }});
    bridge::dispatchApplilinkFireCallback();
    // Finds no handler any more, so fired stays at 1; a handler still registered would raise it
    // again.
    bridge::dispatchApplilinkFireCallback();
    EXPECT_EQ(fired, 1);
}

}  // namespace
