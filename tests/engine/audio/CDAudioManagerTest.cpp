/*
 * Drives the shared audio manager through real playback of two short generated tones, and checks
 * its modes, music, muting, interruptions and resign handling. The first call of manager() in a
 * test creates the manager and TearDown ends it, so the point of that first call matters where a
 * test sets up the audio session beforehand. Sound advances in real time, so tests that need
 * progress go through runUntil, which steps frames until a condition holds. The session is shared
 * and outlives the manager, and tests use it to imitate other audio and interruptions.
 */
#include "engine/audio/CDAudioManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/CDSoundEngine.h"
#include "engine/platform/CCAudioPlayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tools/pack/WavFile.h"

namespace {
constexpr uint32_t kRate = 22050;
// 22050 / 5 is exactly 4410 frames. The tests wait for positions such as 0.1 s, which must stay
// below this length or the waits would not end in success.
constexpr int kMusicFrames = kRate / 5;  // 0.2 s, looped many times over in a test

class AudioManager : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        frames = std::make_unique<FrameStepper>();
        dir.write("a.wav", WavFile::tone16(kRate, kMusicFrames, 440, 8000));
        dir.write("b.wav", WavFile::tone16(kRate, kMusicFrames, 660, 8000));
    }
    // Takes things down in the reverse order of SetUp: the manager goes while the frame stepper
    // and the engine still exist. The other-audio flag is cleared because the session is shared,
    // and a later test would otherwise find its music held back.
    void TearDown() override {
        CDAudioManager::end();
        CCAudioSession::sharedSession()->setOtherAudioPlaying(false);
        frames.reset();
        EngineTest::TearDown();
    }

    // Asks for the shared manager on each call, so it also works after end(), and a bare call is
    // enough to create it.
    CDAudioManager* manager() { return CDAudioManager::sharedManager(); }
    // Null until a music file has loaded. Fetch it again after playing another file, because the
    // player is replaced then.
    CCAudioPlayer* player() { return manager()->backgroundMusic()->audioSourcePlayer(); }
    // Runs frames until the condition holds; the limit only bounds a hang of the real-time
    // mixer on a loaded machine.
    template <class Condition>
    bool runUntil(Condition condition) {
        return waitUntil(
            [&] {
                frames->step();
                return condition();
            },
            20000);
    }

    TempDir dir;
    std::unique_ptr<FrameStepper> frames;
};

TEST_F(AudioManager, StartsInModeTwoWithTheEngineAndTwoChannels) {
    // The state has to be read before the first manager() call, which creates the manager.
    EXPECT_EQ(CDAudioManager::sharedManagerState(), CDAudioManager::kStateUninitialised);
    manager();
    EXPECT_EQ(CDAudioManager::sharedManagerState(), CDAudioManager::kStateInitialised);
    EXPECT_EQ(manager()->mode(), kAMM_FxPlusMusicIfNoOtherAudio);
    EXPECT_TRUE(manager()->willPlayBackgroundMusic());
    EXPECT_EQ(CCAudioSession::sharedSession()->category(), CCAudioSessionCategory::SoloAmbient);
    EXPECT_TRUE(manager()->soundEngine()->functioning());
    EXPECT_TRUE(manager()->audioSourceForChannel(0)->backgroundMusic());
    EXPECT_FALSE(manager()->audioSourceForChannel(1)->backgroundMusic());
    // Channels are numbered from 0, so index 2 is past the last of the two and gives null.
    EXPECT_EQ(manager()->audioSourceForChannel(2), nullptr);
    EXPECT_FALSE(manager()->isDeviceMuted());
}

TEST_F(AudioManager, PlayingTheSameFileAgainRewindsTheSamePlayerAndAnotherFileReplacesIt) {
    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    CCAudioPlayer* first = player();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    // Going past 0.1 s first makes the later check for less than 0.05 s meaningful: a player that
    // merely resumed would go on from where it was paused.
    ASSERT_TRUE(runUntil([&] { return first->currentTime() > 0.1; }));

    manager()->pauseBackgroundMusic();
    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    EXPECT_EQ(player(), first);
    EXPECT_LT(first->currentTime(), 0.05);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());

    manager()->playBackgroundMusic(dir.file("b.wav"), false);
    EXPECT_NE(player(), nullptr);
    // The path identifies the new player. The address in first would not do, since the old player
    // may be gone and its memory used again.
    EXPECT_EQ(player()->path(), dir.file("b.wav"));
    EXPECT_EQ(player()->numberOfLoops(), 0);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManager, MusicPlayedOnceFinishesAndTellsTheCompletionListener) {
    struct Listener : CCObject {
        int finished = 0;
        void onFinished() { ++finished; }
    } listener;
    // SEL_CallFunc is a pointer to a CCObject method, so the method of the derived type needs the
    // cast and has to be called on a Listener.
    manager()->setBackgroundMusicCompletionListener(
        &listener, static_cast<SEL_CallFunc>(&Listener::onFinished));
    manager()->playBackgroundMusic(dir.file("a.wav"), false);
    EXPECT_TRUE(runUntil([&] { return listener.finished == 1; }));
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    // The player stays after the end of the music, back at its start.
    EXPECT_LT(player()->currentTime(), 0.01);
}

