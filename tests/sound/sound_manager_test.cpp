// Voices, limits, groups, category priority, reserved play and instance ids.

#include "manager_fixture.h"

using dnsound::SoundInstanceId;
using dnsound_private::kInstancePaused;
using dnsound_private::kInstancePausing;
using dnsound_private::kInstancePlaying;
using dnsound_private::kInstanceStopped;
using dnsound_private::kInstanceStopping;
using dnsound_private::kVoicePlaying;
using dnsound_private::kVoiceStopped;
using dnsound_private::kVoiceStopping;
using manager_test::label;
using manager_test::ManagerTest;

TEST_F(ManagerTest, LabelLimitRefusesOrGivesWayByMode) {
    sdt_test::Table t;
    t.labels = {label("refuse"), label("yield")};
    t.labels[0].maxPlaybacks = 2;
    t.labels[0].maxPlaybacksMode = 1;
    t.labels[1].maxPlaybacks = 2;
    t.labels[1].fadeOutTime = 100;
    // Five voices are just enough: two for "refuse", which stay busy, and three for "yield". With
    // the first "yield" fading and the second and third playing, the fourth finds no voice free.
    t.voiceCount = 5;
    start(t);
    EXPECT_NE(manager.play(0, params()), 0u);
    EXPECT_NE(manager.play(0, params()), 0u);
    EXPECT_EQ(manager.play(0, params()), 0u);  // mode 1: the third is refused

    SoundInstanceId first = manager.play(1, params());
    SoundInstanceId second = manager.play(1, params());
    SoundInstanceId third = manager.play(1, params());
    ASSERT_NE(third, 0u);
    // Mode 0 lets the newcomer in and stops the oldest instance. Its 100 ms fade keeps its voice
    // busy, so the third one has to start on another voice.
    EXPECT_EQ(manager.getInstanceStatus(first), kInstanceStopping);  // fading with its fade-out
    EXPECT_EQ(manager.getInstanceStatus(second), kInstancePlaying);
    EXPECT_NE(voiceOf(third).index, voiceOf(first).index);

    // The one still fading frees no place: the oldest that still plays gives
    // way, and with no voice free it is cut and its voice reused at once.
    SoundInstanceId fourth = manager.play(1, params());
    ASSERT_NE(fourth, 0u);
    EXPECT_EQ(manager.getInstanceStatus(second), kInstanceStopped);
    EXPECT_EQ(voiceOf(fourth).index, voiceOf(second).index);
    EXPECT_EQ(manager.getInstanceStatus(first), kInstanceStopping);
    EXPECT_EQ(manager.getInstanceStatus(third), kInstancePlaying);
}

TEST_F(ManagerTest, ALabelLimitHoldsWhileEarlierInstancesFadeOut) {
    sdt_test::Table t;
    t.labels = {label("card")};
    t.labels[0].maxPlaybacks = 2;
    t.labels[0].fadeOutTime = 500;
    start(t);
    // Counts voices that play and leaves out those that fade, because the limit is on playing
    // instances and not on what can still be heard.
    auto playing = [&] {
        int n = 0;
        for (int v = 0; v < manager.getVoiceCount(); ++v) {
            const auto* voice = manager.getVoice(v);
            if (voice->label == 0 && voice->state == kVoicePlaying) ++n;
        }
        return n;
    };
    // The five plays span 165 ms, less than the 500 ms fade, so each instance that gave way is
    // still fading at the end. At the last play that makes three fading and two playing voices,
    // within the table's default of eight.
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(manager.play(0, params()), 0u) << i;
        EXPECT_LE(playing(), 2) << "after play " << i;
        tick();
    }
}

