// The public interface: the queue and the interim dictionary, the sound
// thread and its suspension, loading, tables and names. The sound thread runs
// one tick at a time on a clock the test steps.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/opensles/audio_output.h"
#include "sdt_builder.h"
#include "sound/api/dnsound.h"
#include "step_clock.h"

using dnsound::DNSound;

namespace {

// Drives the sound engine's public calls from the test thread while a stepped clock decides when
// the sound thread may tick, so a test can look at the state between a request being queued and
// being run. The fixture sends output to a null sink, installs the clock before any start and
// takes it away only after the engine has ended. Its helpers start the engine from a table built
// in memory and tick until no label waits to load. Most tests then follow one pattern: make a
// request, check what shows at once, tick, and check what the sound thread made of it.
sdt_test::Label looping(const char* name, const char* file = "tone440.ogg") {
    sdt_test::Label l;
    l.name = name;
    l.file = file;
    l.loopEnd = -1;
    return l;
}

// The table bytes and the folder name are members because the table info passed to start holds raw
// pointers into them. As members they last until TearDown has ended the engine.
class SoundApi : public ::testing::Test {
protected:
    void SetUp() override {
        audio_out::OutputOptions options;
        options.sink = audio_out::SinkKind::Null;
        options.realTime = false;
        audio_out::setOutputOptions(options);
        DNSound::setClock(&clock);
    }

    void TearDown() override {
        // The clock is released first: after this point nobody steps it, so a sound thread asleep
        // on it would have no one to wake it. It is detached only after end(), since the thread
        // uses it until then. A test that never started the engine also comes through here; end()
        // then returns a refusal code, which is ignored.
        clock.release();
        DNSound::end();
        DNSound::setClock(nullptr);
    }

    // Starts on `table` and waits for the first tick.
    void start(const sdt_test::Table& table, int maxLoads = -1) {
        bytes = table.bytes();
        dir = std::string(SOUND_FIXTURES) + "/";
        // info borrows the two members filled just above, so neither may be reassigned while
        // something can still read through it. The leading 0 is the table's id, the one that
        // unloadTable(0) and the update in the table test refer to.
        dnsound::_stDNSoundTableInfo_ info{0, nullptr, bytes.data(), static_cast<int>(bytes.size()),
                                           dir.c_str()};
        // A return of 0 does not mean that the table was accepted: the refused-table test gets 0
        // as well. Only the running status, read once the thread has gone to sleep on the clock,
        // shows that. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(DNSound::start(&info, nullptr, maxLoads), 0);
        ASSERT_TRUE(clock.waitAsleep());
        ASSERT_EQ(DNSound::getSystemStatus(), dnsound::kStatusRunning);
    }

