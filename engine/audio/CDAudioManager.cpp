/*
 * Creates and runs the shared audio manager, which steers the audio session, the sound engine and
 * the long-sound channels. The static functions guard creation, mode and state with one lock. A
 * mode determines the session category and whether music may play, and the play and resume calls
 * consult that answer. Leaving the application and session interruptions are handled as separate
 * pairs of events, each pair with its own flag, so a return without a matching departure does
 * nothing.
 */
#include "engine/audio/CDAudioManager.h"

#include <AL/alc.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/CCDirector.h"
#include "engine/CCNotificationCenter.h"
#include "engine/CCScheduler.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/core/CCArray.h"

namespace {
// Recursive because sharedManager and initAsynchronously call configure while holding it, and
// because observers of the creation notice run under it and may call sharedManager themselves.
std::recursive_mutex s_managerLock;  // the class-wide lock of the shared manager's creation
CDAudioManager* s_sharedManager = nullptr;
CDAudioManager::ManagerState s_state = CDAudioManager::kStateUninitialised;
// Outlives the manager: end leaves this and s_configured alone, so the next manager is made in the
// same mode.
int s_configuredMode = kAMM_FxPlusMusicIfNoOtherAudio;
bool s_configured = false;

// Makes the shared manager when its frame comes, then goes.
class CDAsynchInitialiser : public CCObject {
public:
    void update(float) override {
        // If someone asked for the manager before this frame, this merely finds the existing one.
        CDAudioManager::sharedManager();
        CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    }
};
}  // namespace

CDAudioManager* CDAudioManager::sharedManager() {
    std::lock_guard<std::recursive_mutex> lock(s_managerLock);
    if (!s_sharedManager) {
        if (!s_configured) configure(kAMM_FxPlusMusicIfNoOtherAudio);
        // The pointer and the state are both set before the notification goes out, so an observer
        // that asks for the manager gets this one instead of starting a second creation.
        s_sharedManager = new CDAudioManager(s_configuredMode);
        s_state = kStateInitialised;
        CCNotificationCenter::sharedNotificationCenter()->postNotification(
            kCDN_AudioManagerInitialised);
    }
    return s_sharedManager;
}

void CDAudioManager::configure(int mode) {
    std::lock_guard<std::recursive_mutex> lock(s_managerLock);
    s_configuredMode = mode;
    s_configured = true;
}

void CDAudioManager::initAsynchronously(int mode) {
    std::lock_guard<std::recursive_mutex> lock(s_managerLock);
    // Acts only from the uninitialised state, so a repeated call, or one made after the manager
    // exists, leaves the configured mode as it was.
    if (s_state != kStateUninitialised) return;
    s_state = kStateInitialising;
    configure(mode);
    auto* initialiser = new CDAsynchInitialiser();
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(initialiser, 0, false);
    // Gives up the creating reference; the scheduler's keeps the initialiser until it unschedules
    // itself.
    initialiser->release();
}

CDAudioManager::ManagerState CDAudioManager::sharedManagerState() {
    std::lock_guard<std::recursive_mutex> lock(s_managerLock);
    return s_state;
}

void CDAudioManager::end() {
    std::lock_guard<std::recursive_mutex> lock(s_managerLock);
    if (s_sharedManager) s_sharedManager->release();
    s_sharedManager = nullptr;
    // Back to the starting state, so that initAsynchronously works again.
    s_state = kStateUninitialised;
}

CDAudioManager::CDAudioManager(int mode) {
    CCAudioSession::sharedSession()->setDelegate(this);
    m_mode = mode;
    // Decides the category and whether music may play before the engine is made.
    setMode(mode);
    m_soundEngine = new CDSoundEngine();

    m_audioSourceChannels = CCArray::createWithCapacity(kChannelCount);
    // Keeps the array beyond the autorelease of its creation; the destructor gives this reference
    // back.
    m_audioSourceChannels->retain();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        auto* source = new CDLongAudioSource();
        source->setBackgroundMusic(channel == kBackgroundMusicChannel);
        m_audioSourceChannels->addObject(source);
        // Leaves the array as the owner of the channel.
        source->release();
    }
    // A borrowed pointer into the array, valid as long as the array holds the channel. Only this
    // channel reports to the manager, so the completion listener hears nothing from the second
    // one.
    m_backgroundMusic = audioSourceForChannel(kBackgroundMusicChannel);
    m_backgroundMusic->setDelegate(this);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CDAudioManager::badAlContextHandler), kCDN_BadAlContext, nullptr);
}

CDAudioManager::~CDAudioManager() {
    stopBackgroundMusic();
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kCDN_BadAlContext);
    // These three are registered only by automatic resign handling, unlike the bad-context
    // observer, which the constructor adds.
    if (m_isObservingAppEvents) {
        center->removeObserver(this, kCDN_ApplicationWillResignActive);
        center->removeObserver(this, kCDN_ApplicationDidBecomeActive);
        center->removeObserver(this, kCDN_ApplicationWillTerminate);
    }
    audioSessionSetActive(false);
    // Another object may have become the session's delegate meanwhile; that one is left in place.
    if (CCAudioSession::sharedSession()->delegate() == this)
        CCAudioSession::sharedSession()->setDelegate(nullptr);
    // The channels' players play through the engine's context: they go first.
    m_backgroundMusic->setDelegate(nullptr);
    m_audioSourceChannels->release();
    m_soundEngine->release();
}

