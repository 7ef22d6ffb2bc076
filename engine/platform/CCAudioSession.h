#pragma once
#include <string>
#include <vector>

// The categories an application asks of the audio session: how its sound mixes with other
// applications' sound.
enum class CCAudioSessionCategory {
    Ambient,        // mixes with other audio, silenced by the ringer switch
    SoloAmbient,    // silences other audio
    Playback,       // media playback
    PlayAndRecord,  // playback and recording
};

// Told of interruptions of the whole session (another program takes the sound device).
class CCAudioSessionDelegate {
public:
    virtual ~CCAudioSessionDelegate() = default;
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;
};

// Told of interruptions of the session, one listener per audio player.
class CCAudioInterruptionListener {
public:
    virtual ~CCAudioInterruptionListener() = default;
    virtual void sessionInterruptionBegan() = 0;
    virtual void sessionInterruptionEnded() = 0;
};

// The process's audio session: the category, whether it is active, whether another program
// plays audio, the output route, and interruptions. A desktop has no telephone or alarm to take
// the device away, so interruptions and other programs' audio are reported to the session from
// outside (by the platform glue or a test). The session passes an interruption on to every
// player and to its delegate (the audio manager, which gives up the sound context at the
// beginning and takes it back at the end): the players hear the beginning first, and the end
// after the delegate. Neither the delegate nor the listeners are owned. Main thread only.
class CCAudioSession {
public:
    static CCAudioSession* sharedSession();

    // Both always succeed, except for activation failures armed with failNextActivations.
    bool setCategory(CCAudioSessionCategory category);
    CCAudioSessionCategory category() const { return m_category; }
    bool setActive(bool active);
    bool isActive() const { return m_active; }

    bool isOtherAudioPlaying() const { return m_otherAudioPlaying; }
    void setOtherAudioPlaying(bool playing) { m_otherAudioPlaying = playing; }

    // The name of the output the sound goes to: the default sound device's name, empty when
    // there is no device.
    std::string currentRoute() const;

    void setDelegate(CCAudioSessionDelegate* delegate) { m_delegate = delegate; }
    CCAudioSessionDelegate* delegate() const { return m_delegate; }
    void addInterruptionListener(CCAudioInterruptionListener* listener);
    void removeInterruptionListener(CCAudioInterruptionListener* listener);

    // An interruption begins or ends; a second begin before the end is ignored.
    void beginInterruption();
    void endInterruption();
    bool isInterrupted() const { return m_interrupted; }

    // The next `count` activations fail, as when another program still holds the device.
    void failNextActivations(int count) { m_failingActivations = count; }

private:
    CCAudioSession() = default;
    void tellListeners(void (CCAudioInterruptionListener::*event)());

    CCAudioSessionCategory m_category = CCAudioSessionCategory::SoloAmbient;
    bool m_active = false;
    bool m_otherAudioPlaying = false;
    bool m_interrupted = false;
    int m_failingActivations = 0;
    CCAudioSessionDelegate* m_delegate = nullptr;
    std::vector<CCAudioInterruptionListener*> m_listeners;
};
