#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/CCTime.h"
#include "game/foundation/f_singleton.h"

// Plays every sound of the game by name, through the engine's audio facade. The sound table
// ("config/audios.xml") maps a name and a filter to a file; the manager keeps the current
// looping background music so that it can resume, honours the music and effects switches of
// the settings, and drops a play of a sound that comes sooner than the minimum gap after its
// last play. With audio disabled in the client configuration nothing loads or plays.
class SoundManager : public f_singleton<SoundManager> {
public:
    // Reads the time elapsed-time measurements compare: a monotonic clock by default.
    using Clock = std::function<cc_timeval()>;

    // Longest text the sound key is computed from; a longer name and filter are cut here.
    static constexpr size_t kMaxKeyBytes = 255;
    // The entry flags.
    static constexpr uint32_t kLoop = 1u << 0;
    static constexpr uint32_t kBackgroundMusic = 1u << 1;

    SoundManager();

    // Reads "enable_audio" and "sound_gap_time" from the client configuration and, when audio
    // is enabled, the sound table at the path. A missing table leaves the manager empty.
    void load(const char* tablePath);

    // Plays the sound of the name under the filter; a filter without a sound of its own falls
    // back to the name without filter. Nothing for an unknown name, with audio disabled, within
    // the gap after the sound's last play, or with its kind (music or effects) switched off.
    void play(const std::string& name, const std::string& filter);

    // Switching music on plays the current music again (looping); off pauses it.
    void setMusicEnabled(bool on);
    // Switching effects off stops every effect that plays.
    void setEffectsEnabled(bool on);

    bool isMusicEnabled() const { return m_musicEnabled; }
    bool isEffectsEnabled() const { return m_effectsEnabled; }
    bool isAudioEnabled() const { return m_audioEnabled; }
    // The full path of the last looping background music played; empty before any.
    const std::string& currentMusic() const { return m_currentMusic; }

    // The control buttons' click sound.
    static void playButtonClick();

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The key of a name and a filter: the text "<name>@<filter>" (at most kMaxKeyBytes bytes)
    // hashed with the FNV prime from 0, multiplying before mixing in each upper-cased byte.
    static uint32_t soundKey(const std::string& name, const std::string& filter);

private:
    struct Entry {
        std::string file;  // full path
        uint32_t flags = 0;
        cc_timeval lastPlay = {0, 0};
    };

    std::vector<Entry> m_sounds;
    std::map<uint32_t, size_t> m_keys;
    double m_gapMs = 0.0;
    std::string m_currentMusic;
    bool m_musicEnabled = true;
    bool m_effectsEnabled = true;
    bool m_audioEnabled = true;
    Clock m_clock;
};
