// Fades, the volume chain, ducking, mute and suspension, tick by tick.

#include <cmath>

#include "manager_fixture.h"

using dnsound::SoundInstanceId;
using dnsound_private::kInstancePaused;
using dnsound_private::kInstancePlaying;
using dnsound_private::kInstanceStopped;
using dnsound_private::kInstanceStopping;
using manager_test::label;
using manager_test::ManagerTest;

namespace {

// The RMS of a sine is its peak divided by the square root of 2, here about 0.354.
constexpr double kToneRms = 0.5 / 1.4142135;  // the fixtures' 0.5-peak sine

}  // namespace

TEST_F(ManagerTest, AFadeEndsOnTheTickThatReachesItsTarget) {
    sdt_test::Table t;
    t.labels = {label("a")};
    start(t);
    SoundInstanceId id = manager.play(0, params());
    dnsound::_SoundParams_ p = params();
    // The fade time comes with the call here, not from the label. A plain tick is 33 ms, so the
    // fade is at 1 - 990/1000 = 0.01 after 30 ticks.
    p.useVolume = true;
    p.fadeOutTime = 1000;
    ASSERT_EQ(manager.stop(id, p), 0);
    ticks(30);  // 990 ms: 0.01 left
    EXPECT_EQ(manager.getInstanceStatus(id), kInstanceStopping);
    EXPECT_NEAR(voiceOf(id).volume, 0.01f, 1e-4);
    tick();  // 1023 ms
    EXPECT_EQ(manager.getInstanceStatus(id), kInstanceStopped);
    // The fade has to be closed as well as the sound stopped.
    EXPECT_FALSE(voiceOf(id).volumeFade.active);
}

TEST_F(ManagerTest, AFadeInStartsSilentAndReachesItsVolumeAfterItsTime) {
    sdt_test::Table t;
    t.labels = {label("a")};
    t.labels[0].fadeInTime = 500;
    start(t);
    SoundInstanceId id = manager.play(0, params());
    // Rendering audio does not move the fade on: the 15 ticks that follow still count from 0 to
    // 495 ms.
    EXPECT_LT(capture::peak(listen(0.02)), 1e-6);
    ticks(15);  // 495 ms
    EXPECT_NEAR(voiceOf(id).volume, 0.99f, 1e-3);
    // 528 ms is past the end of the fade, so the volume must stop at exactly 1.0 and not run on to
    // 1.056.
    tick();
    EXPECT_FLOAT_EQ(voiceOf(id).volume, 1.0f);
    std::vector<float> s = listen(0.1);
    // 4410 frames are the 0.1 s just rendered, at 44100 Hz.
    EXPECT_NEAR(capture::rms(s, 0, 0, 4410), kToneRms, 0.02);
}

TEST_F(ManagerTest, TheVolumeChainReachesThePlayer) {
    sdt_test::Table t;
    t.categories = {{"se", 4, 0.5f, 0, "SE"}};
    t.labels = {label("a")};
    t.labels[0].volume = 0.8f;
    start(t);
    SoundInstanceId id = manager.play(0, params());
    EXPECT_EQ(manager.setCategoryVolume(0, 0.5f, 0), 0);
    // The factor joins the category's table volume of 0.5 with the 0.5 set at run time. The
    // label's 0.8 belongs to the instance and is not part of it.
    EXPECT_FLOAT_EQ(manager.getVolumeFactor(0, 0), 0.25f);
    // 0.8 × 0.5 × 0.5 = 0.2 in the chain, heard through the player's volume curve.
    EXPECT_NEAR(capture::rms(listen(0.1), 0, 0, 4410), amplitudeOf(0.2f) * kToneRms, 0.005);
    // The result is full volume and not the label's 0.8, unlike the pan and pitch setters, which
    // go back to the label's value.
    EXPECT_EQ(manager.setInstanceVolume(id, 7.0f, 0), 0);  // out of range: 1.0
    EXPECT_FLOAT_EQ(voiceOf(id).volume, 1.0f);
    EXPECT_FLOAT_EQ(manager.getInstanceDefaultVolume(id), 0.8f);
}

