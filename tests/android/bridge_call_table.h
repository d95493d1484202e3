/*
 * Serves as the shared list of expectations for the bridge tests, which loop over the rows, call
 * run() and compare the text it returns. With no side installed, or one that fails, the result has
 * to equal defaultResult; against the recording activity it has to equal cannedResult, and the
 * logged call javaCall. Results of different types are turned into strings by printed(), so one
 * loop can check them all.
 */
#pragma once
// Every facade call once, with its result printed, the default it must give
// when the Java side fails, and what the recording test activity logs and
// answers (lang "ja", signed in, the daily rows below).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "android/java_bridge.h"

namespace bridge_test {

// Pass text as std::string: a bare literal would pick this overload, since a pointer converts to
// bool before it converts to a class type.
inline std::string printed(bool value) { return value ? "true" : "false"; }
inline std::string printed(const std::string& text) { return '"' + text + '"'; }
// Keeps no answer ("none") apart from an empty one ("[]"). Empty elements show as neighbouring
// bars: "7", "", "990" gives [7||990].
inline std::string printed(const std::optional<std::vector<std::string>>& rows) {
    if (!rows) return "none";
    std::string out = "[";
    for (std::size_t i = 0; i < rows->size(); ++i) out += (i ? "|" : "") + (*rows)[i];
    return out + "]";
}

// Joined by bars, these nine strings are the cannedResult of the loadDailyResults row below, so
// the two have to change together.
inline const std::vector<std::string> kCannedDailyResults = {"3",    "x", "1200", "1",   "Ana",
                                                             "2500", "2", "Bo",   "1800"};

struct BridgeCall {
    // Shown when a check fails; the desktop test also compares it to pick out the calls that side
    // answers itself, so renaming a row affects that test.
    const char* name;
    // Goes through the facade when it is run, so the side installed at that moment answers.
    std::function<std::string()> run;
    std::string defaultResult;
    std::string javaCall;
    std::string cannedResult;
};

inline const std::vector<BridgeCall>& bridgeCalls() {
    // Built on the first use and shared afterwards. The lowest int is written as -2147483647 - 1
    // because 2147483648 does not fit an int, so its negation would have a wider type.
    static const std::vector<BridgeCall> calls = {
        {"getLang", [] { return printed(bridge::getLang()); }, "\"\"", "getLang()", "\"ja\""},
        {"login", [] { return printed(bridge::login()); }, "false", "login()", "true"},
        {"logout", [] { return printed(bridge::logout()); }, "false", "logout()", "true"},
        {"isLoggedIn", [] { return printed(bridge::isLoggedIn()); }, "false", "isLoggedIn()", "true"},
        {"showLeaderboard", [] { return printed(bridge::showLeaderboard(7)); }, "false", "showLeaderboard(7)",
         "true"},
        {"loadDailyResults", [] { return printed(bridge::loadDailyResults(13)); }, "none",
         "loadDailyResults(13)", "[3|x|1200|1|Ana|2500|2|Bo|1800]"},
        {"postAchievement", [] { return printed(bridge::postAchievement(59)); }, "false",
         "postAchievement(59)", "true"},
        {"postScore", [] { return printed(bridge::postScore(13, -2147483647 - 1)); }, "false",
         "postScore(13, -2147483648)", "true"},
        {"setNotificationsEnabled(true)", [] { return printed(bridge::setNotificationsEnabled(true)); },
         "false", "setNotificationsEnabled(true)", "true"},
        {"setNotificationsEnabled(false)", [] { return printed(bridge::setNotificationsEnabled(false)); },
         "false", "setNotificationsEnabled(false)", "true"},
        {"initApplilink", [] { return printed(bridge::initApplilink()); }, "false", "initApplilink()",
         "true"},
        {"checkApplilinkStatus", [] { return printed(bridge::checkApplilinkStatus()); }, "false",
         "checkApplilinkStatus()", "true"},
        {"displayApplilinkAppList", [] { return printed(bridge::displayApplilinkAppList()); }, "false",
         "displayApplilinkAppList()", "true"},
        {"openURL", [] { return printed(bridge::openURL("https://example.org/help?lang=ja&page=2")); },
         "false", "openURL(https://example.org/help?lang=ja&page=2)", "true"},
    };
    return calls;
}

}  // namespace bridge_test
