/*
 * Plays sounds through the real audio engine and asks OpenAL what is sounding. The fixture builds
 * a bundle with the sound table and one generated WAV per file, each at its own sample rate, so
 * playing() can name the files by the rates of their buffers. Tests write client options, load the
 * table, play by name and filter, and move a hand-driven clock for the repeat gap. The engine is
 * shared by the whole process, so the fixture shuts it down after each test.
 */
#include "game/data/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/CCEngineShutdown.h"
#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/TypeInfo.h"
#include "game/data/ClientConfig.h"
#include "game/foundation/IFS.h"
#include "tests/support/FileSandbox.h"
#include "tools/pack/WavFile.h"

namespace fs = std::filesystem;

namespace {
// Each sound file has a rate of its own, so the rate of a playing buffer tells which file plays.
const std::map<std::string, uint32_t> kRates = {
    {"hit_ab", 8000},     {"hit", 11025},   {"slash", 12000}, {"dup_first", 16000},
    {"dup_later", 22050}, {"click", 24000}, {"home", 32000},  {"win", 44100},
};

// The destructor body runs before the members go, so the engine stops while the sandbox's files
// and the manager still exist.
class Sounds : public ::testing::Test {
protected:
    Sounds() {
        fs::copy(std::string(CONFIG_FIXTURE_DIR) + "/../sound", sandbox.bundle().file("data"),
                 fs::copy_options::recursive);
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        setDefaultFileSystem(nullptr);
        // One second each: still playing when a test looks.
        for (const auto& [name, rate] : kRates)
            sandbox.bundle().write("data/sound/" + name + ".wav",
                                   WavFile::tone16(rate, static_cast<int>(rate), 440, 4000));
        // The manager reads the time from the fixture, so gaps between plays are exact and no test
        // has to sleep.
        manager.setClock([this] { return now; });
    }
    ~Sounds() override {
        // Audio ends before the engine's general shutdown. Without this a later test would find
        // the audio manager already started, and the one with audio disabled expects it
        // uninitialised.
        Audio::SimpleAudioEngine::end();
        clientConfig().clear();
        CCEngineShutdown();
    }

    // The client options must be in force before the sound table is loaded, since enable_audio
    // decides whether anything is loaded at all.
    void loadWithClient(const std::string& options) {
        sandbox.bundle().write("data/config/client.xml", "<client>" + options + "</client>");
        loadClientConfig();
        manager.load("config/audios.xml");
    }
    void advanceMs(long ms) {
        // Carries full seconds over, so tv_usec stays below 1000000: 950000 us plus 100 ms gives
        // 1050000, which becomes one second more and 50000 us.
        now.tv_usec += ms * 1000;
        now.tv_sec += now.tv_usec / 1000000;
        now.tv_usec %= 1000000;
    }

    // The rates of the effects playing now, one entry per playing source.
    std::multiset<int> playing() const {
        std::multiset<int> rates;
        // The state is asked first so that looking at the sounds does not itself reach for the
        // shared manager; no engine means that nothing plays.
        if (CDAudioManager::sharedManagerState() != CDAudioManager::kStateInitialised) return rates;
        CDSoundEngine* engine = CDAudioManager::sharedManager()->soundEngine();
        for (int i = 0; i < engine->sourceTotal(); ++i) {
            const ALuint source = engine->sourceInfo(i).sourceId;
            ALint state = 0, buffer = 0, rate = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) continue;
            alGetSourcei(source, AL_BUFFER, &buffer);
            alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &rate);
            rates.insert(rate);
        }
        return rates;
    }
    // Throws for a name that is not in kRates, so a misspelt file fails the test and does not
    // compare as some other rate.
    int rateOf(const std::string& name) const { return static_cast<int>(kRates.at(name)); }
    std::string pathOf(const std::string& name) const {
        return sandbox.bundle().file("data/sound/" + name + ".wav");
    }
    bool musicPlaying() const {
        return CDAudioManager::sharedManagerState() == CDAudioManager::kStateInitialised &&
               CDAudioManager::sharedManager()->isBackgroundMusicPlaying();
    }
    // Has no check of the engine's state, unlike musicPlaying(), so call it only after music has
    // been started. It answers an empty text when there is no player.
    std::string musicFile() const {
        CCAudioPlayer* player =
            CDAudioManager::sharedManager()->backgroundMusic()->audioSourcePlayer();
        return player ? player->path() : "";
    }
    void stopEffects() { Audio::SimpleAudioEngine::sharedEngine()->stopAllEffects(); }

    FileSandbox sandbox;
    SoundManager manager;
    cc_timeval now = {1000, 0};
};

TEST_F(Sounds, NamesAndFiltersFindTheirFileAndAnUnknownFilterFallsBackToNone) {
    loadWithClient("");
    struct Case {
        const char* name;
        const char* filter;
        const char* file;
    };
    const Case cases[] = {
        {"hit", "a", "hit_ab"},
        {"hit", "b", "hit_ab"},
        {"hit", "c", "hit"},  // no sound for c: the name without filter
        {"hit", "", "hit"},
        {"HIT", "A", "hit_ab"},
        {"hIt", "B", "hit_ab"},    // letters in any case
        {"dup", "", "dup_later"},  // of two records with one key the later wins
        {"button_click", "", "click"},
    };
    for (const Case& c : cases) {
        // The clock stands still through the loop, and hit@a and hit@b are one entry, so this also
        // shows that without a sound_gap_time option a repeat at the same instant is played.
        manager.play(c.name, c.filter);
        EXPECT_EQ(playing(), std::multiset<int>{rateOf(c.file)}) << c.name << "@" << c.filter;
        // Each sound lasts a second, so without this it would still be counted in the next case.
        stopEffects();
    }
    manager.play("slash", "y");  // falls back to slash without filter, which has no sound
    manager.play("nobody", "");
    manager.play("nobody", "a");
    EXPECT_TRUE(playing().empty());
}

