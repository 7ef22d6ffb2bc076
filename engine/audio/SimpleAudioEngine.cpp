/*
 * Plays music and effects through two layers. The facade in namespace Audio holds no state of its
 * own and fetches the worker anew on each call, so the first call after end builds the machinery
 * again. The worker sends music calls to the audio manager; for effects it first has the buffer
 * manager turn a path into a sound slot, then hands that slot to the sound engine. The worker's
 * collaborators are file-wide pointers set by its constructor, so its methods may run only between
 * sharedEngine and end.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <mutex>

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDBufferManager.h"
#include "engine/audio/CDSoundEngine.h"

namespace {
// The effects' source group.
constexpr int kEffectsGroup = 0;

std::mutex s_engineLock;  // the class-wide lock of the shared instance's creation
SimpleAudioEngine* s_sharedEngine = nullptr;
// This and the sound engine are borrowed: CDAudioManager::end disposes of the manager. Only the
// buffer manager below is created here and released by end.
CDAudioManager* s_audioManager = nullptr;
CDSoundEngine* s_soundEngine = nullptr;
CDBufferManager* s_bufferManager = nullptr;

Audio::SimpleAudioEngine* s_front = nullptr;
}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    // The mutex is not recursive and the constructor runs while it is held, so nothing the
    // constructor calls may come back to sharedEngine.
    std::lock_guard<std::mutex> lock(s_engineLock);
    if (!s_sharedEngine) s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

void SimpleAudioEngine::end() {
    s_audioManager = nullptr;
    CDAudioManager::end();
    // Must come before the instance is released: the destructor only clears s_bufferManager
    // without releasing it, which would lose the last pointer to the object.
    if (s_bufferManager) s_bufferManager->release();
    s_bufferManager = nullptr;
    std::lock_guard<std::mutex> lock(s_engineLock);
    if (s_sharedEngine) s_sharedEngine->release();
    s_sharedEngine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() {
    s_audioManager = CDAudioManager::sharedManager();
    s_audioManager->setMode(kAMM_FxPlusMusicIfNoOtherAudio);
    s_soundEngine = s_audioManager->soundEngine();
    s_bufferManager = new CDBufferManager(s_soundEngine);
}

// Clears the borrowed pointers and releases nothing; the teardown itself is done by end.
SimpleAudioEngine::~SimpleAudioEngine() {
    s_audioManager = nullptr;
    s_soundEngine = nullptr;
    s_bufferManager = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) {
    s_audioManager->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) {
    s_audioManager->playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    s_audioManager->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() {
    s_audioManager->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    s_audioManager->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    s_audioManager->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    s_audioManager->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return s_audioManager->isBackgroundMusicPlaying();
}

bool SimpleAudioEngine::willPlayBackgroundMusic() const {
    return s_audioManager->willPlayBackgroundMusic();
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop) {
    // Neutral settings: pitch 1 keeps the recorded speed, pan 0 is the centre, and gain 1 leaves
    // the level as it is.
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                                     float gain) {
    const int soundId = s_bufferManager->bufferForFile(filePath, true);
    // A file without a sound has no slot to play, so the caller gets the same id as for a muted
    // sound and needs no separate error case.
    if (soundId == -1) return kCDSoundMuted;
    return s_soundEngine->playSound(soundId, kEffectsGroup, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(ALuint soundId) {
    s_soundEngine->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(ALuint soundId) {
    s_soundEngine->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(ALuint soundId) {
    s_soundEngine->resumeSound(soundId);
}

void SimpleAudioEngine::pauseAllEffects() {
    s_soundEngine->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects() {
    s_soundEngine->resumeAllSounds();
}

void SimpleAudioEngine::stopAllEffects() {
    s_soundEngine->stopAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath) {
    // The slot number is not needed here: a later playEffect with the same path asks the buffer
    // manager again and finds the sound already loaded.
    s_bufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath) {
    s_bufferManager->releaseBufferForFile(filePath);
}

void SimpleAudioEngine::setMute(bool mute) {
    // Compares with this object's own flag, not the manager's state, so a repeated value is not
    // passed on. setEnabled works the same way.
    if (mute == m_mute) return;
    m_mute = mute;
    s_audioManager->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    s_audioManager->setEnabled(enabled);
}

float SimpleAudioEngine::backgroundMusicVolume() const {
    return s_audioManager->backgroundMusic()->volume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    s_audioManager->backgroundMusic()->setVolume(volume);
}

float SimpleAudioEngine::effectsVolume() const {
    return s_soundEngine->masterGain();
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    // Sets one gain for the whole sound engine, separate from the gain given to a single
    // playEffect call.
    s_soundEngine->setMasterGain(volume);
}

CDSoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
    const int soundId = s_bufferManager->bufferForFile(filePath, true);
    // Stops before a source is requested, so a file that gives no sound does not take one from the
    // group.
    if (soundId == -1) return nullptr;
    return s_soundEngine->soundSourceForSound(soundId, kEffectsGroup);
}

namespace Audio {

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    if (!s_front) s_front = new SimpleAudioEngine();
    return s_front;
}

// The leading :: in the last call matters: inside this namespace the plain name means the facade,
// and end would call itself without stopping.
void SimpleAudioEngine::end() {
    delete s_front;
    s_front = nullptr;
    ::SimpleAudioEngine::end();
}

// The path becomes a std::string for the worker, so it must not be null; the same holds for
// playEffect.
void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
    ::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(path, loop);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    ::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop) {
    return ::SimpleAudioEngine::sharedEngine()->playEffect(path, loop);
}

void SimpleAudioEngine::stopAllEffects() {
    ::SimpleAudioEngine::sharedEngine()->stopAllEffects();
}

long SimpleAudioEngine::getClassTypeInfo() {
    // Hashed once, on the first call, then kept for all later ones.
    static const long id = typeNameHash("N5Audio17SimpleAudioEngineE");
    return id;
}

}  // namespace Audio