TEST_F(ManagerTest, ALabelOfTheSameGroupStopsTheEarlierOne) {
    sdt_test::Table t;
    t.labels = {label("a"), label("b", "se", "blip.ogg")};
    // The shared group name alone makes b stop a: neither label sets a limit here. The earlier
    // sound leaves with its own label's fade-out of 200 ms.
    t.labels[0].group = "music";
    t.labels[0].fadeOutTime = 200;
    t.labels[1].group = "music";
    start(t);
    SoundInstanceId a = manager.play(0, params());
    SoundInstanceId b = manager.play(1, params());
    EXPECT_EQ(manager.getInstanceStatus(a), kInstanceStopping);
    EXPECT_EQ(manager.getInstanceStatus(b), kInstancePlaying);
    // 231 ms, past a's fade-out.
    ticks(7);
    EXPECT_EQ(manager.getInstanceStatus(a), kInstanceStopped);
}

TEST_F(ManagerTest, AFullCategoryGivesWayOnlyToEqualOrBetterPriority) {
    sdt_test::Table t;
    // Room for one sound, so each further play must displace the current one or be refused.
    t.categories = {{"se", 1, 1.0f, 0, "SE"}};
    t.labels = {label("important"), label("minor"), label("peer")};
    // A smaller value is more important. An instance may be displaced when its value is equal to
    // or greater than the newcomer's: 0 against minor's 1 keeps its place, 0 against peer's 0
    // gives way.
    t.labels[0].priority = 0;
    t.labels[1].priority = 1;
    t.labels[2].priority = 0;
    start(t);
    SoundInstanceId important = manager.play(0, params());
    EXPECT_EQ(manager.play(1, params()), 0u);  // every playing instance has a smaller value
    EXPECT_EQ(manager.getInstanceStatus(important), kInstancePlaying);
    SoundInstanceId peer = manager.play(2, params());
    EXPECT_NE(peer, 0u);
    EXPECT_EQ(manager.getInstanceStatus(important), kInstanceStopped);  // no fade-out: at once
}

TEST_F(ManagerTest, WithoutAFreeVoiceTheCategoryPriorityDecides) {
    sdt_test::Table t;
    // With one voice the voices run out long before the category limits of 4, so the categories'
    // priorities decide and not the labels'. The rule is the same: an equal or greater value gives
    // way.
    t.voiceCount = 1;
    t.categories = {{"low", 4, 1.0f, 1, "SE"}, {"high", 4, 1.0f, 0, "SE"}};
    t.labels = {label("low", "low"), label("high", "high")};
    start(t);
    SoundInstanceId high = manager.play(1, params());
    EXPECT_EQ(manager.play(0, params()), 0u);  // high's category priority 0 < 1: kept
    EXPECT_EQ(manager.getInstanceStatus(high), kInstancePlaying);
    manager.stopAll(params());
    manager.update();
    SoundInstanceId low = manager.play(0, params());
    ASSERT_NE(low, 0u);
    SoundInstanceId again = manager.play(1, params());  // low's 1 >= 0: cut
    EXPECT_NE(again, 0u);
    EXPECT_EQ(manager.getInstanceStatus(low), kInstanceStopped);
}

