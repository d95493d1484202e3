/*
 * Exercises the side that stands in for Java on a desktop: what it answers without a service,
 * which addresses it hands to xdg-open, how programs are started, and how the language is read
 * from the locale. Most tests inject a SpawnRecorder, so no browser opens and the argument lists
 * can be compared; one test uses the real spawner and watches /proc for leftover children. The
 * locale test changes the environment of the whole process and puts it back at its end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "android/java_bridge.h"
#include "android/native_handlers.h"
#include "bridge_call_table.h"
#include "desktop/desktop_java_side.h"

namespace {

using desktop::DesktopJavaSide;
using Argv = std::vector<std::string>;

// Takes the place of the real spawner, noting each argument list and answering with succeed. The
// returned function holds a pointer to the recorder, so the recorder must stay in place and
// outlive the side using it.
struct SpawnRecorder {
    std::vector<Argv> started;
    bool succeed = true;
    DesktopJavaSide::Spawner spawner() {
        return [this](const Argv& argv) {
            started.push_back(argv);
            return succeed;
        };
    }
};

TEST(DesktopJavaSide, WithoutAServiceItAnswersTheLanguageLinksAndAdNetworkAndDefaultsTheRest) {
    SpawnRecorder recorder;
    std::vector<std::pair<int, int>> updates;
    int fired = 0;
    bridge::NativeHandlers handlers;
    handlers.applilinkUpdate = [&](int status, int unread) { updates.emplace_back(status, unread); };
    handlers.applilinkFireCallback = [&] { ++fired; };
    bridge::setNativeHandlers(handlers);
    bridge::install(std::make_shared<DesktopJavaSide>("ja", recorder.spawner()));
    for (const auto& call : bridge_test::bridgeCalls()) {
        const std::string name = call.name;
        // These calls succeed here although their table default is false; the remaining rows,
        // apart from getLang, must still give the default.
        const bool answered = name == "openURL" || name == "initApplilink" || name == "checkApplilinkStatus";
        const std::string expected = name == "getLang" ? "\"ja\"" : answered ? "true" : call.defaultResult;
        EXPECT_EQ(call.run(), expected) << name;
    }
    // The handlers refer to local variables, so they are cleared before the test ends; the side
    // goes too because it holds a pointer to recorder.
    bridge::install(nullptr);
    bridge::setNativeHandlers({});
    // The status check is answered at once: no app list.
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{DesktopJavaSide::kAppListUnavailable, 0}}));
    EXPECT_EQ(fired, 1);
    // The address is one argument of its own, with its & and ? untouched, and no other call in the
    // table starts a program.
    EXPECT_EQ(recorder.started, (std::vector<Argv>{{"xdg-open", "https://example.org/help?lang=ja&page=2"}}));
}

TEST(DesktopJavaSide, OpensOnlyHttpAndHttpsAddressesAndStartsNothingForOthers) {
    struct Case {
        std::string url;
        bool opened;
    };
    // An accepted address has http or https in either case, then // and a host, and no blanks,
    // control characters or raw non-ASCII bytes; percent-encoded text passes. The length 25 in the
    // last entry is 20 for the address, 1 for the zero byte and 4 for the text after it, so the
    // zero byte really reaches the check.
    const std::vector<Case> cases = {
        {"https://example.org", true},
        {"http://example.org/path?q=1&r=2#top", true},
        {"HTTPS://Example.org/", true},
        {"https://play.example.com/store/apps/details?id=org.verdanell.app", true},
        {"http://[::1]:8080/", true},
        {"https://example.org/%E3%83%98%E3%83%AB%E3%83%97", true},
        {"", false},
        {"https://", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"https://?q", false},
        {"https://#top", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:help@example.org", false},
        {"ftp://example.org/", false},
        {"https:/example.org", false},
        {"httpsx://example.org", false},
        {"-https://example.org", false},
        {" https://example.org", false},
        {"https://example.org ", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\ttab", false},
        {"https://example.org/\x7f", false},
        {"https://example.org/\x1b[31m", false},
        {"https://\xe4\xbe\x8b\xe3\x81\x88.jp/", false},
        {std::string("https://example.org/\0evil", 25), false},
    };
    for (const Case& c : cases) {
        // PrintToString escapes control characters, which keeps the failure message readable.
        SCOPED_TRACE(testing::PrintToString(c.url));
        EXPECT_EQ(DesktopJavaSide::isOpenableUrl(c.url), c.opened);
        // A new recorder for each case, so the count below can only be 0 or 1.
        SpawnRecorder recorder;
        DesktopJavaSide side("en", recorder.spawner());
        EXPECT_EQ(side.openURL(c.url), c.opened);
        EXPECT_EQ(recorder.started.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(recorder.started[0], (Argv{"xdg-open", c.url}));
        }
    }
}

TEST(DesktopJavaSide, ASpawnThatFailsIsAFailedOpen) {
    SpawnRecorder recorder;
    recorder.succeed = false;
    DesktopJavaSide side("", recorder.spawner());
    EXPECT_FALSE(side.openURL("https://example.org/"));
    // The program was tried exactly once: the false comes from the spawner, not from a refused
    // address.
    EXPECT_EQ(recorder.started.size(), 1u);
    EXPECT_EQ(side.getLang(), "");
}

// Children of this process that still exist, zombies included.
int childProcesses() {
    int count = 0;
    const std::string self = std::to_string(getpid());
    // Relies on the Linux /proc layout, with a directory for each process.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Passes over entries without a readable stat, such as those that are no process, and
        // processes that ended since the listing.
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...; comm may hold spaces, so read after the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state, ppid;
        // For "12 (a b) Z 7" the text after the last bracket is " Z 7", so state is Z and ppid 7.
        // A zombie keeps its parent's number until it is reaped, and is therefore counted.
        rest >> state >> ppid;
        if (ppid == self) ++count;
    }
    return count;
}

TEST(DesktopJavaSide, TheRealSpawnerStartsProgramsFromPathAndReapsThem) {
    // A child left by something else would spoil the final count, so the test stops here if there
    // is one.
    ASSERT_EQ(childProcesses(), 0);
    EXPECT_TRUE(DesktopJavaSide::spawnDetached({"true"}));
    // The failure to find the program has to come back to the caller, not just end a child
    // unnoticed.
    EXPECT_FALSE(DesktopJavaSide::spawnDetached({"verdanell-no-such-program"}));
    EXPECT_FALSE(DesktopJavaSide::spawnDetached({}));
    // Reaping may finish after spawnDetached has returned, so the count is polled every 10 ms for
    // up to 10 seconds. The steady clock keeps the limit independent of changes to the system
    // time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (childProcesses() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(childProcesses(), 0) << "a started program was left as a zombie";
}

TEST(DesktopLanguage, TakesTheLanguagePartOfTheLocale) {
    // The language ends at the first _, . or @; C and POSIX name no language and give an empty
    // string, also with an encoding behind them.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ja_JP.UTF-8", "ja"}, {"en_US", "en"},    {"ja", "ja"},
        {"de_DE@euro", "de"},  {"sr@latin", "sr"}, {"C", ""},
        {"C.UTF-8", ""},       {"POSIX", ""},      {"", ""},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(desktop::localeLanguage(locale), language) << locale;
}

TEST(DesktopLanguage, ReadsTheLocaleVariablesInTheCLibrarysOrder) {
    const char* saved[3];
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string copies[3];
    for (int i = 0; i < 3; ++i) {
        // Later setenv calls may invalidate the pointer from getenv, so the value is copied;
        // afterwards the pointer only tells whether the variable was set.
        saved[i] = std::getenv(names[i]);
        if (saved[i]) copies[i] = saved[i];
    }

    // An empty LC_ALL counts as unset, so LC_MESSAGES decides, ahead of LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(desktop::systemLanguage(), "ja");
    // Once it has a value, LC_ALL overrides the other two.
    setenv("LC_ALL", "fr_FR", 1);
    EXPECT_EQ(desktop::systemLanguage(), "fr");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(desktop::systemLanguage(), "en");
    unsetenv("LANG");
    EXPECT_EQ(desktop::systemLanguage(), "");

    // A variable that was absent is removed again rather than left empty.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], copies[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

}  // namespace