TEST_F(Sounds, ARepeatWithinTheGapIsDroppedAndOtherSoundsAreIndependent) {
    loadWithClient(R"(<option name="sound_gap_time" value="100"/>)");
    manager.play("hit", "a");
    advanceMs(50);
    manager.play("hit", "a");  // 50 ms after: dropped
    manager.play("hit", "b");  // the same entry: dropped as well
    manager.play("hit", "c");  // another sound
    EXPECT_EQ(playing(), (std::multiset<int>{rateOf("hit_ab"), rateOf("hit")}));
    advanceMs(50);
    // The gap is inclusive, and a dropped play does not restart it: counted from the dropped one
    // at 50 ms, this play would come too early as well.
    manager.play("hit", "a");  // 100 ms after its last play
    // The first hit_ab is listed again because only the test's clock moved; in real time hardly
    // anything has passed.
    EXPECT_EQ(playing(), (std::multiset<int>{rateOf("hit_ab"), rateOf("hit_ab"), rateOf("hit")}));
}

TEST_F(Sounds, MusicOffAndOnResumesTheLastLoopingMusic) {
    loadWithClient("");
    manager.play("home_music", "");
    EXPECT_EQ(manager.currentMusic(), pathOf("home"));
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(playing().empty());  // music is not an effect

    manager.play("win_music", "");  // does not loop: never the current music
    EXPECT_EQ(musicFile(), pathOf("win"));
    EXPECT_EQ(manager.currentMusic(), pathOf("home"));

    manager.setMusicEnabled(false);
    EXPECT_FALSE(manager.isMusicEnabled());
    EXPECT_FALSE(musicPlaying());
    manager.play("home_music", "");  // music off: remembered, not played
    EXPECT_FALSE(musicPlaying());
    // Brings back home and not win, though win was the last to sound, because only looping music
    // becomes the current music.
    manager.setMusicEnabled(true);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(musicFile(), pathOf("home"));
}

TEST_F(Sounds, EffectsOffStopsThemAndKeepsThemSilent) {
    loadWithClient("");
    manager.play("hit", "a");
    manager.setEffectsEnabled(false);
    EXPECT_TRUE(playing().empty());
    manager.play("hit", "b");
    EXPECT_TRUE(playing().empty());
    // Switching effects on again does not replay what was asked for in silence: only the click
    // below is heard.
    manager.setEffectsEnabled(true);
    // Needs no manager object, and must give the same file as playing the button_click entry.
    SoundManager::playButtonClick();
    EXPECT_EQ(playing(), std::multiset<int>{rateOf("click")});
}

TEST_F(Sounds, WithAudioDisabledNothingLoadsAndTheSwitchesDoNothing) {
    loadWithClient(R"(<option name="enable_audio" value="0"/>)");
    EXPECT_FALSE(manager.isAudioEnabled());
    manager.play("hit", "a");
    manager.play("home_music", "");
    manager.setMusicEnabled(false);
    manager.setEffectsEnabled(false);
    // With audio disabled the switches keep their earlier value, so the calls above leave both at
    // true.
    EXPECT_TRUE(manager.isMusicEnabled());
    EXPECT_TRUE(manager.isEffectsEnabled());
    EXPECT_TRUE(manager.currentMusic().empty());
    // The sound machinery was never even started.
    EXPECT_EQ(CDAudioManager::sharedManagerState(), CDAudioManager::kStateUninitialised);
}

TEST_F(Sounds, AMissingTableLeavesEverySoundSilent) {
    sandbox.bundle().write("data/config/client.xml", "<client/>");
    // The steps of loadWithClient are written out here because that helper would load the real
    // table.
    loadClientConfig();
    manager.load("config/no_such_table.xml");
    EXPECT_TRUE(manager.isAudioEnabled());
    manager.play("hit", "a");
    manager.setMusicEnabled(false);
    manager.setMusicEnabled(true);  // no current music: nothing to resume
    EXPECT_TRUE(playing().empty());
    EXPECT_FALSE(musicPlaying());
}

TEST(SoundKey, HashesNameAtFilterUpperCasedAndCutAt255Bytes) {
    EXPECT_EQ(SoundManager::soundKey("hit", "a"), typeNameHash("HIT@A"));
    EXPECT_EQ(SoundManager::soundKey("Hit", "A"), SoundManager::soundKey("hit", "a"));
    // The name is given in small letters on purpose: typeNameHash must treat them as capitals to
    // match a key that was upper-cased.
    EXPECT_EQ(SoundManager::soundKey("hit", ""), typeNameHash("hit@"));
    EXPECT_NE(SoundManager::soundKey("hit", "a"), SoundManager::soundKey("hit", "b"));
    // h = h * 16777619 ^ byte, from 0: "a@" is ('A' * 16777619) ^ '@'.
    EXPECT_EQ(SoundManager::soundKey("a", ""), (65u * 16777619u) ^ 64u);
    const std::string longName(300, 'n');
    // The 300 letters alone pass the 255-byte cut, so the @ and the filter fall away and both
    // filters give one key.
    EXPECT_EQ(SoundManager::soundKey(longName, "x"), SoundManager::soundKey(longName, "y"));
    EXPECT_EQ(SoundManager::soundKey(longName, ""), typeNameHash(std::string(255, 'n').c_str()));
}
}  // namespace