TEST_F(ManagerTest, DuckingLowersTheCategoryBeforeTheSoundAndReleasesItAfter) {
    sdt_test::Table t;
    t.categories = {{"music", 2, 1.0f, 0, "SE"}, {"se", 4, 1.0f, 0, "SE"}};
    t.labels = {label("song", "music"), label("jingle", "se", "blip.ogg")};
    // Without a loop the jingle ends by itself, and that end is what sets off the release.
    t.labels[1].loopEnd = 0;
    t.labels[1].duckCategory = "music";
    t.labels[1].duckStartDelay = 300;
    t.labels[1].duckFadeTime = 200;
    t.labels[1].duckVolume = 0.3f;
    t.labels[1].duckReleaseTime = 400;
    start(t);
    manager.play(0, params());
    SoundInstanceId jingle = manager.play(1, params());
    auto duck = [&] { return manager.getCategoryInfo(0)->duckVolume; };
    ticks(3);  // 99 ms
    // 99 of 200 ms cover 0.495 of the way from 1.0 to 0.3, which gives 0.6535.
    EXPECT_NEAR(duck(), 1.0f - 0.7f * 99.0f / 200.0f, 1e-4);
    ticks(4);  // 231 ms: down
    EXPECT_FLOAT_EQ(duck(), 0.3f);
    // The duck's fade and the start delay run side by side from the play call: the fade is over at
    // 200 ms, while the voice waits for 300 ms.
    EXPECT_FALSE(voiceOf(jingle).started);
    ticks(2);  // 297 ms: still waiting
    EXPECT_FALSE(voiceOf(jingle).started);
    // A sound held back by its delay already counts as playing for the caller.
    EXPECT_EQ(manager.getInstanceStatus(jingle), kInstancePlaying);
    tick();  // 330 ms: the jingle starts
    EXPECT_TRUE(voiceOf(jingle).started);
    // The song is heard at 0.3 while the jingle plays.
    std::vector<float> s = listen(0.05);
    // The bound is loose because the song and the jingle are mixed in this stretch.
    EXPECT_GT(capture::rms(s, 0, 0, 2205), 0.1);
    // Rendering lets the jingle run out, but the manager learns of it on its next tick. That is
    // why one tick comes before the release is timed.
    listen(0.2);  // the 0.1 s jingle ends
    tick();       // sees it stopped: the release begins
    ticks(12);    // 396 ms of release
    // 396 of 400 ms bring the volume to 0.3 + 0.7 × 0.99 = 0.993, and the next tick passes the end
    // and lands on 1.0.
    EXPECT_NEAR(duck(), 0.3f + 0.7f * 396.0f / 400.0f, 2e-3);
    tick();
    EXPECT_FLOAT_EQ(duck(), 1.0f);
}

TEST_F(ManagerTest, ADuckingSoundWithoutADelayStartsWithItsDuck) {
    sdt_test::Table t;
    t.categories = {{"music", 2, 1.0f, 0, "SE"}, {"se", 4, 1.0f, 0, "SE"}};
    t.labels = {label("song", "music"), label("fanfare", "se", "blip.ogg")};
    t.labels[1].duckCategory = "music";
    t.labels[1].duckFadeTime = 80;
    t.labels[1].duckVolume = 0.6f;
    start(t);
    // The song is not played in this test: the duck volume belongs to the category and moves even
    // when nothing sounds in it.
    SoundInstanceId fanfare = manager.play(1, params());
    EXPECT_TRUE(voiceOf(fanfare).started);  // not a tick later
    EXPECT_GT(capture::peak(listen(0.02)), 0.1f);
    EXPECT_EQ(manager.getInstanceStatus(fanfare), kInstancePlaying);
    // 99 ms are enough to pass the 80 ms duck fade.
    ticks(3);
    EXPECT_FLOAT_EQ(manager.getCategoryInfo(0)->duckVolume, 0.6f);
    manager.stop(fanfare, params());
    ticks(14);  // released when it has stopped
    EXPECT_FLOAT_EQ(manager.getCategoryInfo(0)->duckVolume, 1.0f);
}

TEST_F(ManagerTest, AManualDuckReleaseWaitsForDuckingEnd) {
    sdt_test::Table t;
    t.categories = {{"music", 2, 1.0f, 0, "SE"}, {"se", 4, 1.0f, 0, "SE"}};
    t.labels = {label("song", "music"), label("jingle", "se", "blip.ogg")};
    t.labels[1].loopEnd = 0;
    t.labels[1].duckCategory = "music";
    t.labels[1].duckVolume = 0.5f;
    t.labels[1].duckReleaseTime = 100;
    start(t);
    dnsound::_SoundParams_ p = params();
    // With this flag the end of the jingle no longer releases the duck; duckingEnd has to be
    // called.
    p.manualDuckRelease = true;
    manager.play(1, p);
    ticks(2);
    listen(0.2);
    // 330 ms is more than three times the release time, so an automatic release would have
    // finished by now and shown up in the next check.
    ticks(10);
    EXPECT_FLOAT_EQ(manager.getCategoryInfo(0)->duckVolume, 0.5f);
    EXPECT_EQ(manager.duckingEnd(1, -1), 0);  // the label's own release time
    // 132 ms, past the label's 100 ms release.
    ticks(4);
    EXPECT_FLOAT_EQ(manager.getCategoryInfo(0)->duckVolume, 1.0f);
}

