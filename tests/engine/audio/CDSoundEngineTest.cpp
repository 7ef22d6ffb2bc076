/*
 * Runs the sound engine on OpenAL's null device and checks how it hands out sources, manages
 * buffer slots and applies gain, muting and groups. Most tests share a fixture with one second of
 * silence in slot 0; playSound takes the slot and the group first and returns a source, whose real
 * state is then asked of OpenAL itself. Sound source objects lock a source for as long as they
 * live, which ties several checks to the autorelease pool. The last test loads a batch on another
 * thread and needs stepped frames to hear of its completion.
 */
#include "engine/audio/CDSoundEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCNotificationCenter.h"
#include "engine/audio/CDAsynchBufferLoader.h"
#include "engine/audio/CDSoundSource.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCInteger.h"
#include "engine/core/CCString.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tools/pack/WavFile.h"

namespace {
// One second of 16-bit mono silence: long enough to stay playing through a test.
std::vector<uint8_t> silence16(int frames) {
    // A mono frame takes two bytes. The duration depends on the rate used when loading: 22050
    // frames at 22050 Hz last one second, 100 frames at 8000 Hz only 12.5 ms.
    return std::vector<uint8_t>(frames * 2, 0);
}

class SoundEngine : public ::testing::Test {
protected:
    void SetUp() override {
        engine = new CDSoundEngine();
        ASSERT_TRUE(engine->functioning()) << "the tests run on OpenAL's null device";
        const auto pcm = silence16(22050);
        ASSERT_TRUE(engine->loadBufferFromData(0, pcm.data(), AL_FORMAT_MONO16,
                                               static_cast<ALsizei>(pcm.size()), 22050));
    }
    void TearDown() override {
        // Source objects are autoreleased: they unlock their sources before the engine goes.
        CCPoolManager::purgePoolManager();
        engine->release();
    }

    ALint stateOf(ALuint source) const {
        // Zero is not an OpenAL source state, so a query that fails cannot look like a playing or
        // stopped source.
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }
    float listenerGain() const {
        // A gain cannot be negative, so -1 shows a query that set nothing.
        float gain = -1;
        alGetListenerf(AL_GAIN, &gain);
        return gain;
    }

    CDSoundEngine* engine = nullptr;
};

TEST_F(SoundEngine, StartsWith32SourcesInOneGroupAnd64Slots) {
    EXPECT_EQ(engine->sourceTotal(), CDSoundEngine::kMaxSources);
    EXPECT_EQ(engine->sourceGroupTotal(), 1);
    EXPECT_EQ(engine->bufferTotal(), 64);
    EXPECT_TRUE(engine->getGainWorks());
    EXPECT_TRUE(engine->enabled());
    EXPECT_FALSE(engine->mute());
}

TEST_F(SoundEngine, The33rdOverlappingEffectTakesTheOldestSource) {
    std::vector<ALuint> played;
    for (int i = 0; i < 32; ++i) played.push_back(engine->playSound(0, 0, 1, 0, 1, true));
    // 32 different sources: none is taken twice while another is still free.
    EXPECT_EQ(std::set<ALuint>(played.begin(), played.end()).size(), 32u);
    for (ALuint source : played) EXPECT_EQ(stateOf(source), AL_PLAYING);

    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, true), played[0]);
    // Taking a source makes it the newest, so the next play moves on to the second oldest and does
    // not cut off the sound just started.
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, true), played[1]);
}

TEST_F(SoundEngine, ANonInterruptibleGroupGivesNoSourceWhileAllPlay) {
    engine->setSourceGroupNonInterruptible(0, true);
    std::vector<ALuint> played;
    for (int i = 0; i < 32; ++i) played.push_back(engine->playSound(0, 0, 1, 0, 1, true));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, true), kCDNoSource);

    // A source from the middle is stopped, so the engine has to find the free one and cannot
    // simply take the next in turn.
    engine->stopSound(played[7]);
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, true), played[7]);
}