TEST_F(AudioManager, LoopingMusicPlaysPastItsEnd) {
    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    double last = 0;
    int wraps = 0;
    EXPECT_TRUE(runUntil([&] {
        const double now = player()->currentTime();
        // A wrap is a fall in position of more than 0.05 s: from 0.19 to 0.01 counts, as 0.06 <
        // 0.19, while a small step back does not. Since last starts at 0, the first poll cannot
        // count.
        if (now + 0.05 < last) ++wraps;
        last = now;
        return wraps >= 2;
    }));
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManager, WithOtherAudioPlayingModeTwoLoadsMusicButDoesNotPlayIt) {
    // Set before anything creates the manager, so that it starts with other audio already playing.
    CCAudioSession::sharedSession()->setOtherAudioPlaying(true);
    EXPECT_FALSE(manager()->willPlayBackgroundMusic());
    EXPECT_EQ(CCAudioSession::sharedSession()->category(), CCAudioSessionCategory::Ambient);

    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    EXPECT_NE(player(), nullptr);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    // Pausing and resuming must not become a way around the ban on playing.
    manager()->pauseBackgroundMusic();
    manager()->resumeBackgroundMusic();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManager, MuteSilencesTheEngineAndTheChannelsAndUnmuteRestoresThem) {
    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    manager()->backgroundMusic()->setVolume(0.6f);
    manager()->setMute(true);
    // Starts at -1 so that a query that sets nothing cannot pass for a muted gain of 0.
    float listener = -1;
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 0.0f);
    EXPECT_FLOAT_EQ(player()->volume(), 0.0f);
    manager()->backgroundMusic()->setVolume(0.5f);  // kept for unmuting
    EXPECT_FLOAT_EQ(player()->volume(), 0.0f);

    manager()->setMute(false);
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 1.0f);
    // The volume set during the mute comes back, not the 0.6 from before it.
    EXPECT_FLOAT_EQ(player()->volume(), 0.5f);
}

TEST_F(AudioManager, LoopingMusicContinuesAfterAnInterruptionEnds) {
    CCAudioSession* session = CCAudioSession::sharedSession();
    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    ASSERT_TRUE(manager()->isBackgroundMusicPlaying());

    session->beginInterruption();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    // The OpenAL context is detached during an interruption, so nothing can sound until it is made
    // current again.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(session->isActive());
    // A play without a context reports the bad context; the manager waits for the session.
    EXPECT_TRUE(session->isInterrupted());

    session->endInterruption();
    EXPECT_EQ(alcGetCurrentContext(), manager()->soundEngine()->openALContext());
    EXPECT_TRUE(session->isActive());
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    double last = 0;
    int wraps = 0;
    // A wrap after the interruption shows that the sound really moves on and still loops, which
    // isBackgroundMusicPlaying alone would not prove.
    EXPECT_TRUE(runUntil([&] {
        const double now = player()->currentTime();
        if (now + 0.05 < last) ++wraps;
        last = now;
        return wraps >= 1;
    }));
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManager, BackgroundMusicStaysPausedAfterAnInterruptionWhenMusicMayNotPlay) {
    CCAudioSession* session = CCAudioSession::sharedSession();
    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    session->beginInterruption();
    // The music was playing when the interruption began, so it would normally continue. Changing
    // the mode in between checks that permission is judged at the end of the interruption and not
    // remembered from its start.
    manager()->setMode(kAMM_FxOnly);
    session->endInterruption();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManager, ActivationIsRetriedAfterAnInterruption) {
    CCAudioSession* session = CCAudioSession::sharedSession();
    manager();
    session->beginInterruption();
    // The first activation fails, so the session can be active after endInterruption only through
    // a second attempt. No frame is stepped, so the retry has to happen within that call.
    session->failNextActivations(1);
    session->endInterruption();
    EXPECT_TRUE(session->isActive());
    EXPECT_NE(alcGetCurrentContext(), nullptr);
}

TEST_F(AudioManager, AnUnreadableMusicFileLeavesTheChannelSilent) {
    dir.write("broken.mp3", "not music");
    manager()->playBackgroundMusic(dir.file("broken.mp3"), true);
    EXPECT_EQ(player(), nullptr);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    // With no player on the channel, these calls must do nothing and not reach through a null
    // pointer.
    manager()->pauseBackgroundMusic();
    manager()->resumeBackgroundMusic();
    manager()->backgroundMusic()->setVolume(0.3f);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManager, StopAndResumeOnResignWithBehaviourOne) {
    manager()->setResignBehavior(kAMRBStopPlay, false);
    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    manager()->applicationWillResignActive();
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    // The flag is set while the channel is stopped for the resign and cleared once it plays again.
    EXPECT_TRUE(manager()->backgroundMusic()->systemPaused());
    manager()->applicationDidBecomeActive();
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    EXPECT_FALSE(manager()->backgroundMusic()->systemPaused());
}

TEST_F(AudioManager, DisablingPausesAndRewindsTheChannels) {
    manager()->playBackgroundMusic(dir.file("a.wav"), true);
    // Moves well past 0.01 s first, so that the position checked below can only come from a
    // rewind.
    ASSERT_TRUE(runUntil([&] { return player()->currentTime() > 0.05; }));
    manager()->setEnabled(false);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_LT(player()->currentTime(), 0.01);
    manager()->backgroundMusic()->play();  // a disabled channel does not play
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(AudioManager, InitialisingAsynchronouslyMakesTheManagerOnTheNextFrame) {
    CDAudioManager::end();
    CDAudioManager::initAsynchronously(kAMM_FxOnly);
    EXPECT_EQ(CDAudioManager::sharedManagerState(), CDAudioManager::kStateInitialising);
    // The manager is not asked for before this step, so it is the frame that completes the
    // initialisation.
    frames->step();
    EXPECT_EQ(CDAudioManager::sharedManagerState(), CDAudioManager::kStateInitialised);
    EXPECT_EQ(manager()->mode(), kAMM_FxOnly);
    EXPECT_FALSE(manager()->willPlayBackgroundMusic());
    // The configured mode outlasts the manager. It is put back because other tests expect
    // manager() to start in this one.
    CDAudioManager::configure(kAMM_FxPlusMusicIfNoOtherAudio);
}
}  // namespace