TEST_F(ManagerTest, AReservedPlayWaitsForTheFadeOutAndHoldsWhilePaused) {
    sdt_test::Table t;
    t.categories = {{"se", 1, 1.0f, 0, "SE"}};
    t.labels = {label("old"), label("new", "se", "blip.ogg")};
    t.labels[0].fadeOutTime = 100;
    // With this flag a newcomer to a full category takes the fading sound's voice in advance and
    // waits on it, instead of cutting it short.
    t.labels[1].reserveOnLimit = 1;
    start(t);
    SoundInstanceId old = manager.play(0, params());
    SoundInstanceId fresh = manager.play(1, params());
    ASSERT_NE(fresh, 0u);
    // The new id already refers to the old sound's voice, although that voice is still playing the
    // old one out.
    EXPECT_EQ(voiceOf(fresh).index, voiceOf(old).index);
    EXPECT_EQ(manager.getInstanceStatus(fresh), kInstancePlaying);  // reported while waiting
    // These ticks have explicit lengths: 50 ms is halfway through the 100 ms fade, and the 60 ms
    // below takes it to 110 ms and past the end.
    tick(50);
    EXPECT_TRUE(voiceOf(fresh).reserved);                         // the old sound is still fading
    // The voice now answers to the new id, so the old one reads as stopped even while its sound is
    // still fading.
    EXPECT_EQ(manager.getInstanceStatus(old), kInstanceStopped);  // replaced
    tick(60);
    EXPECT_FALSE(voiceOf(fresh).reserved);  // faded out: the new one started on the voice
    EXPECT_EQ(voiceOf(fresh).label, 1);
    EXPECT_TRUE(voiceOf(fresh).started);
    EXPECT_EQ(manager.getInstanceStatus(fresh), kInstancePlaying);

    // Again, pausing the new sound before the old one has gone.
    manager.stopAll(params());
    // 165 ms clears any 100 ms fade, so the second round starts with free voices.
    ticks(5);
    old = manager.play(0, params());
    fresh = manager.play(1, params());
    EXPECT_EQ(manager.pause(fresh, true, params()), 0);
    EXPECT_EQ(manager.getInstanceStatus(fresh), kInstancePaused);
    // Long enough for the old fade to finish. Without the pause the new sound would have started
    // by now.
    ticks(5);
    EXPECT_TRUE(voiceOf(fresh).reserved);  // held after the old one faded
    // No fade may be left running on the held voice after the old sound has gone.
    EXPECT_FALSE(voiceOf(fresh).volumeFade.active);
    EXPECT_EQ(manager.pause(fresh, false, params()), 0);
    // The reservation is taken up on a tick, once the pause is lifted.
    tick();
    EXPECT_FALSE(voiceOf(fresh).reserved);
    EXPECT_EQ(manager.getInstanceStatus(fresh), kInstancePlaying);
}

TEST_F(ManagerTest, InstanceStatusFollowsStopAndPause) {
    sdt_test::Table t;
    t.labels = {label("a")};
    t.labels[0].pauseFadeOutTime = 60;
    t.labels[0].fadeOutTime = 60;
    start(t);
    // 0 is what play returns when it refuses, so asking about it must give a plain 0.
    EXPECT_EQ(manager.getInstanceStatus(0), 0);
    // The bits above the low 16 select the voice, and 500 is far beyond the table's eight.
    EXPECT_EQ(manager.getInstanceStatus(SoundInstanceId(500) << 16), 0);  // no such voice
    SoundInstanceId id = manager.play(0, params());
    EXPECT_TRUE(manager.isPlaying(id));
    EXPECT_TRUE(manager.isPlayingLabel(0));
    EXPECT_EQ(manager.pause(id, true, params()), 0);
    EXPECT_EQ(manager.getInstanceStatus(id), kInstancePausing);
    // Two ticks are 66 ms, just past the 60 ms fade, so pausing turns into paused; the same count
    // turns stopping into stopped below.
    ticks(2);
    EXPECT_EQ(manager.getInstanceStatus(id), kInstancePaused);
    // A second pause is an error rather than a silent success.
    EXPECT_EQ(manager.pause(id, true, params()), dnsound_private::kManagerWrongState);
    EXPECT_EQ(manager.pause(id, false, params()), 0);
    EXPECT_EQ(manager.getInstanceStatus(id), kInstancePlaying);
    EXPECT_EQ(manager.stop(id, params()), 0);
    EXPECT_EQ(manager.getInstanceStatus(id), kInstanceStopping);
    // The voice keeps a state of its own beside the status reported for the id, and the two must
    // move together.
    EXPECT_EQ(voiceOf(id).state, kVoiceStopping);
    ticks(2);
    EXPECT_EQ(manager.getInstanceStatus(id), kInstanceStopped);
    EXPECT_EQ(voiceOf(id).state, kVoiceStopped);
}

