#pragma once
#include <AL/al.h>

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/audio/CDAudioTransportProtocol.h"
#include "engine/core/CCObject.h"

class CDSoundEngine;

// Controls one source of the sound engine, taken from a group and locked while this object
// lives: its buffer, pitch, pan, gain and looping, and its transport. Made by
// CDSoundEngine::soundSourceForSound; the engine is not retained and must outlive the object.
// Every command stores OpenAL's answer in lastError.
class CDSoundSource : public CCObject,
                      public CDAudioTransportProtocol,
                      public CDAudioInterruptProtocol {
public:
    CDSoundSource(ALuint sourceId, int sourceIndex, CDSoundEngine* engine);
    // Unlocks the source in the engine's groups.
    ~CDSoundSource() override;

    void setPitch(float pitch);
    float pitch() const;
    // The source stands at (pan, 0, 0).
    void setPan(float pan);
    float pan() const;
    // While muted only the gain that unmuting restores changes.
    void setGain(float gain);
    float gain() const;
    void setLooping(bool looping);
    bool looping() const;
    bool isPlaying() const;

    // False when disabled; a failure with no current context posts kCDN_BadAlContext.
    bool play() override;
    bool pause() override;
    bool stop() override;
    bool rewind() override;

    // Attaches another slot's buffer, stopping the source first when it plays.
    bool setSoundId(int soundId);
    int soundId() const { return m_soundId; }
    float durationInSeconds() const;

    bool mute() const override { return m_mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return m_enabled; }
    // Disabling stops the source.
    void setEnabled(bool enabled) override;

    ALenum lastError() const { return m_lastError; }
    ALuint sourceId() const { return m_sourceId; }
    int sourceIndex() const { return m_sourceIndex; }

private:
    bool storeError();

    ALuint m_sourceId;
    int m_sourceIndex;
    CDSoundEngine* m_engine;  // not retained
    int m_soundId = -1;
    float m_preMuteGain = 1.0f;
    bool m_enabled = true;
    bool m_mute = false;
    ALenum m_lastError = AL_NO_ERROR;
};