TEST_F(SoundEngine, NothingPlaysWhenDisabledUnloadedOrTheGroupIsOff) {
    // A sound that is not to be played gives kCDSoundMuted, which differs from kCDNoSource, the
    // answer when no source can be had.
    EXPECT_EQ(engine->playSound(5, 0, 1, 0, 1, false), kCDSoundMuted);  // slot 5 not loaded

    engine->setSourceGroupEnabled(0, false);
    EXPECT_FALSE(engine->sourceGroupEnabled(0));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kCDSoundMuted);
    engine->setSourceGroupEnabled(0, true);
    EXPECT_TRUE(engine->sourceGroupEnabled(0));

    const ALuint playing = engine->playSound(0, 0, 1, 0, 1, true);
    ASSERT_EQ(stateOf(playing), AL_PLAYING);
    engine->setEnabled(false);
    EXPECT_NE(stateOf(playing), AL_PLAYING);  // disabling stops every sound
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kCDSoundMuted);
}

TEST_F(SoundEngine, PauseAndResumeOnlyResumePausedSources) {
    const ALuint a = engine->playSound(0, 0, 1, 0, 1, true);
    const ALuint b = engine->playSound(0, 0, 1, 0, 1, true);
    engine->pauseSound(a);
    engine->stopSound(b);
    // Playing a stopped source would start it again from the beginning, so the engine has to look
    // at the state and leave b alone.
    engine->resumeAllSounds();
    EXPECT_EQ(stateOf(a), AL_PLAYING);
    EXPECT_EQ(stateOf(b), AL_STOPPED);
}

TEST_F(SoundEngine, BufferTableGrowsBySixteenToHoldTheSlot) {
    const auto pcm = silence16(100);
    struct Case {
        int slot;
        int total;
    };
    // The table grows from 64 in steps of 16 until the slot fits. Slot 64 needs 65 places, so 80;
    // slot 79 is the last that fits in 80; slot 100 needs 101, so 96 is too few and 112 is
    // reached. The cases build on one another and their order matters.
    for (const Case c : {Case{64, 80}, Case{79, 80}, Case{100, 112}}) {
        EXPECT_TRUE(engine->loadBufferFromData(c.slot, pcm.data(), AL_FORMAT_MONO16, 200, 8000));
        EXPECT_EQ(engine->bufferTotal(), c.total) << c.slot;
        EXPECT_TRUE(engine->validateBufferId(c.slot));
    }
    // A negative slot is refused, not grown for.
    EXPECT_FALSE(engine->loadBufferFromData(-1, pcm.data(), AL_FORMAT_MONO16, 200, 8000));
}

TEST_F(SoundEngine, GrowingFromSixtyFourTo112) {
    const auto pcm = silence16(100);
    // Three steps at once, 80, 96 and 112: the total is the same as when the table had already
    // grown to 80.
    EXPECT_TRUE(engine->loadBufferFromData(100, pcm.data(), AL_FORMAT_MONO16, 200, 8000));
    EXPECT_EQ(engine->bufferTotal(), 112);
}

TEST_F(SoundEngine, NoDataFailsTheSlotAndNewDataReplacesIt) {
    EXPECT_FALSE(engine->loadBufferFromData(3, nullptr, AL_FORMAT_MONO16, 0, 8000));
    // Failed is kept apart from empty, so a caller can tell a load that went wrong from one that
    // was not tried.
    EXPECT_EQ(engine->bufferState(3), _bufferInfo::kFailed);
    EXPECT_EQ(engine->playSound(3, 0, 1, 0, 1, false), kCDSoundMuted);

    const auto pcm = silence16(100);
    EXPECT_TRUE(engine->loadBufferFromData(3, pcm.data(), AL_FORMAT_MONO16, 200, 8000));
    EXPECT_EQ(engine->bufferState(3), _bufferInfo::kLoaded);
}

TEST_F(SoundEngine, UnloadingStopsTheSourcesPlayingTheBuffer) {
    const ALuint playing = engine->playSound(0, 0, 1, 0, 1, true);
    ASSERT_EQ(stateOf(playing), AL_PLAYING);
    // OpenAL does not delete a buffer that is still attached to a source, so the sources using it
    // have to be stopped and freed of it first.
    EXPECT_TRUE(engine->unloadBuffer(0));
    EXPECT_NE(stateOf(playing), AL_PLAYING);
    EXPECT_EQ(engine->bufferState(0), _bufferInfo::kEmpty);
    // Slot 500 lies past the table of 64, so there is nothing to unload.
    EXPECT_FALSE(engine->unloadBuffer(500));
}

