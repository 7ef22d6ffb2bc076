/*
 * Exercises the audio front, the worker behind it and the shared manager through real OpenAL,
 * checking source states, player state and return values. The fixture writes two generated tones
 * to a temporary directory and ends the engine after each test, because these objects are shared
 * by the whole process. Tests that need another sound driver carry the DISABLED_ prefix and run in
 * a child process with its own environment, started by an enabled test that expects 0 back. The
 * last of them compares the samples the wave driver wrote with the tone that was played.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/platform/CCAudioPlayer.h"
#include "tests/support/ChildTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tools/pack/WavFile.h"

namespace {
using Front = Audio::SimpleAudioEngine;

class SimpleAudio : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The arguments are rate, frames, hertz and amplitude, so the effect lasts a full second
        // and is still playing when a test asks for its state. The music lasts half a second.
        dir.write("hit.wav", WavFile::tone16(22050, 22050, 440, 8000));
        dir.write("music.wav", WavFile::tone16(22050, 11025, 330, 8000));
    }
    void TearDown() override {
        // The shared engine goes before the base fixture is torn down, and the next test then
        // builds a new one.
        Front::end();
        EngineTest::TearDown();
    }
    // Takes what playEffect returned, since that number is itself an OpenAL source name. If OpenAL
    // refuses the name, the zero stays, and it equals no state the tests expect.
    ALint stateOf(ALuint source) const {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    // A member is destroyed after TearDown, so the sound files outlast the engine that plays them.
    TempDir dir;
};

TEST_F(SimpleAudio, TwoPlaysOfOneFileTakeTwoSourcesAndDecodeTheFileOnce) {
    const unsigned int first =
        Front::sharedEngine()->playEffect(dir.file("hit.wav").c_str(), false);
    // Both special answers are ruled out before the number is used as a source name.
    ASSERT_NE(first, kCDSoundMuted);
    ASSERT_NE(first, kCDNoSource);
    // Gone from the disk: a second decode would fail.
    ASSERT_EQ(::unlink(dir.file("hit.wav").c_str()), 0);
    const unsigned int second =
        Front::sharedEngine()->playEffect(dir.file("hit.wav").c_str(), false);
    EXPECT_NE(second, kCDSoundMuted);
    EXPECT_NE(second, first);
    EXPECT_EQ(stateOf(first), AL_PLAYING);
    EXPECT_EQ(stateOf(second), AL_PLAYING);

    Front::sharedEngine()->stopAllEffects();
    // AL_STOPPED and not AL_INITIAL: the sources were halted, and they still exist to be asked.
    EXPECT_EQ(stateOf(first), AL_STOPPED);
    EXPECT_EQ(stateOf(second), AL_STOPPED);
}

TEST_F(SimpleAudio, AFileWithoutSoundAnswersMutedAndIsTriedAgainNextTime) {
    const std::string path = dir.file("late.wav");
    // One path is tried three times: absent, present but not a sound, and a real sound. If a
    // failure were remembered for the path, the third play would be muted as well.
    EXPECT_EQ(Front::sharedEngine()->playEffect(path.c_str(), false), kCDSoundMuted);
    dir.write("late.wav", "not yet a sound");
    EXPECT_EQ(Front::sharedEngine()->playEffect(path.c_str(), false), kCDSoundMuted);
    dir.write("late.wav", WavFile::tone16(8000, 800, 440, 8000));
    EXPECT_NE(Front::sharedEngine()->playEffect(path.c_str(), false), kCDSoundMuted);
}

TEST_F(SimpleAudio, PauseThenPlayOfTheSameMusicStartsItFromTheBeginning) {
    Front::sharedEngine()->playBackgroundMusic(dir.file("music.wav").c_str(), true);
    ::SimpleAudioEngine* back = ::SimpleAudioEngine::sharedEngine();
    EXPECT_TRUE(back->isBackgroundMusicPlaying());
    CCAudioPlayer* player = CDAudioManager::sharedManager()->backgroundMusic()->audioSourcePlayer();
    ASSERT_NE(player, nullptr);
    // A looping play is kept as -1 repeats; the play without looping further down gives 0.
    EXPECT_EQ(player->numberOfLoops(), -1);
    // Gets playback beyond 0.05 seconds, so that a position below 0.05 after the second play can
    // only mean a restart and not a resume.
    ASSERT_TRUE(waitUntil([&] { return player->currentTime() > 0.05; }));

    Front::sharedEngine()->pauseBackgroundMusic();
    EXPECT_FALSE(back->isBackgroundMusicPlaying());
    Front::sharedEngine()->playBackgroundMusic(dir.file("music.wav").c_str(), false);
    // The same file keeps its player object, so the pointer fetched earlier is still the right one
    // for the checks that follow.
    EXPECT_EQ(CDAudioManager::sharedManager()->backgroundMusic()->audioSourcePlayer(), player);
    EXPECT_LT(player->currentTime(), 0.05);
    EXPECT_EQ(player->numberOfLoops(), 0);
    EXPECT_TRUE(back->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudio, TheWorkerSetsModeTwoAndPassesItsSwitchesOn) {
    ::SimpleAudioEngine* back = ::SimpleAudioEngine::sharedEngine();
    CDAudioManager* manager = CDAudioManager::sharedManager();
    // Nothing in this test sets the mode, so it has to be in place once the shared worker exists.
    EXPECT_EQ(manager->mode(), kAMM_FxPlusMusicIfNoOtherAudio);
    back->setMute(true);
    EXPECT_TRUE(manager->mute());
    EXPECT_TRUE(manager->soundEngine()->mute());
    // Unmuted first, so that the muted answer to playEffect below can only come from the enabled
    // switch.
    back->setMute(false);
    back->setEnabled(false);
    EXPECT_FALSE(manager->soundEngine()->enabled());
    EXPECT_EQ(back->playEffect(dir.file("hit.wav"), false), kCDSoundMuted);
    back->setEnabled(true);

    // The two volumes get different values, so a mix-up between effects and music would show.
    back->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(back->effectsVolume(), 0.5f);
    back->setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(back->backgroundMusicVolume(), 0.25f);

    back->preloadEffect(dir.file("hit.wav"));
    CDSoundSource* source = back->soundSourceForFile(dir.file("hit.wav"));
    EXPECT_NE(source, nullptr);
    // A file that cannot be loaded gives null, not an empty source object.
    EXPECT_EQ(back->soundSourceForFile(dir.file("none.wav")), nullptr);
    back->unloadEffect(dir.file("hit.wav"));
    CCPoolManager::purgePoolManager();  // the source object goes while its engine lives
}

TEST_F(SimpleAudio, EndTearsEverythingDownAndTheNextUseBuildsItAgain) {
    EXPECT_EQ(Front::sharedEngine()->getClassTypeInfo(),
              static_cast<long>(typeNameHash(typeid(Front).name())));
    // The same hash from a spelled-out name pins the id to one exact text. In the mangled form
    // each part follows its length: 5 for Audio, 17 for SimpleAudioEngine, between N and E.
    EXPECT_EQ(Front::sharedEngine()->getClassTypeInfo(),
              static_cast<long>(typeNameHash("N5Audio17SimpleAudioEngineE")));
    Front::sharedEngine()->playEffect(dir.file("hit.wav").c_str(), false);
    EXPECT_EQ(CDAudioManager::sharedManagerState(), CDAudioManager::kStateInitialised);
    Front::end();
    EXPECT_EQ(CDAudioManager::sharedManagerState(), CDAudioManager::kStateUninitialised);
    // Only an engine that was built anew, with its sounds loaded again, can give a playable source
    // here.
    EXPECT_NE(Front::sharedEngine()->playEffect(dir.file("hit.wav").c_str(), false), kCDSoundMuted);
}

// Without a sound device (no OpenAL driver at all) the sound machinery exists and is silent.
TEST(SimpleAudioWithoutDevice, DISABLED_EverythingStaysSilentAndSafe) {
    TempDir dir;
    dir.write("hit.wav", WavFile::tone16(8000, 800, 440, 8000));
    Front* audio = Front::sharedEngine();
    // The manager and its sound engine are created even without a device, so callers get valid
    // objects, and functioning() is what tells the two situations apart.
    EXPECT_FALSE(CDAudioManager::sharedManager()->soundEngine()->functioning());
    EXPECT_EQ(audio->playEffect(dir.file("hit.wav").c_str(), false), kCDSoundMuted);
    audio->playBackgroundMusic(dir.file("hit.wav").c_str(), true);
    EXPECT_FALSE(::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->stopAllEffects();
    ::SimpleAudioEngine::sharedEngine()->setMute(true);
    ::SimpleAudioEngine::sharedEngine()->setEffectsVolume(0.5f);
    EXPECT_EQ(::SimpleAudioEngine::sharedEngine()->soundSourceForFile(dir.file("hit.wav")),
              nullptr);
    Front::end();
}

// OpenAL Soft picks its drivers when it starts up in a process, so the unknown driver name has to
// be in the environment from the beginning. That calls for a child process.
TEST(SimpleAudioWithoutDevice, EverythingStaysSilentAndSafe) {
    EXPECT_EQ(runTestInChild("SimpleAudioWithoutDevice.DISABLED_EverythingStaysSilentAndSafe",
                             {{"ALSOFT_DRIVERS", "no_such_driver"}}),
              0);
}

// The wave backend writes what the device mixes into a file: an effect's samples must be there.
constexpr int kWaveRate = 44100;
constexpr int kToneFrames = kWaveRate / 4;
// One period is 44100 / 441 = 100 samples. Sample 0 is therefore 0, and sample 1 is already about
// 753, loud enough to mark the start of the tone in the output.
constexpr double kToneHertz = 441.0;
constexpr double kToneAmplitude = 12000.0;

// Runs as the child of the next test, which passes the tone's path in the environment. Started
// without that variable, it stops at the first assertion.
TEST(SimpleAudioWaveOutput, DISABLED_PlayAToneIntoTheWaveFile) {
    const char* tone = std::getenv("SOUND_TEST_TONE");
    ASSERT_NE(tone, nullptr);
    Front* audio = Front::sharedEngine();
    ASSERT_TRUE(CDAudioManager::sharedManager()->soundEngine()->functioning());
    const unsigned int effect = audio->playEffect(tone, false);
    ASSERT_NE(effect, kCDSoundMuted);
    ASSERT_NE(effect, kCDNoSource);
    // The wave device mixes in real time: let the whole tone and a little silence go out.
    ASSERT_TRUE(waitUntil(
        [&] {
            ALint state = 0;
            alGetSourcei(effect, AL_SOURCE_STATE, &state);
            return state != AL_PLAYING;
        },
        10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Front::end();
}

TEST(SimpleAudioWaveOutput, AnEffectsSamplesReachTheOutput) {
    TempDir dir;
    dir.write("tone.wav", WavFile::tone16(kWaveRate, kToneFrames, kToneHertz, kToneAmplitude));
    const std::string output = dir.file("out.wav");
    // Mono 16-bit output at the tone's own rate needs no resampling, and with limiter and dither
    // off nothing but a constant gain should separate output from input.
    dir.write("alsoft.conf",
              "[general]\nfrequency = 44100\nchannels = mono\nsample-type = int16\n"
              "output-limiter = false\ndither = false\n[wave]\nfile = " +
                  output + "\n");
    ASSERT_EQ(runTestInChild("SimpleAudioWaveOutput.DISABLED_PlayAToneIntoTheWaveFile",
                             {{"ALSOFT_DRIVERS", "wave"},
                              {"ALSOFT_CONF", dir.file("alsoft.conf")},
                              {"SOUND_TEST_TONE", dir.file("tone.wav")}}),
              0);

    SF_INFO info = {};
    SNDFILE* file = sf_open(output.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // libsndfile counts frames in this call, while the vector counts samples, hence the
    // multiplication by the channels.
    std::vector<int16_t> mixed(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_short(file, mixed.data(), info.frames);
    sf_close(file);
    ASSERT_EQ(info.channels, 1);
    ASSERT_EQ(info.samplerate, kWaveRate);

    // The tone starts where the output stops being silent; from there on each output sample is
    // the tone's sample times one gain, give or take rounding.
    size_t start = 0;
    while (start < mixed.size() && mixed[start] == 0) ++start;
    // Keeps the indexes below in range: the comparison reads up to first + 11024, which is start +
    // 11023. A silent file fails here too, because start then equals the size.
    ASSERT_LT(start + kToneFrames, mixed.size()) << "the tone did not reach the output";
    // The tone's first sample is 0, so the first non-silent output sample is its second.
    const size_t first = start - 1;
    // The least-squares gain is the sum of input times output divided by the sum of input squared.
    // If each output sample were half its input, dot would be half of energy and the gain 0.5.
    double dot = 0, energy = 0;
    std::vector<double> input(kToneFrames);
    for (int i = 0; i < kToneFrames; ++i) {
        input[i] = std::lround(kToneAmplitude * std::sin(2 * M_PI * kToneHertz * i / kWaveRate));
        dot += input[i] * mixed[first + i];
        energy += input[i] * input[i];
    }
    const double gain = dot / energy;
    // A tiny gain would make the tolerance of 2 below meaningless. At 0.3 the peaks still reach
    // 3600.
    EXPECT_GT(gain, 0.3);
    for (int i = 0; i < kToneFrames; ++i)
        ASSERT_NEAR(mixed[first + i], input[i] * gain, 2.0) << "sample " << i;
    // And nothing but silence after it.
    for (size_t i = first + kToneFrames; i < mixed.size(); ++i) ASSERT_EQ(mixed[i], 0) << i;
}
}  // namespace