TEST_F(ManagerTest, AnUnpauseWithoutAFadeReturnsToTheCallersVolumeElseTheSavedOne) {
    sdt_test::Table t;
    t.labels = {label("a")};
    start(t);
    SoundInstanceId id = manager.play(0, params());
    // Sets a volume that differs from the label's default, so the check after unpausing can tell
    // the saved volume from the default.
    ASSERT_EQ(manager.setInstanceVolume(id, 0.7f, 0), 0);
    ASSERT_EQ(manager.pause(id, true, params()), 0);  // no fade-out: paused at once
    ASSERT_EQ(manager.pause(id, false, params()), 0);
    EXPECT_FLOAT_EQ(voiceOf(id).volume, 0.7f);  // the saved volume
    ASSERT_EQ(manager.pause(id, true, params()), 0);
    dnsound::_SoundParams_ p = params();
    // The caller's volume now takes the place of the saved 0.7. With no fade time it must apply at
    // once and not wait for a tick.
    p.useVolume = true;
    p.volume = 0.4f;  // no fade time given
    ASSERT_EQ(manager.pause(id, false, p), 0);
    EXPECT_FLOAT_EQ(voiceOf(id).volume, 0.4f);
    EXPECT_EQ(manager.getInstanceStatus(id), kInstancePlaying);
}

TEST_F(ManagerTest, AStaleIdPausesNothingAndSerialsWrapPast65535) {
    sdt_test::Table t;
    t.voiceCount = 1;
    t.labels = {label("a")};
    start(t);
    // Asks for a stop without any fade, so the single voice is free again for the very next play.
    dnsound::_SoundParams_ now = params();
    now.useVolume = true;
    now.fadeOutTime = 0;
    SoundInstanceId stale = manager.play(0, params());
    manager.stop(stale, now);
    SoundInstanceId current = manager.play(0, params());
    ASSERT_NE(current, stale);
    EXPECT_EQ(voiceOf(current).index, voiceOf(stale).index);
    // The stale id names the same voice but carries an older serial. The call reports success and
    // must leave the voice's present instance alone.
    EXPECT_EQ(manager.pause(stale, true, params()), 0);
    EXPECT_EQ(manager.getInstanceStatus(current), kInstancePlaying);
    EXPECT_EQ(manager.getInstanceStatus(stale), kInstanceStopped);

    // Two serials are used; 65533 more reach 65535, the next one is 1.
    SoundInstanceId id = 0;
    for (int i = 0; i < 65533; ++i) {
        // Takes the live id from the voice on each round, because current itself goes stale after
        // the first one. It still finds the right voice, as the voice part of the id does not
        // change.
        manager.stop(voiceOf(current).instanceId, now);
        id = manager.play(0, params());
    }
    EXPECT_EQ(id & 0xFFFF, 65535u);
    manager.stop(id, now);
    id = manager.play(0, params());
    // The serial goes from 65535 to 1 and skips 0.
    EXPECT_EQ(id & 0xFFFF, 1u);
    // The id must stay within 32 bits even though its type is wider; a serial overflowing into the
    // voice bits would also break the lookup.
    EXPECT_EQ(id >> 32, 0u);
}

TEST_F(ManagerTest, ClearSavedPositionRestartsAKeepPositionStream) {
    sdt_test::Table t;
    t.labels = {label("music", "se", "tone440_long.ogg")};
    t.labels[0].loadType = 0;
    t.labels[0].keepPosition = 1;
    start(t);
    SoundInstanceId id = manager.play(0, params());
    ASSERT_NE(id, 0u);
    // A real wait, not a tick: decoding runs on its own time and the test clock does not drive it.
    // Without it the position saved by stop might still be 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the stream decodes ahead
    manager.stop(id, params());
    // stop stores the position with the label, not the instance, so that a later play can pick it
    // up.
    const int saved = manager.getLabelInfo(0)->savedPosition;
    EXPECT_GT(saved, 0);
    manager.update();
    dnsound::_SoundParams_ p = params();
    p.clearSavedPosition = true;
    // keepPosition alone would continue from the saved position; the flag clears it for this play.
    ASSERT_NE(manager.play(0, p), 0u);
    EXPECT_EQ(manager.getLabelInfo(0)->savedPosition, 0);
}

