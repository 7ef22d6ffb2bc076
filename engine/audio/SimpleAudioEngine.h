#pragma once
#include <AL/al.h>

#include <string>

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/core/CCObject.h"
#include "engine/core/TypeInfo.h"

class CDSoundSource;

// The worker behind the facade below: background music through the audio manager, effects
// through the sound engine, decoded once per file by a buffer manager and played in source
// group 0. One shared instance; it, the manager, the engine and the buffer manager are made by
// the first sharedEngine and destroyed by end.
class SimpleAudioEngine : public CCObject, public CDAudioInterruptProtocol {
public:
    static SimpleAudioEngine* sharedEngine();
    static void end();

    void preloadBackgroundMusic(const std::string& filePath);
    // Loops for ever.
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool willPlayBackgroundMusic() const;

    // The effect id: the OpenAL source playing the file, or kCDSoundMuted (also when the file
    // gives no sound; it is tried again next time) or kCDNoSource.
    ALuint playEffect(const std::string& filePath, bool loop);
    ALuint playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(ALuint soundId);
    void pauseEffect(ALuint soundId);
    void resumeEffect(ALuint soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);

    bool mute() const override { return m_mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;

    float backgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float effectsVolume() const;
    void setEffectsVolume(float volume);

    // A source object for the file in group 0; null when the file gives no sound or no source
    // is free.
    CDSoundSource* soundSourceForFile(const std::string& filePath);

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine() override;

    bool m_mute = false;
    bool m_enabled = true;
};

namespace Audio {

// The one entry through which the game makes sound: background music and effects by file path
// (UTF-8, passed on unchanged to the worker above). Made on first use; end destroys it and all
// of the sound machinery.
class SimpleAudioEngine : public TypeInfo {
public:
    static SimpleAudioEngine* sharedEngine();
    static void end();

    void playBackgroundMusic(const char* path, bool loop);
    void pauseBackgroundMusic();
    // The effect id (see the worker's playEffect).
    unsigned int playEffect(const char* path, bool loop);
    void stopAllEffects();

    long getClassTypeInfo() override;

    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

private:
    SimpleAudioEngine() = default;
};

}  // namespace Audio