// Works out the category and the music permission together, then hands the category to the
// session. Changing the permission does not stop music already playing; it only affects later play
// and resume calls.
void CDAudioManager::setMode(int mode) {
    m_mode = mode;
    switch (mode) {
        case kAMM_FxOnly:
            m_audioSessionCategory = CCAudioSessionCategory::Ambient;
            m_willPlayBackgroundMusic = false;
            break;
        case kAMM_FxPlusMusic:
            m_audioSessionCategory = CCAudioSessionCategory::SoloAmbient;
            m_willPlayBackgroundMusic = true;
            break;
        case kAMM_MediaPlayback:
            m_audioSessionCategory = CCAudioSessionCategory::Playback;
            m_willPlayBackgroundMusic = true;
            break;
        case kAMM_PlayAndRecord:
            m_audioSessionCategory = CCAudioSessionCategory::PlayAndRecord;
            m_willPlayBackgroundMusic = true;
            break;
        // Takes mode 2 and also any value outside the enum. The answer is a snapshot: if another
        // program plays now, music stays barred until setMode runs again, as it does on return to
        // the application.
        default:
            if (isOtherAudioPlaying()) {
                m_audioSessionCategory = CCAudioSessionCategory::Ambient;
                m_willPlayBackgroundMusic = false;
            } else {
                m_audioSessionCategory = CCAudioSessionCategory::SoloAmbient;
                m_willPlayBackgroundMusic = true;
            }
            break;
    }
    // The session's answer is not checked, so m_audioSessionCategory holds the category asked for
    // even if the session refused it.
    audioSessionSetCategory(m_audioSessionCategory);
}

bool CDAudioManager::audioSessionSetCategory(CCAudioSessionCategory category) {
    return CCAudioSession::sharedSession()->setCategory(category);
}

bool CDAudioManager::audioSessionSetActive(bool active) {
    if (!CCAudioSession::sharedSession()->setActive(active)) return false;
    // Changed only once the session has accepted, so a refused request keeps the previous value.
    m_audioSessionActive = active;
    return true;
}

bool CDAudioManager::isOtherAudioPlaying() const {
    return CCAudioSession::sharedSession()->isOtherAudioPlaying();
}

bool CDAudioManager::isDeviceMuted() const {
    return CCAudioSession::sharedSession()->currentRoute().empty();
}

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) const {
    // Channels 0 and 1 are valid; others give null, which audioSourceLoad then ignores.
    if (channel < 0 || channel >= kChannelCount) return nullptr;
    return static_cast<CDLongAudioSource*>(m_audioSourceChannels->objectAtIndex(channel));
}

void CDAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
    if (CDLongAudioSource* source = audioSourceForChannel(channel)) source->load(filePath);
}

void CDAudioManager::setMute(bool mute) {
    // An unchanged value is not passed on, so a channel muted on its own stays that way until the
    // manager's value changes.
    if (mute == m_mute) return;
    m_mute = mute;
    m_soundEngine->setMute(mute);
    for (int channel = 0; channel < kChannelCount; ++channel)
        audioSourceForChannel(channel)->setMute(mute);
}

void CDAudioManager::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // Disabling pauses and rewinds the channels; enabling again does not restart them.
    m_soundEngine->setEnabled(enabled);
    for (int channel = 0; channel < kChannelCount; ++channel)
        audioSourceForChannel(channel)->setEnabled(enabled);
}

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath) {
    m_backgroundMusic->load(filePath);
}

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
    // Loading the file that is already loaded just pauses and rewinds it, so playback starts from
    // the beginning either way.
    m_backgroundMusic->load(filePath);
    // -1 repeats without end, 0 plays once. Set after the load, which applies the channel's
    // earlier count.
    m_backgroundMusic->setNumberOfLoops(loop ? -1 : 0);
    // When muted the file is loaded but not started, and a later unmute only restores the volume;
    // it takes another play call to hear it.
    if (m_willPlayBackgroundMusic && !m_mute) m_backgroundMusic->play();
}

void CDAudioManager::stopBackgroundMusic() {
    m_backgroundMusic->stop();
}

void CDAudioManager::pauseBackgroundMusic() {
    m_backgroundMusic->pause();
}

void CDAudioManager::rewindBackgroundMusic() {
    m_backgroundMusic->rewind();
}

void CDAudioManager::resumeBackgroundMusic() {
    // Needs a real pause: stopping or rewinding clears the channel's paused mark, so after either
    // of them this does nothing.
    if (!m_willPlayBackgroundMusic || m_mute || !m_backgroundMusic->paused()) return;
    m_backgroundMusic->resume();
}