TEST_F(SoundEngine, DurationSizeAndFrequencyOfASlot) {
    const std::vector<uint8_t> pcm(8000, 0);
    struct Case {
        ALenum format;
        float seconds;
    };
    // Duration is bytes / (rate * frame size). With 8000 bytes at 8000 Hz, frames of 1, 2, 2 and 4
    // bytes give 1, 0.5, 0.5 and 0.25 seconds.
    const Case cases[] = {
        {AL_FORMAT_MONO8, 1.0f},
        {AL_FORMAT_MONO16, 0.5f},
        {AL_FORMAT_STEREO8, 0.5f},
        {AL_FORMAT_STEREO16, 0.25f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine->loadBufferFromData(1, pcm.data(), c.format, 8000, 8000));
        EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(1), c.seconds) << c.format;
    }
    EXPECT_EQ(engine->bufferSizeInBytes(1), 8000);
    EXPECT_EQ(engine->bufferFrequencyInHertz(1), 8000);
    // Slot 2 holds nothing, and -1 cannot be mistaken for a real length, size or rate.
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(2), -1.0f);
    EXPECT_EQ(engine->bufferSizeInBytes(2), -1);
    EXPECT_EQ(engine->bufferFrequencyInHertz(2), -1);
}

TEST_F(SoundEngine, MuteAndUnmuteRestoreTheListenerGainIncludingOneSetWhileMuted) {
    engine->setMasterGain(0.5f);
    engine->setMute(true);
    EXPECT_FLOAT_EQ(listenerGain(), 0.0f);
    // masterGain reports the gain that will apply after unmuting, not the 0 the listener has now.
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    engine->setMute(true);  // muting twice keeps the saved gain
    engine->setMute(false);
    EXPECT_FLOAT_EQ(listenerGain(), 0.5f);

    engine->setMute(true);
    // A gain set while muted is only saved; passing it to the listener would make the engine
    // audible.
    engine->setMasterGain(0.25f);
    EXPECT_FLOAT_EQ(listenerGain(), 0.0f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.25f);
    engine->setMute(false);
    EXPECT_FLOAT_EQ(listenerGain(), 0.25f);
}

TEST_F(SoundEngine, ALockedSourceIsNeverTakenByPlays) {
    const int sizes[] = {2};
    // One group of two sources: with one locked, a single source is left for plays.
    engine->defineSourceGroups(sizes, 1);
    CDSoundSource* locked = engine->soundSourceForSound(0, 0);
    ASSERT_NE(locked, nullptr);
    // Three plays are more than the group has sources, so going round in turn would reach the
    // locked one.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, true), locked->sourceId());

    // The id is copied because the object no longer exists after the purge.
    const ALuint lockedId = locked->sourceId();
    CCPoolManager::purgePoolManager();  // the autoreleased source object goes and unlocks
    std::set<ALuint> taken;
    // Two plays on two sources use each once, so the unlocked one must be among them.
    for (int i = 0; i < 2; ++i) taken.insert(engine->playSound(0, 0, 1, 0, 1, true));
    EXPECT_TRUE(taken.count(lockedId));
}

TEST_F(SoundEngine, ASoundSourceControlsItsSource) {
    CDSoundSource* source = engine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->soundId(), 0);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source->gain(), 1.0f);
    EXPECT_FALSE(source->looping());

    source->setPan(0.5f);
    EXPECT_FLOAT_EQ(source->pan(), 0.5f);
    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());
    source->setMute(true);
    source->setGain(0.4f);
    EXPECT_FLOAT_EQ(source->gain(), 0.4f);
    source->setMute(false);
    float gain = 0;
    // Asks OpenAL directly, since gain() would return the kept value even if it had not reached
    // the source on unmuting.
    alGetSourcef(source->sourceId(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.4f);

    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());
    EXPECT_EQ(engine->soundSourceForSound(9, 0), nullptr);  // slot 9 holds nothing
}