TEST_F(ManagerTest, ADuckIsReleasedWhenItsEndedVoiceIsTakenBeforeTheTickSawIt) {
    sdt_test::Table t;
    t.voiceCount = 2;
    // The song holds one of the two voices and the "jingle" category allows one sound, so the tap
    // has to take the fanfare's voice.
    t.categories = {{"cards", 4, 1.0f, 0, "SE"}, {"jingle", 1, 1.0f, 0, "SE"}};
    t.labels = {label("song", "cards"), label("fanfare", "jingle", "blip.ogg"),
                label("tap", "jingle", "blip.ogg")};
    t.labels[1].loopEnd = 0;
    t.labels[1].duckCategory = "cards";
    t.labels[1].duckFadeTime = 80;
    t.labels[1].duckVolume = 0.6f;
    t.labels[1].duckReleaseTime = 400;
    start(t);
    manager.play(0, params());
    SoundInstanceId fanfare = manager.play(1, params());
    auto duck = [&] { return manager.getCategoryInfo(0)->duckVolume; };
    ticks(3);
    ASSERT_FLOAT_EQ(duck(), 0.6f);
    listen(0.2);                                      // the 0.1 s fanfare ends after this tick's look at it
    SoundInstanceId tap = manager.play(2, params());  // and its voice is taken at once
    // The same index proves that the fanfare's voice was overwritten before a tick could note its
    // end. The release must therefore begin when the voice is taken, or the song's category would
    // stay at 0.6.
    EXPECT_EQ(voiceOf(tap).index, voiceOf(fanfare).index);
    // 429 ms, past the 400 ms release.
    ticks(13);
    EXPECT_FLOAT_EQ(duck(), 1.0f);
}

TEST_F(ManagerTest, FadesThatEndWhileSuspendedReachTheirTargets) {
    sdt_test::Table t;
    t.labels = {label("a")};
    start(t);
    manager.play(0, params());
    ASSERT_EQ(manager.setMute(true), 0);
    ASSERT_EQ(manager.setMute(false), 0);  // the master rises over 500 ms
    // Two fades of different length, 500 ms on the master and 300 ms on the category, are now
    // under way; a single tick moves them 33 ms before the suspension.
    ASSERT_EQ(manager.setCategoryVolume(0, 0.3f, 300), 0);
    tick();
    manager.suspend();
    // 660 ms more pass, longer than either fade. Resuming must show the final values, not those
    // from the moment of suspending.
    ticks(20);  // both fades end while suspended
    manager.resume();
    EXPECT_FLOAT_EQ(manager.getMasterVolume(0), 1.0f);
    EXPECT_FLOAT_EQ(manager.getCategoryVolume(0), 0.3f);
}

TEST_F(ManagerTest, ResumingDuringThePauseFadeTurnsItRoundWhereItStands) {
    sdt_test::Table t;
    t.labels = {label("a")};
    start(t);
    SoundInstanceId id = manager.play(0, params());
    tick();
    manager.suspend();
    ticks(3);  // 99 ms of the 500 ms fade-out
    const float reached = voiceOf(id).volume;
    // The fade-out stands at 1 - 0.198 = 0.802.
    EXPECT_NEAR(reached, 1.0f - 99.0f / 500.0f, 1e-3);
    manager.resume();
    // Checked before any tick, so a jump caused by resume itself would show.
    EXPECT_FLOAT_EQ(voiceOf(id).volume, reached);
    // 0.75 lies a little under the 0.802 reached, so silence or a restart from zero would fail
    // here.
    EXPECT_GT(capture::rms(listen(0.02), 0, 0, 882), amplitudeOf(0.75f) * kToneRms);  // no gap
    tick();
    // The rise keeps the rate of a full 500 ms fade, 0.066 a tick, instead of stretching the short
    // way back over 500 ms. The missing 0.198 is therefore made up within four ticks.
    EXPECT_NEAR(voiceOf(id).volume, reached + 33.0f / 500.0f, 1e-3);
    ticks(3);
    EXPECT_FLOAT_EQ(voiceOf(id).volume, 1.0f);
    EXPECT_EQ(manager.getInstanceStatus(id), kInstancePlaying);
}

