#pragma once
#include <memory>
#include <string>

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/core/CCObject.h"
#include "engine/platform/CCAudioPlayer.h"

class CDLongAudioSource;

// Hears what happens to a long sound; both are optional.
class CDLongAudioSourceDelegate {
public:
    virtual ~CDLongAudioSourceDelegate() = default;
    virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) {}
    virtual void cdAudioSourceFileDidChange(CDLongAudioSource* source) {}
};

// One channel for a long sound (music), played by the platform's audio player on the file
// loaded last. The channel owns its player; the delegate is not retained. A file the player
// cannot open leaves the channel without a player: play, pause and volume then do nothing.
class CDLongAudioSource : public CCObject,
                          public CDAudioInterruptProtocol,
                          private CCAudioPlayerDelegate {
public:
    enum State : int32_t { kStateInitial = 0, kStateLoaded = 1 };

    CDLongAudioSource() = default;
    ~CDLongAudioSource() override;

    // Loads the file; the same file again only pauses and rewinds the player it has.
    void load(const std::string& filePath);
    // Only when enabled.
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    // False until a file was loaded; then whether the player plays.
    bool isPlaying() const;

    float volume() const { return m_volume; }
    void setVolume(float volume);
    // -1 loops for ever, 0 plays once.
    int numberOfLoops() const { return m_numberOfLoops; }
    void setNumberOfLoops(int loops);

    bool mute() const override { return m_mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return m_enabled; }
    // Switching off pauses and rewinds.
    void setEnabled(bool enabled) override;

    void setDelegate(CDLongAudioSourceDelegate* delegate) { m_delegate = delegate; }
    bool backgroundMusic() const { return m_backgroundMusic; }
    void setBackgroundMusic(bool backgroundMusic) { m_backgroundMusic = backgroundMusic; }
    bool paused() const { return m_paused; }
    bool systemPaused() const { return m_systemPaused; }
    void setSystemPaused(bool systemPaused) { m_systemPaused = systemPaused; }
    double systemPauseLocation() const { return m_systemPauseLocation; }
    void setSystemPauseLocation(double seconds) { m_systemPauseLocation = seconds; }
    State state() const { return m_state; }
    const std::string& audioSourceFilePath() const { return m_audioSourceFilePath; }
    // The player of the loaded file; null before a load or when the file could not be opened.
    CCAudioPlayer* audioSourcePlayer() const { return m_audioSourcePlayer.get(); }

private:
    void audioPlayerDidFinishPlaying(CCAudioPlayer* player, bool successfully) override;
    void audioPlayerBeginInterruption(CCAudioPlayer* player) override;
    void audioPlayerEndInterruption(CCAudioPlayer* player) override;

    std::unique_ptr<CCAudioPlayer> m_audioSourcePlayer;
    std::string m_audioSourceFilePath;
    int m_numberOfLoops = 0;
    float m_volume = 1.0f;
    CDLongAudioSourceDelegate* m_delegate = nullptr;  // not retained
    bool m_mute = false;
    bool m_enabled = true;
    bool m_backgroundMusic = false;
    bool m_paused = false;
    bool m_systemPaused = false;
    double m_systemPauseLocation = 0.0;
    State m_state = kStateInitial;
};