TEST_F(SoundEngine, GroupsSplitTheSourcesAndBadSizesGiveNoSource) {
    CCArray* sizes = CCArray::create();
    sizes->addObject(CCInteger::create(4));
    sizes->addObject(CCString::create("not a number"));
    sizes->addObject(CCInteger::create(40));  // names sources beyond the 32 OpenAL gave
    // A size that is not a number makes an empty group. Sources are dealt out in order: the first
    // group has indexes 0 to 3, the second none, and the third starts at 4 and claims 40.
    engine->defineSourceGroups(sizes);
    ASSERT_EQ(engine->sourceGroupTotal(), 3);

    std::set<ALuint> first;
    for (int i = 0; i < 6; ++i) first.insert(engine->playSound(0, 0, 1, 0, 1, true));
    // Six plays share four sources, so a full group takes from itself and not from its neighbours.
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, true), kCDNoSource);  // a group of none
    // The third group's real sources are indexes 4 to 31, which makes 28.
    for (int i = 0; i < 28; ++i) EXPECT_NE(engine->playSound(0, 2, 1, 0, 1, true), kCDNoSource);
    EXPECT_EQ(engine->playSound(0, 2, 1, 0, 1, true), kCDNoSource);  // source index 32
    EXPECT_EQ(engine->playSound(0, 7, 1, 0, 1, true), kCDNoSource);  // no such group
}

class SoundEngineFiles : public SoundEngine {
protected:
    TempDir dir;
};

TEST_F(SoundEngineFiles, LoadsAFileAndMarksAFileWithoutSoundFailed) {
    dir.write("tone.wav", WavFile::tone16(8000, 800, 440, 8000));
    dir.write("broken.wav", "RIFF....WAVEjunk");
    EXPECT_TRUE(engine->loadBuffer(1, dir.file("tone.wav")));
    // 800 frames of 2 bytes each.
    EXPECT_EQ(engine->bufferSizeInBytes(1), 1600);
    EXPECT_EQ(engine->bufferFrequencyInHertz(1), 8000);

    EXPECT_FALSE(engine->loadBuffer(2, dir.file("broken.wav")));
    // The file begins like a WAV but has no usable chunks; as with a missing file, the slot is
    // marked failed.
    EXPECT_EQ(engine->bufferState(2), _bufferInfo::kFailed);
    EXPECT_FALSE(engine->loadBuffer(3, dir.file("missing.wav")));
    EXPECT_EQ(engine->bufferState(3), _bufferInfo::kFailed);
    EXPECT_FALSE(engine->loadBuffer(4, ""));
    EXPECT_EQ(engine->bufferState(4), _bufferInfo::kEmpty);  // no path: the slot is untouched
}

class SoundEngineAsynch : public EngineTest {
protected:
    TempDir dir;
};

TEST_F(SoundEngineAsynch, LoadsABatchOnItsThreadAndPostsCompletionOnTheMainThread) {
    struct Observer : CCObject {
        int heard = 0;
        void onComplete(CCObject*) { ++heard; }
    };
    // The observer is on the stack, so it has to be removed from the notification center before
    // the test returns.
    Observer observer;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &observer, callfuncO_selector(Observer::onComplete), kCDN_AsynchLoadComplete, nullptr);
    dir.write("a.wav", WavFile::tone16(8000, 400, 440, 8000));
    // A different rate from a.wav, so the checks below can tell whether the two files landed in
    // the right slots.
    dir.write("b.wav", WavFile::tone16(11025, 400, 440, 8000));

    auto* engine = new CDSoundEngine();
    CCArray* requests = CCArray::create();
    requests->addObject(new CDBufferLoadRequest(0, dir.file("a.wav")));
    requests->addObject(new CDBufferLoadRequest(1, dir.file("b.wav")));
    // The array retains what is added, so giving up the reference from new leaves the array as the
    // owner of the requests.
    for (CCObject* request : *requests) request->release();
    engine->loadBuffersAsynchronously(requests);

    FrameStepper frames;
    EXPECT_TRUE(waitUntil([&] {
        // Completion is posted on the main thread, so without stepping frames here it would not
        // arrive, even with the loading done.
        frames.step();
        return observer.heard == 1;
    }));
    EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
    EXPECT_EQ(engine->bufferFrequencyInHertz(0), 8000);
    EXPECT_EQ(engine->bufferFrequencyInHertz(1), 11025);
    // A few more frames show that the batch posts one notification, not one for each file or
    // frame.
    frames.step(3);
    EXPECT_EQ(observer.heard, 1);
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(&observer,
                                                                     kCDN_AsynchLoadComplete);
    engine->release();
}
}  // namespace