TEST_F(ManagerTest, MuteSilencesEverythingAndUnmuteFadesMastersBackIn) {
    sdt_test::Table t;
    t.labels = {label("a")};
    start(t);
    manager.play(0, params());
    ASSERT_EQ(manager.setMute(true), 0);
    EXPECT_TRUE(manager.isMute());
    // The new value must outlast the mute: the last check of this test hears 0.5 once the master
    // is back at 1.0.
    EXPECT_EQ(manager.setCategoryVolume(0, 0.5f, 0), 0);  // stored, not applied
    EXPECT_LT(capture::peak(listen(0.05)), 1e-6);
    ASSERT_EQ(manager.setMute(false), 0);
    ticks(7);  // 231 ms of the 500 ms rise
    // The master climbs from 0, so 231 of 500 ms give 0.462. Nine more ticks make 528 ms, past the
    // end.
    EXPECT_NEAR(manager.getMasterVolume(0), 231.0f / 500.0f, 1e-3);
    ticks(9);
    EXPECT_FLOAT_EQ(manager.getMasterVolume(0), 1.0f);
    EXPECT_NEAR(capture::rms(listen(0.1), 0, 0, 4410), amplitudeOf(0.5f) * kToneRms, 0.005);
}

TEST_F(ManagerTest, SuspendFadesOutAndPausesResumeFadesBackToTheTarget) {
    sdt_test::Table t;
    t.labels = {label("a")};
    t.labels[0].fadeInTime = 1000;
    start(t);
    SoundInstanceId id = manager.play(0, params());
    ticks(9);  // 297 ms of the fade-in
    EXPECT_NEAR(voiceOf(id).volume, 0.297f, 1e-3);
    manager.suspend();
    EXPECT_FALSE(manager.isRunning());
    EXPECT_EQ(manager.play(0, params()), 0u);  // nothing new while suspended
    ticks(4);                                  // 132 ms: falling at 1/500 per ms of the volume it had
    // The fade-out scales the volume it found: 0.297 × (1 - 0.264) is about 0.219. A fall from 1.0
    // would give 0.736.
    EXPECT_NEAR(voiceOf(id).volume, 0.297f * (1.0f - 132.0f / 500.0f), 2e-3);
    // 528 ms in all, so the 500 ms fade-out is over and the instance is now paused, no longer just
    // fading.
    ticks(12);
    EXPECT_EQ(manager.getInstanceStatus(id), kInstancePaused);
    // If resume counted this minute as elapsed time, the fade-in would be finished on the first
    // tick instead of standing at 0.066.
    clock.now += 60000.0;  // a long time in the background counts for nothing
    manager.resume();
    EXPECT_EQ(manager.getInstanceStatus(id), kInstancePlaying);
    tick();
    EXPECT_NEAR(voiceOf(id).volume, 33.0f / 500.0f, 1e-3);
    ticks(15);
    // The suspension interrupted a fade-in at 0.297, but the volume to return to is that fade's
    // target of 1.0.
    EXPECT_FLOAT_EQ(voiceOf(id).volume, 1.0f);  // where the fade-in was heading
}

TEST_F(ManagerTest, PanAndPitchSettersFallBackToTheLabelDefaults) {
    sdt_test::Table t;
    t.labels = {label("a")};
    t.labels[0].pitch = 300;
    t.labels[0].pan = 0.5f;
    start(t);
    SoundInstanceId id = manager.play(0, params());
    EXPECT_EQ(manager.getInstancePitch(id), 300);
    EXPECT_EQ(manager.setInstancePitch(id, -700, 0), 0);
    EXPECT_EQ(manager.getInstancePitch(id), -700);
    // 2000 is out of range and is not clamped: the pitch goes back to the label's 300.
    EXPECT_EQ(manager.setInstancePitch(id, 2000, 0), 0);
    EXPECT_EQ(manager.getInstancePitch(id), 300);
    EXPECT_EQ(manager.setInstancePan(id, -1.0f, 100), 0);  // a glide over 100 ms
    ticks(2);
    // The glide covers 1.5, from 0.5 to -1.0. After 66 of 100 ms it stands at 0.5 - 0.99 = -0.49.
    EXPECT_NEAR(manager.getInstancePan(id), 0.5f - 1.5f * 66.0f / 100.0f, 1e-3);
    ticks(2);
    EXPECT_FLOAT_EQ(manager.getInstancePan(id), -1.0f);
    // Out of range, so the label's 0.5 returns.
    EXPECT_EQ(manager.setInstancePan(id, 3.0f, 0), 0);
    EXPECT_FLOAT_EQ(manager.getInstancePan(id), 0.5f);
}