bool CDAudioManager::isBackgroundMusicPlaying() const {
    return m_backgroundMusic->isPlaying();
}

void CDAudioManager::setBackgroundMusicCompletionListener(CCObject* listener,
                                                          SEL_CallFunc selector) {
    // Clear the listener before it is destroyed, since the pointer is kept without a reference.
    // Both listener and selector must be set for a call to be made.
    m_backgroundMusicCompletionListener = listener;
    m_backgroundMusicCompletionSelector = selector;
}

void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource*) {
    if (m_backgroundMusicCompletionSelector && m_backgroundMusicCompletionListener)
        (m_backgroundMusicCompletionListener->*m_backgroundMusicCompletionSelector)();
}

void CDAudioManager::setResignBehavior(int behavior, bool autoHandle) {
    // The flag keeps a repeated call from registering twice. Passing false later does not
    // unregister; it only changes the behaviour, and the observers stay until the manager is
    // destroyed.
    if (autoHandle && !m_isObservingAppEvents) {
        CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
        center->addObserver(this, callfuncO_selector(CDAudioManager::applicationWillResignActive),
                            kCDN_ApplicationWillResignActive, nullptr);
        center->addObserver(this, callfuncO_selector(CDAudioManager::applicationDidBecomeActive),
                            kCDN_ApplicationDidBecomeActive, nullptr);
        center->addObserver(this, callfuncO_selector(CDAudioManager::applicationWillTerminate),
                            kCDN_ApplicationWillTerminate, nullptr);
        m_isObservingAppEvents = true;
    }
    m_resignBehavior = behavior;
}

void CDAudioManager::applicationWillResignActive(CCObject*) {
    m_resigned = true;
    // Goes straight to the session, leaving m_mode and m_audioSessionCategory untouched, so the
    // mode can be applied again on return.
    audioSessionSetCategory(CCAudioSessionCategory::Ambient);
    if (m_resignBehavior == kAMRBStop) {
        for (int channel = 0; channel < kChannelCount; ++channel)
            audioSourceForChannel(channel)->stop();
    } else if (m_resignBehavior == kAMRBStopPlay) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            CDLongAudioSource* source = audioSourceForChannel(channel);
            // Playing state and position are read before the stop below. A channel that was silent
            // has its mark cleared, so an older one cannot start it on return.
            if (source->isPlaying()) {
                source->setSystemPaused(true);
                source->setSystemPauseLocation(source->audioSourcePlayer()->currentTime());
            } else {
                source->setSystemPaused(false);
            }
            source->stop();
        }
    }
}

void CDAudioManager::applicationDidBecomeActive(CCObject*) {
    if (!m_resigned) return;
    m_resigned = false;
    // Runs before the music check below, because in mode 2 another program may have begun to play
    // meanwhile and the permission can change. That permission governs the resumption of both
    // channels.
    setMode(m_mode);
    if (m_resignBehavior != kAMRBStopPlay || !m_willPlayBackgroundMusic) return;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        CDLongAudioSource* source = audioSourceForChannel(channel);
        if (!source->systemPaused()) continue;
        source->resume();
        // Cleared here because the channel's resume, unlike its play, leaves the mark standing.
        source->setSystemPaused(false);
    }
}

void CDAudioManager::applicationWillTerminate(CCObject*) {
    stopBackgroundMusic();
}

// Reached through beginInterruption or called directly; the flag makes a repeated call harmless to
// the state already saved.
void CDAudioManager::audioSessionInterrupted() {
    if (m_interrupted) return;
    m_interrupted = true;
    audioSessionSetActive(false);
    if (alcGetCurrentContext()) {
        // Detaches the context without destroying it; the engine still holds it for
        // audioSessionResumed.
        alcMakeContextCurrent(nullptr);
        alGetError();
    }
}

void CDAudioManager::audioSessionResumed() {
    if (!m_interrupted) return;
    // Cleared first, so a later end-of-interruption call, after badAlContextHandler has already
    // resumed, does nothing.
    m_interrupted = false;
    bool active = audioSessionSetActive(true);
    // One attempt at once, then up to 10 more with 500 ms before each, so the calling thread can
    // be held for about 5 seconds.
    for (int retry = 0; !active && retry < kActivationRetries; ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kActivationRetryWaitMs));
        active = audioSessionSetActive(true);
    }
    // Done even if every activation failed. A context that is already current is left alone.
    if (!alcGetCurrentContext() && m_soundEngine->openALContext()) {
        alcMakeContextCurrent(m_soundEngine->openALContext());
        // Discards an error left pending in the context, so later checks do not mistake it for
        // their own.
        alGetError();
    }
}

void CDAudioManager::badAlContextHandler(CCObject*) {
    // Both conditions matter: without an interruption there is nothing to resume, and with a
    // current context the failure has another cause.
    if (m_interrupted && !alcGetCurrentContext()) audioSessionResumed();
}