    // Loads everything, ticking until no label waits (decoders run in real time).
    void loadEverything() {
        ASSERT_EQ(DNSound::loadAll(), 0);
        waitForLoads();
    }
    void waitForLoads() {
        // Each round gives the sound thread one tick to move its loads on and the decoders 1 ms of
        // real time, which stepping the clock does not provide. The limit of 3000 rounds keeps a
        // stuck load from hanging the run; the check after the loop then fails.
        for (int i = 0; i < 3000 && DNSound::getLoadWaitLabelNum() > 0; ++i) {
            ASSERT_TRUE(clock.tick());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(DNSound::getLoadWaitLabelNum(), 0);
    }

    api_test::StepClock clock;
    std::vector<unsigned char> bytes;
    std::string dir;
};

// Label 0 is "song" in "music" under BGM, label 1 is "click" in "se" under SE. Stage 0 holds both
// labels and stage 1 only the song. Tests use these indices and totals directly, so reordering or
// appending entries changes their expected values; adding one label, for instance, must give 3.
sdt_test::Table twoLabels() {
    sdt_test::Table t;
    t.masters = {{"BGM", 1.0f}, {"SE", 0.7f}};
    t.categories = {{"music", 2, 1.0f, 0, "BGM"}, {"se", 8, 1.0f, 1, "SE"}};
    t.labels = {looping("song"), looping("click", "blip.ogg")};
    t.labels[0].category = "music";
    t.labels[1].category = "se";
    t.stages = {{{"all", {0, 1}}, {"music", {0}}}};
    return t;
}

}  // namespace

TEST_F(SoundApi, RequestsBeforeStartAreRefused) {
    EXPECT_EQ(DNSound::getSystemStatus(), dnsound::kStatusNotStarted);
    EXPECT_EQ(DNSound::play(0, nullptr), 0);  // no engine: no handle
    EXPECT_EQ(DNSound::stopAll(nullptr), dnsound::kSoundNotRunning);
    // 1005.0f is the answer when no engine runs. A running engine gives 1004.0f for a master it
    // does not have, so the two cases can be told apart.
    EXPECT_EQ(DNSound::getMasterVolume("SE"), 1005.0f);
    EXPECT_EQ(DNSound::getLabelID("song"), -1);
    EXPECT_EQ(DNSound::end(), dnsound::kSoundNotRunning);
    // With no table data the refusal comes from start itself, not later from the sound thread, so
    // there is no status to poll.
    dnsound::_stDNSoundTableInfo_ none{0, nullptr, nullptr, 0, nullptr};
    EXPECT_EQ(DNSound::start(&none, nullptr, -1), dnsound::kSoundUnknown);
    dnsound::_SoundParams_ p;
    DNSound::initSoundParams(&p);
    EXPECT_FLOAT_EQ(p.pan, -2.0f);
    EXPECT_EQ(p.volumeFadeTime, -1);
    DNSound::initSoundParams(nullptr);  // null stays null
}

TEST_F(SoundApi, ARefusedTableFailsTheStartAndCanBeEnded) {
    sdt_test::Table t;
    // No category of this name is added to the table, so the label's category cannot be resolved.
    t.labels[0].category = "missing";
    bytes = t.bytes();
    dnsound::_stDNSoundTableInfo_ info{0, nullptr, bytes.data(), static_cast<int>(bytes.size()), nullptr};
    ASSERT_EQ(DNSound::start(&info, nullptr, -1), 0);
    for (int i = 0; i < 1000 && DNSound::getSystemStatus() == dnsound::kStatusStarting; ++i) {
        clock.advance(0);  // the thread fails before its first tick
    }
    while (DNSound::getSystemStatus() == dnsound::kStatusStarting) {
    }
    EXPECT_EQ(DNSound::getSystemStatus(), dnsound::kStatusFailed);
    // A failed engine refuses another start. It takes end() to bring the status back to not
    // started.
    EXPECT_EQ(DNSound::start(&info, nullptr, -1), dnsound::kSoundNotRunning);
    EXPECT_EQ(DNSound::end(), 0);
    EXPECT_EQ(DNSound::getSystemStatus(), dnsound::kStatusNotStarted);
}

TEST_F(SoundApi, PlayGivesAHandleThatPlaysBeforeTheThreadHasRunIt) {
    start(twoLabels());
    loadEverything();
    // Until the tick below, the handle is answered from the queued request: it already reads as
    // playing, with status 3, though the sound thread has not seen it.
    int handle = DNSound::play(0, nullptr);
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(DNSound::isPlaying(handle));
    EXPECT_EQ(DNSound::getInstanceStatus(handle), 3);
    ASSERT_TRUE(clock.tick());
    EXPECT_TRUE(DNSound::isPlaying(handle));
    EXPECT_TRUE(DNSound::isPlayingLabel("song"));
    EXPECT_FLOAT_EQ(DNSound::getLabelVolume(0), 1.0f);  // always 1.0 by index
    // The table's 0.7 for SE does not show in getMasterVolume, which starts at 1.0. The two
    // figures are kept apart: in the volume test, muting takes the first to 0.0 while the table
    // volume stays at 0.4.
    EXPECT_FLOAT_EQ(DNSound::getMasterVolume("SE"), 1.0f);
    EXPECT_FLOAT_EQ(DNSound::getMasterTableVolume("SE"), 0.7f);
    EXPECT_EQ(DNSound::getMasterVolume("VOICE"), 1004.0f);
    EXPECT_FLOAT_EQ(DNSound::getInstanceDefaultVolume(handle), 1.0f);

    EXPECT_EQ(DNSound::stop(handle, nullptr), 0);
    ASSERT_TRUE(clock.tick(2));
    EXPECT_FALSE(DNSound::isPlaying(handle));
    EXPECT_EQ(DNSound::getInstanceStatus(handle), 1);
}

TEST_F(SoundApi, APlayThatFailsOnTheThreadReportsStopped) {
    start(twoLabels());
    int handle = DNSound::play(0, nullptr);  // nothing loaded yet: the manager refuses
    EXPECT_TRUE(DNSound::isPlaying(handle));
    ASSERT_TRUE(clock.tick());
    EXPECT_FALSE(DNSound::isPlaying(handle));
    EXPECT_EQ(DNSound::getInstanceStatus(handle), 1);
    // By index even -1 is queued, and the failure shows only after the tick. By name the lookup
    // happens inside the call, so the caller gets an error code in place of a handle.
    int unknown = DNSound::play(-1, nullptr);  // an unknown name's label
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(DNSound::getInstanceStatus(unknown), 1);
    EXPECT_EQ(DNSound::play("nope", nullptr), dnsound::kSoundUnknown);
}

TEST_F(SoundApi, SixtyFivePlaysBetweenTwoTicksDropTheLast) {
    start(twoLabels());
    loadEverything();
    int handles[65];
    // No tick falls between these calls, so all of them draw on the same pool: indices 0 to 63
    // take its 64 entries and index 64 finds none left.
    for (int& h : handles) h = DNSound::play(1, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_NE(handles[i], 0) << i;
    EXPECT_EQ(handles[64], 0);  // the pool of this tick is full: no handle
    EXPECT_EQ(DNSound::play("song", nullptr), 0);
    // Every other queued request says it was dropped, by one code.
    const std::vector<std::pair<const char*, std::function<int()>>> requests = {
        {"stop", [&] { return DNSound::stop(handles[0], nullptr); }},
        {"stopLabel", [] { return DNSound::stopLabel("click", nullptr); }},
        {"pauseAll", [] { return DNSound::pauseAll(true, nullptr); }},
        {"setMasterVolume", [] { return DNSound::setMasterVolume(0, 0.5f, 0); }},
        {"setInstancePan", [&] { return DNSound::setInstancePan(handles[0], 0.5f, 0); }},
        {"setMute", [] { return DNSound::setMute(true); }},
        {"loadAll", [] { return DNSound::loadAll(); }},
        {"duckingEnd", [] { return DNSound::duckingEnd(0, 0); }},
        {"resetAllPlayStartPosition", [] { return DNSound::resetAllPlayStartPosition(); }},
    };
    for (const auto& [name, request] : requests) {
        EXPECT_EQ(request(), dnsound::kSoundQueueFull) << name;
    }
    EXPECT_EQ(DNSound::getLoadWaitLabelNum(), 0);  // the dropped loadAll counts nothing
    ASSERT_TRUE(clock.tick());
    // One tick empties the queue. The nine requests fit easily into 64 entries, so the same list
    // that was refused must now be accepted in full.
    for (const auto& [name, request] : requests) EXPECT_EQ(request(), 0) << name;
}

TEST_F(SoundApi, AnEndedSoundsHandleStaysEndedWhenItsEntryIsReused) {
    start(twoLabels());
    loadEverything();
    dnsound::_SoundParams_ now;
    DNSound::initSoundParams(&now);
    now.useVolume = true;
    // A fade-out time of 0 asks for the sound to end without a fade, so the two ticks after the
    // stop are enough to free its entry.
    now.fadeOutTime = 0;
    int first = DNSound::play(1, nullptr);
    ASSERT_TRUE(clock.tick());
    DNSound::stop(first, &now);
    ASSERT_TRUE(clock.tick(2));  // ended, and its entry freed
    // The freed entry is reused: same slot, a new serial.
    int later = DNSound::play(1, nullptr);
    // A handle carries its slot above the low 16 bits and its serial within them: 65537 is slot 1,
    // serial 1. Plays are repeated until one lands in the first sound's slot. Together with the
    // play before the loop that makes at most 64, as many as the queue takes in one tick.
    for (int i = 0; i < 63 && later / 65536 != first / 65536; ++i) {
        later = DNSound::play(1, nullptr);
    }
    ASSERT_EQ(later / 65536, first / 65536);
    ASSERT_NE(later, first);
    ASSERT_TRUE(clock.tick());
    EXPECT_FALSE(DNSound::isPlaying(first));
    EXPECT_EQ(DNSound::getInstanceStatus(first), 1);
    EXPECT_TRUE(DNSound::isPlaying(later));
    // A stop through the stale handle leaves the later sound alone.
    DNSound::stop(first, &now);
    ASSERT_TRUE(clock.tick());
    EXPECT_TRUE(DNSound::isPlaying(later));
}

TEST_F(SoundApi, LoadingWaitsAreCountedBeforeTheThreadRuns) {
    // A maxLoads of 1 does not lower the wait count: both labels are counted as soon as loadAll
    // returns, and both end up loaded.
    start(twoLabels(), 1);
    EXPECT_EQ(DNSound::getLoadWaitLabelNum(), 0);
    EXPECT_FALSE(DNSound::isLoadedLabel(0));
    ASSERT_EQ(DNSound::loadAll(), 0);
    EXPECT_EQ(DNSound::getLoadWaitLabelNum(), 2);  // before the command has run
    waitForLoads();
    EXPECT_TRUE(DNSound::isLoadedLabel("song"));
    EXPECT_TRUE(DNSound::isLoadedLabel("click"));
    EXPECT_EQ(DNSound::getNormalMemSize(), 88200 + 8820);
    // Unlike loading, unloading takes effect within the call, so the labels and the memory figure
    // are checked without a tick in between.
    EXPECT_EQ(DNSound::unloadStage("all"), 0);
    EXPECT_FALSE(DNSound::isLoadedLabel(0));
    EXPECT_FALSE(DNSound::isLoadedLabel(1));
    EXPECT_EQ(DNSound::getNormalMemSize(), 0);
    EXPECT_EQ(DNSound::loadStage("music"), 0);
    EXPECT_EQ(DNSound::getLoadWaitLabelNum(), 1);
    waitForLoads();
    EXPECT_TRUE(DNSound::isLoadedLabel(0));
    EXPECT_FALSE(DNSound::isLoadedLabel(1));
    EXPECT_EQ(DNSound::loadStage("none"), dnsound::kSoundUnknown);
    // The two places in the load queue are used up by two requests for the same label: duplicates
    // are not merged, and a third request before the next tick is refused.
    EXPECT_EQ(DNSound::loadLabel(1), 0);
    EXPECT_EQ(DNSound::loadLabel(1), 0);
    EXPECT_EQ(DNSound::loadLabel(1), dnsound::kSoundQueueFull);  // capacity = labels
}

TEST_F(SoundApi, ALongSuspensionEndsTheThreadAndResumeStartsItAgain) {
    start(twoLabels());
    loadEverything();
    int handle = DNSound::play(0, nullptr);
    ASSERT_TRUE(clock.tick());
    ASSERT_EQ(DNSound::suspend(), 0);
    EXPECT_EQ(DNSound::getSystemStatus(), dnsound::kStatusSuspended);
    // While suspended, play returns an error code instead of the 0 it gives before start, so a
    // caller cannot take every other value for a handle.
    EXPECT_EQ(DNSound::play(0, nullptr), dnsound::kSoundNotRunning);
    ASSERT_TRUE(clock.tick(3));  // still ticking: the fade-out runs
    // The clock jumps 2100 ms in one step, with no real waiting. The tick that follows is meant to
    // fail, because no thread is left to take it.
    clock.advance(2100);
    EXPECT_FALSE(clock.tick(1, 300));  // the allowance is spent: the thread has ended
    ASSERT_EQ(DNSound::resume(), 0);
    ASSERT_TRUE(clock.waitAsleep());  // a new thread ticks
    ASSERT_TRUE(clock.tick());
    // The handle dates from before the suspension and still works: the state of the sounds
    // outlives the thread that was running them.
    EXPECT_TRUE(DNSound::isPlaying(handle));  // resumed with its fade-in
    int again = DNSound::play(1, nullptr);
    ASSERT_TRUE(clock.tick());
    EXPECT_TRUE(DNSound::isPlaying(again));  // queued commands run again
}

TEST_F(SoundApi, AnUnmuteThatEndsWhileSuspendedLeavesTheMastersAtFullVolume) {
    start(twoLabels());
    loadEverything();
    DNSound::play(0, nullptr);
    ASSERT_EQ(DNSound::setMute(true), 0);
    ASSERT_EQ(DNSound::setCategoryVolume("se", 0.25f, 300), 0);
    // The mute gets a tick of its own, so the masters are already down when the unmute asks them
    // to rise.
    ASSERT_TRUE(clock.tick());
    ASSERT_EQ(DNSound::setMute(false), 0);  // masters rise over 500 ms
    ASSERT_TRUE(clock.tick(2));
    ASSERT_EQ(DNSound::suspend(), 0);
    // These ticks must carry the masters' 500 ms rise to its end, and the category's 300 ms fade
    // with it. The category has to stop at its own target of 0.25 and not be lifted to full volume
    // along with the masters.
    ASSERT_TRUE(clock.tick(20));  // the thread ticks on while suspended
    ASSERT_EQ(DNSound::resume(), 0);
    // No tick follows resume, so the volumes read here are the ones reached during the suspension.
    EXPECT_FLOAT_EQ(DNSound::getMasterVolume("BGM"), 1.0f);
    EXPECT_FLOAT_EQ(DNSound::getMasterVolume("SE"), 1.0f);
    EXPECT_FLOAT_EQ(DNSound::getCategoryVolume("se"), 0.25f);
}

TEST_F(SoundApi, TablesAreAddedAndUpdatedOnTheThread) {
    start(twoLabels());
    sdt_test::Table extra;
    // SE is already a master of the running table and only VOICE is new, so the number of masters
    // goes from 2 to 3.
    extra.masters = {{"SE", 1.0f}, {"VOICE", 1.0f}};
    extra.categories = {{"voice", 1, 1.0f, 0, "VOICE"}};
    extra.labels = {looping("hello", "blip.ogg")};
    extra.labels[0].category = "voice";
    std::vector<unsigned char> extraBytes = extra.bytes();
    dnsound::_stDNSoundTableInfo_ info{4, nullptr, extraBytes.data(), static_cast<int>(extraBytes.size()),
                                       dir.c_str()};
    ASSERT_EQ(DNSound::addTable(&info, nullptr, 11), 0);
    // The status belongs to the request number passed to addTable: 1 while 11 waits, 2 once the
    // tick has run it, and 0 for 10, which was never used.
    EXPECT_EQ(DNSound::getAddTableStatus(11), 1);
    EXPECT_EQ(DNSound::addTable(&info, nullptr, 12), dnsound::kSoundNotRunning);  // one at a time
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(DNSound::getAddTableStatus(11), 2);
    EXPECT_EQ(DNSound::getAddTableStatus(10), 0);
    EXPECT_EQ(DNSound::getLabelNum(), 3);
    EXPECT_EQ(DNSound::getMasterNum(), 3);
    EXPECT_EQ(DNSound::getLabelID("hello"), 2);
    EXPECT_EQ(DNSound::getMasterID("VOICE"), 2);
    EXPECT_STREQ(DNSound::getCategoryName(2), "voice");

    // The same id again: its place in the table list is reused.
    ASSERT_EQ(DNSound::addTable(&info, nullptr, 13), 0);
    ASSERT_TRUE(clock.tick());
    // Adding table id 4 again appends its label a second time, 3 becoming 4, and does not replace
    // the first copy.
    EXPECT_EQ(DNSound::getLabelNum(), 4);
    ASSERT_EQ(DNSound::loadTable(4), 0);
    EXPECT_EQ(DNSound::getLoadWaitLabelNum(), 2);  // both labels of table 4
    waitForLoads();
    EXPECT_TRUE(DNSound::isLoadedLabel(2));
    EXPECT_FALSE(DNSound::isLoadedLabel(0));

    sdt_test::Table update = twoLabels();
    // Nothing else differs from the table the engine started with, so a volume of 0.25 can only
    // have come from the update.
    update.labels[1].volume = 0.25f;
    std::vector<unsigned char> updateBytes = update.bytes();
    dnsound::_stDNSoundTableInfo_ upd{0, nullptr, updateBytes.data(), static_cast<int>(updateBytes.size()),
                                      nullptr};
    ASSERT_EQ(DNSound::updateTable(&upd, 5), 0);
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(DNSound::getUpdateTableStatus(5), 2);
    EXPECT_FLOAT_EQ(DNSound::getLabelTableVolume("click"), 0.25f);

    // Only the first 10 bytes of a good table are offered. Since the request status does not tell
    // a refusal from a success, the unchanged label count is what shows that nothing was added.
    dnsound::_stDNSoundTableInfo_ broken{6, nullptr, updateBytes.data(), 10, nullptr};
    ASSERT_EQ(DNSound::addTable(&broken, nullptr, 14), 0);
    ASSERT_TRUE(clock.tick());
    EXPECT_EQ(DNSound::getAddTableStatus(14), 2);  // executed, though the table was refused
    EXPECT_EQ(DNSound::getLabelNum(), 4);
}

TEST_F(SoundApi, VolumeRequestsReachTheManagerAtTheNextTick) {
    start(twoLabels());
    loadEverything();
    EXPECT_EQ(DNSound::setCategoryVolume("music", 0.5f, 0), 0);
    EXPECT_EQ(DNSound::setMasterTableVolume("BGM", 0.4f), 0);
    EXPECT_EQ(DNSound::setMute(true), 0);
    // The 0 returned by the setters means queued, not done: the mute shows only after the tick.
    EXPECT_FALSE(DNSound::isMute());
    ASSERT_TRUE(clock.tick());
    EXPECT_TRUE(DNSound::isMute());
    EXPECT_FLOAT_EQ(DNSound::getCategoryVolume("music"), 0.5f);
    EXPECT_FLOAT_EQ(DNSound::getMasterTableVolume(0), 0.4f);
    EXPECT_FLOAT_EQ(DNSound::getMasterVolume("BGM"), 0.0f);
    EXPECT_EQ(DNSound::setCategoryVolume("nope", 0.5f, 0), dnsound::kSoundUnknown);
    EXPECT_EQ(DNSound::getCategoryVolume("nope"), 1004.0f);
    EXPECT_EQ(DNSound::getStageNum(), 2);
    EXPECT_EQ(DNSound::getStageID("music"), 1);
    EXPECT_STREQ(DNSound::getStageName(1), "music");
    // The table has two labels, so index 5 is out of range and the name is null. Callers have to
    // check for that before using it.
    EXPECT_EQ(DNSound::getLabelName(5), nullptr);
}

// The requests that run at once answer only while the engine runs, each with
// its own refusal, and reach the manager then.
TEST_F(SoundApi, ImmediateRequestsRunOnlyWhileRunning) {
    const int notRunning = dnsound::kSoundNotRunning;
    // The same refusals are expected in two states, before start and during a suspension, so the
    // list is shared; the trace text tells which of the two runs failed.
    auto expectRefused = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(DNSound::unloadLabel(0), notRunning);
        EXPECT_EQ(DNSound::unloadLabel("song"), notRunning);
        EXPECT_EQ(DNSound::loadLabel("song"), notRunning);
        EXPECT_EQ(DNSound::unloadStage("all"), notRunning);
        EXPECT_EQ(DNSound::unloadTable(0), notRunning);
        EXPECT_EQ(DNSound::unloadAll(), notRunning);
        EXPECT_EQ(DNSound::cleanCache(), notRunning);
        EXPECT_FALSE(DNSound::isLoadedLabel(0));
        EXPECT_EQ(DNSound::beginInterruption(), notRunning);
        EXPECT_EQ(DNSound::endInterruption(), notRunning);
        EXPECT_EQ(DNSound::suspend(), notRunning);
        EXPECT_FALSE(DNSound::isPlaying(65537));
        EXPECT_EQ(DNSound::getInstanceStatus(65537), 0);
        EXPECT_FLOAT_EQ(DNSound::getInstanceVolume(65537), 0.0f);
    };
    expectRefused("before start");
    // resume stays out of the shared list because a suspended engine accepts it, as the end of
    // this test shows.
    EXPECT_EQ(DNSound::resume(), notRunning);
    EXPECT_EQ(DNSound::getCacheMemSize(), 0);
    EXPECT_EQ(DNSound::getLabelName(0), nullptr);

    start(twoLabels());
    loadEverything();
    EXPECT_GT(DNSound::getNormalMemSize(), 0);
    EXPECT_EQ(DNSound::beginInterruption(), 0);
    EXPECT_EQ(DNSound::endInterruption(), 0);
    EXPECT_EQ(DNSound::resume(), notRunning);  // not suspended
    EXPECT_EQ(DNSound::unloadLabel("nope"), dnsound::kSoundUnknown);
    EXPECT_EQ(DNSound::loadLabel("nope"), dnsound::kSoundUnknown);
    EXPECT_EQ(DNSound::unloadStage("nope"), dnsound::kSoundUnknown);
    EXPECT_EQ(DNSound::unloadStage(9), dnsound::kSoundUnknown);
    // Stage "music" holds only label 0, so "click" has to survive this call. Unloading table 0
    // afterwards removes the rest and brings the memory figure to 0.
    EXPECT_EQ(DNSound::unloadStage("music"), 0);
    EXPECT_FALSE(DNSound::isLoadedLabel(0));
    EXPECT_TRUE(DNSound::isLoadedLabel("click"));
    EXPECT_EQ(DNSound::unloadTable(0), 0);
    EXPECT_FALSE(DNSound::isLoadedLabel(1));
    EXPECT_EQ(DNSound::getNormalMemSize(), 0);

    ASSERT_EQ(DNSound::suspend(), 0);
    expectRefused("while suspended");
    EXPECT_EQ(DNSound::resume(), 0);
}
