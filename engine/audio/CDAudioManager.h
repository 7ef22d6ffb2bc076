#pragma once
#include <string>

#include "engine/CCActionInstant.h"
#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/audio/CDLongAudioSource.h"
#include "engine/core/CCObject.h"
#include "engine/platform/CCAudioSession.h"

class CCArray;
class CDSoundEngine;

// Posted when the shared manager has been made.
constexpr const char* kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";
// The application's life-cycle notifications that automatic resign handling observes.
constexpr const char* kCDN_ApplicationWillResignActive = "kCDN_ApplicationWillResignActive";
constexpr const char* kCDN_ApplicationDidBecomeActive = "kCDN_ApplicationDidBecomeActive";
constexpr const char* kCDN_ApplicationWillTerminate = "kCDN_ApplicationWillTerminate";

// How the audio session is used: which sounds may play and whether they silence other
// programs' sound.
enum tAudioManagerMode : int32_t {
    kAMM_FxOnly = 0,                     // effects only (ambient)
    kAMM_FxPlusMusic = 1,                // effects and music (solo ambient)
    kAMM_FxPlusMusicIfNoOtherAudio = 2,  // music only while no other program plays sound
    kAMM_MediaPlayback = 3,
    kAMM_PlayAndRecord = 4,
};

// What happens to the long sounds when the application is sent away.
enum tAudioManagerResignBehavior : int32_t {
    kAMRBDoNothing = 0,
    kAMRBStopPlay = 1,  // stop, and on return resume what was playing
    kAMRBStop = 2,      // stop everything
};

// The one owner of the sound engine and of two long-sound channels (0: background music,
// 1: a second long sound). It chooses the audio session's category from a mode, keeps the
// mute and enabled switches alike across the engine and the channels, plays background music
// on channel 0, and gives up and retakes the OpenAL context around interruptions of the
// session. The manager owns the engine and the channels.
class CDAudioManager : public CCObject,
                       public CDAudioInterruptProtocol,
                       public CDLongAudioSourceDelegate,
                       private CCAudioSessionDelegate {
public:
    enum ManagerState : int32_t {
        kStateUninitialised = 0,
        kStateInitialising = 1,
        kStateInitialised = 2
    };
    enum Channel : int32_t { kBackgroundMusicChannel = 0, kSecondChannel = 1, kChannelCount = 2 };
    // Further activations tried when the session will not activate after an interruption, and
    // the wait before each.
    static constexpr int kActivationRetries = 10;
    static constexpr int kActivationRetryWaitMs = 500;

    // Makes the manager on first use (in the configured mode, 2 when none was configured) and
    // posts kCDN_AudioManagerInitialised.
    static CDAudioManager* sharedManager();
    // The mode of the manager the first sharedManager makes.
    static void configure(int mode);
    // Only before anything started: configures the mode and makes the manager on the next
    // frame, on the main thread.
    static void initAsynchronously(int mode);
    static ManagerState sharedManagerState();
    // Destroys the shared manager (with its engine and channels); the next sharedManager makes
    // a new one.
    static void end();

    explicit CDAudioManager(int mode);
    ~CDAudioManager() override;

    // Sets the category the mode asks for; mode 2 looks at whether another program plays now.
    void setMode(int mode);
    bool audioSessionSetCategory(CCAudioSessionCategory category);
    bool audioSessionSetActive(bool active);
    bool isOtherAudioPlaying() const;
    bool isDeviceMuted() const;

    CDLongAudioSource* audioSourceForChannel(int channel) const;
    void audioSourceLoad(const std::string& filePath, int channel);

    bool mute() const override { return m_mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;

    void preloadBackgroundMusic(const std::string& filePath);
    // Loads the file into channel 0 and plays it (looping for ever or once) when music may
    // play and the manager is not muted.
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void rewindBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // The listener's selector is called when the background music finishes; not retained.
    void setBackgroundMusicCompletionListener(CCObject* listener, SEL_CallFunc selector);
    void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) override;

    void setResignBehavior(int behavior, bool autoHandle);
    // Called directly or as observers of the application's notifications (the notification
    // object is not used).
    void applicationWillResignActive(CCObject* notification = nullptr);
    void applicationDidBecomeActive(CCObject* notification = nullptr);
    void applicationWillTerminate(CCObject* notification = nullptr);

    void audioSessionInterrupted();
    void audioSessionResumed();
    // A play failed with no current context: when interrupted, resume the session now.
    void badAlContextHandler(CCObject* notification);

    CDSoundEngine* soundEngine() const { return m_soundEngine; }
    bool willPlayBackgroundMusic() const { return m_willPlayBackgroundMusic; }
    CDLongAudioSource* backgroundMusic() const { return m_backgroundMusic; }
    int mode() const { return m_mode; }
    CCAudioSessionCategory audioSessionCategory() const { return m_audioSessionCategory; }

private:
    void beginInterruption() override { audioSessionInterrupted(); }
    void endInterruption() override { audioSessionResumed(); }

    CDSoundEngine* m_soundEngine = nullptr;
    CDLongAudioSource* m_backgroundMusic = nullptr;  // channel 0 of m_audioSourceChannels
    CCArray* m_audioSourceChannels = nullptr;
    CCAudioSessionCategory m_audioSessionCategory = CCAudioSessionCategory::SoloAmbient;
    int m_mode = kAMM_FxPlusMusicIfNoOtherAudio;
    SEL_CallFunc m_backgroundMusicCompletionSelector = nullptr;
    CCObject* m_backgroundMusicCompletionListener = nullptr;  // not retained
    bool m_willPlayBackgroundMusic = false;
    bool m_mute = false;
    bool m_resigned = false;
    bool m_interrupted = false;
    bool m_audioSessionActive = false;
    bool m_enabled = true;
    bool m_isObservingAppEvents = false;
    int m_resignBehavior = kAMRBDoNothing;
};