TEST_F(ManagerTest, LoadingAndUnloadingKeepTheMemoryCounts) {
    sdt_test::Table t;
    t.labels = {label("a"), label("b"), label("c", "se", "blip.ogg")};
    t.labels[2].loadType = 2;
    start(t);
    EXPECT_TRUE(manager.isLoadedLabel(-1));
    bool already = false;
    // Label 7 does not exist in a table of three, so the call fails before anything is loaded.
    EXPECT_EQ(manager.loadLabel(7, &manager_test::noteFinished, already),
              dnsound_private::kManagerOutOfRange);
    EXPECT_EQ(manager.loadLabel(1, &manager_test::noteFinished, already), 0);
    EXPECT_TRUE(already);  // b shares a's slot
    // Labels a and b use the same file and its memory is counted once.
    EXPECT_EQ(manager.getNormalMemSize(), 88200);
    // The blip lasts 0.1 s, which is 4410 samples of two bytes at 44100 Hz. Load type 2 is counted
    // apart from the normal memory.
    EXPECT_EQ(manager.getCacheMemSize(), 8820);
    SoundInstanceId playing = manager.play(2, params());
    // The instance has to stop before its sample data goes, or the voice would read memory that is
    // no longer there.
    EXPECT_EQ(manager.unloadLabel(2), 0);  // its instance is stopped at once
    EXPECT_EQ(manager.getInstanceStatus(playing), kInstanceStopped);
    EXPECT_EQ(manager.getCacheMemSize(), 0);
    EXPECT_FALSE(manager.isLoadedLabel(2));
    EXPECT_EQ(manager.play(2, params()), 0u);  // nothing to play
    EXPECT_EQ(manager.unloadAll(), 0);
    EXPECT_EQ(manager.getNormalMemSize(), 0);
}

