/*
 * Turns a table of sound files into entries found by name and filter, and plays them as effects or
 * background music. load reads the settings and the table; play looks up the key, holds back quick
 * repeats and hands the file to the audio engine. With audio disabled in the configuration,
 * playing and both switches do nothing. The last looping track is remembered so that switching
 * music on can start it.
 */
#include "game/data/SoundManager.h"

#include <time.h>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/TypeInfo.h"
#include "game/data/ClientConfig.h"
#include "game/data/Config.h"

namespace {
constexpr char kButtonClickSound[] = "button_click";

// A monotonic clock keeps the gap between plays right when the system time is changed. Nanoseconds
// become microseconds: 1,500,000 gives 1500.
cc_timeval monotonicNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return {static_cast<long>(now.tv_sec), static_cast<long>(now.tv_nsec / 1000)};
}

// Empty parts are kept: "a,b" gives two parts, and "a," gives "a" and an empty one, which load
// stores as the key without a filter.
std::vector<std::string> splitFilters(const std::string& filters) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t comma = filters.find(',', from);
        parts.push_back(filters.substr(from, comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}
}  // namespace

SoundManager::SoundManager() : m_clock(monotonicNow) {}

// load and play must build keys the same way, so both come through here. Text beyond kMaxKeyBytes
// has no part in the key.
uint32_t SoundManager::soundKey(const std::string& name, const std::string& filter) {
    std::string text = name + "@" + filter;
    if (text.size() > kMaxKeyBytes) text.resize(kMaxKeyBytes);
    return typeNameHash(text.c_str());
}

void SoundManager::load(const char* tablePath) {
    const Config& client = clientConfig();
    m_audioEnabled = client.getInt("enable_audio", nullptr, 1) != 0;
    if (!m_audioEnabled) return;
    m_gapMs = client.getFloat("sound_gap_time", nullptr, 0.0f);

    // The table's store is needed only while the entries are made.
    Config table;
    std::vector<std::string> files;
    if (!table.loadXml(tablePath, "file", &files)) return;
    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    for (const std::string& file : files) {
        const char* key = file.c_str();
        Entry entry;
        entry.file = fileUtils->fullPathFromRelativePath(file);
        if (table.getInt("loop", key, 0) != 0) entry.flags |= kLoop;
        if (table.getInt("bg_music", key, 0) != 0) entry.flags |= kBackgroundMusic;
        // Keys hold a position, not a pointer, so they stay right as m_sounds grows, and several
        // filters can share one entry.
        const size_t index = m_sounds.size();
        m_sounds.push_back(entry);

        const std::string name = table.getString("name", key, "");
        const std::string filters = table.getString("filter", key, "");
        if (filters.empty()) {
            m_keys[soundKey(name, "")] = index;
            continue;
        }
        for (const std::string& filter : splitFilters(filters))
            m_keys[soundKey(name, filter)] = index;
    }
}

void SoundManager::play(const std::string& name, const std::string& filter) {
    if (!m_audioEnabled) return;
    const auto found = m_keys.find(soundKey(name, filter));
    if (found == m_keys.end()) {
        // An unknown filter falls back to the plain name. The second call has an empty filter, so
        // it cannot recurse further.
        if (!filter.empty()) play(name, "");
        return;
    }
    Entry& entry = m_sounds[found->second];
    const cc_timeval now = m_clock();
    // The gap is kept per entry, across all its filters: with 100 ms, a sound played at 1000 is
    // dropped at 1060 and plays at 1100.
    if (ccTimevalDiffMs(&entry.lastPlay, &now) < m_gapMs) return;
    entry.lastPlay = now;

    const bool loop = (entry.flags & kLoop) != 0;
    Audio::SimpleAudioEngine* audio = Audio::SimpleAudioEngine::sharedEngine();
    if (entry.flags & kBackgroundMusic) {
        // Remembered even while music is off, so setMusicEnabled starts the loop asked for last.
        // Music that plays once is not remembered.
        if (loop) m_currentMusic = entry.file;
        if (m_musicEnabled) audio->playBackgroundMusic(entry.file.c_str(), loop);
    } else if (m_effectsEnabled) {
        audio->playEffect(entry.file.c_str(), loop);
    }
}

void SoundManager::setMusicEnabled(bool on) {
    if (!m_audioEnabled) return;
    // Acts only on a real change, so switching on twice does not restart the track. The loop flag
    // is fixed because only looping files are stored in m_currentMusic.
    if (on && !m_musicEnabled && !m_currentMusic.empty())
        Audio::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(m_currentMusic.c_str(), true);
    else if (!on && m_musicEnabled)
        Audio::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    m_musicEnabled = on;
}

void SoundManager::setEffectsEnabled(bool on) {
    if (!m_audioEnabled) return;
    // Effects already sounding, looping ones included, are stopped here, since the flag alone only
    // holds back later plays.
    if (!on && m_effectsEnabled) Audio::SimpleAudioEngine::sharedEngine()->stopAllEffects();
    m_effectsEnabled = on;
}

void SoundManager::playButtonClick() {
    SoundManager::instance()->play(kButtonClickSound, "");
}