// Two masters, three categories, four labels; each by-group stop or pause
// reaches the instances of its label, category or master and no others.
TEST_F(ManagerTest, ByGroupStopsAndPausesReachTheirGroupOnly) {
    using dnsound_private::SoundManager;
    sdt_test::Table t;
    t.masters = {{"BGM", 1.0f}, {"SE", 1.0f}};
    t.categories = {{"music", 4, 1.0f, 0, "BGM"}, {"se", 4, 1.0f, 0, "SE"}, {"ui", 4, 1.0f, 0, "SE"}};
    t.labels = {label("song", "music"), label("click", "se", "blip.ogg"), label("tap", "se", "blip.ogg"),
                label("beep", "ui", "blip.ogg")};
    start(t);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        int (*apply)(SoundManager&, const dnsound::_SoundParams_&);
        // The positions match the label indexes, so reached[l] belongs to the instance of label l.
        // Those not reached must still be playing.
        bool reached[4];  // song, click, tap, beep
        int statusReached;
    };
    const Case cases[] = {
        {"stopLabel(click)",
         [](SoundManager& m, const auto& p) { return m.stopLabel(1, p); },
         {false, true, false, false},
         kInstanceStopped},
        {"stopCategory(se)",
         [](SoundManager& m, const auto& p) { return m.stopCategory(1, p); },
         {false, true, true, false},
         kInstanceStopped},
        {"stopMaster(SE)",
         [](SoundManager& m, const auto& p) { return m.stopMaster(1, p); },
         {false, true, true, true},
         kInstanceStopped},
        {"stopAll",
         [](SoundManager& m, const auto& p) { return m.stopAll(p); },
         {true, true, true, true},
         kInstanceStopped},
        {"pauseLabel(song)",
         [](SoundManager& m, const auto& p) { return m.pauseLabel(0, true, p); },
         {true, false, false, false},
         kInstancePaused},
        {"pauseCategory(ui)",
         [](SoundManager& m, const auto& p) { return m.pauseCategory(2, true, p); },
         {false, false, false, true},
         kInstancePaused},
        {"pauseMaster(BGM)",
         [](SoundManager& m, const auto& p) { return m.pauseMaster(0, true, p); },
         {true, false, false, false},
         kInstancePaused},
        {"pauseAll",
         [](SoundManager& m, const auto& p) { return m.pauseAll(true, p); },
         {true, true, true, true},
         kInstancePaused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left behind, including paused instances, which stopAll
        // also takes.
        manager.stopAll(params());
        tick();
        SoundInstanceId ids[4];
        // Four sounds fit within the eight voices and the category limits of 4, so no play
        // displaces another and each change of status comes from the call under test.
        for (int l = 0; l < 4; ++l) ids[l] = manager.play(l, params());
        EXPECT_EQ(c.apply(manager, params()), 0);
        for (int l = 0; l < 4; ++l) {
            EXPECT_EQ(manager.getInstanceStatus(ids[l]), c.reached[l] ? c.statusReached : kInstancePlaying)
                << "label " << l;
        }
    }

    // A label's stop leaves its paused instances alone; the wider stops take them.
    manager.stopAll(params());
    tick();
    SoundInstanceId click = manager.play(1, params());
    ASSERT_EQ(manager.pause(click, true, params()), 0);
    EXPECT_EQ(manager.stopLabel(1, params()), 0);
    EXPECT_EQ(manager.getInstanceStatus(click), kInstancePaused);
    EXPECT_EQ(manager.stopCategory(1, params()), 0);
    EXPECT_EQ(manager.getInstanceStatus(click), kInstanceStopped);

    // A label's volume reaches its own instances.
    SoundInstanceId tap = manager.play(2, params());
    SoundInstanceId beep = manager.play(3, params());
    // Tap and beep play the same file in different labels, so a volume applied by file instead of
    // by label would show on beep.
    EXPECT_EQ(manager.setLabelVolume(2, 0.25f, 0), 0);
    EXPECT_FLOAT_EQ(voiceOf(tap).volume, 0.25f);
    EXPECT_FLOAT_EQ(voiceOf(beep).volume, 1.0f);

    // Out of range, then not running.
    const int outOfRange = dnsound_private::kManagerOutOfRange;
    // The table has labels 0 to 3, categories 0 to 2 and masters 0 and 1. The calls use the first
    // index past the end, and -1 once for the other side.
    EXPECT_EQ(manager.stopLabel(4, params()), outOfRange);
    EXPECT_EQ(manager.stopCategory(3, params()), outOfRange);
    EXPECT_EQ(manager.pauseMaster(2, true, params()), outOfRange);
    EXPECT_EQ(manager.pauseLabel(-1, true, params()), outOfRange);
    EXPECT_EQ(manager.setLabelVolume(4, 1.0f, 0), outOfRange);
    EXPECT_EQ(manager.setCategoryTableVolume(3, 1.0f), outOfRange);
    EXPECT_EQ(manager.setMasterVolume(2, 1.0f, 0), outOfRange);
    // From here on each call must be turned away whatever its arguments: the indexes below are
    // valid apart from the 4 given to stopMaster.
    manager.suspend();
    const int notRunning = dnsound_private::kManagerWrongState;
    EXPECT_EQ(manager.stopMaster(4, params()), notRunning);  // the state is checked first
    EXPECT_EQ(manager.stopAll(params()), notRunning);
    EXPECT_EQ(manager.pauseCategory(0, true, params()), notRunning);
    EXPECT_EQ(manager.pauseAll(false, params()), notRunning);
    EXPECT_EQ(manager.setMasterTableVolume(0, 0.5f), notRunning);
    EXPECT_EQ(manager.setCategoryVolume(0, 0.5f, 0), notRunning);
}
