/*
 * Plays one long sound through a platform player, keeping volume, loop count, mute and pause marks
 * itself so that they survive a change of file. load replaces or rewinds the player, and the
 * transport methods then act on it, doing nothing to the player when there is none. Player
 * callbacks are passed on to the delegate.
 */
#include "engine/audio/CDLongAudioSource.h"

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDUtilities.h"

CDLongAudioSource::~CDLongAudioSource() = default;

void CDLongAudioSource::load(const std::string& filePath) {
    // Compares the path as given, before it is resolved. A file that yielded no player also counts
    // as loaded, so asking for it again ends up here too.
    if (m_state == kStateLoaded && filePath == m_audioSourceFilePath) {
        pause();
        rewind();
    } else {
        m_audioSourcePlayer.reset();
        m_audioSourceFilePath = filePath;
        const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
        m_audioSourcePlayer = CCAudioPlayer::createWithContentsOfFile(path);
        if (m_audioSourcePlayer) {
            m_audioSourcePlayer->prepareToPlay();
            m_audioSourcePlayer->setDelegate(this);
            if (m_delegate) m_delegate->cdAudioSourceFileDidChange(this);
        }
    }
    if (m_audioSourcePlayer) {
        // A new player knows nothing of earlier settings, so the stored ones are applied on each
        // load.
        m_audioSourcePlayer->setVolume(m_mute ? 0.0f : m_volume);
        m_audioSourcePlayer->setNumberOfLoops(m_numberOfLoops);
    }
    m_state = kStateLoaded;
}

void CDLongAudioSource::play() {
    if (!m_enabled) return;
    // Starting afresh overrides a stop made by the system, so returning to the application will
    // not resume it again.
    m_systemPaused = false;
    m_paused = false;
    if (m_audioSourcePlayer) m_audioSourcePlayer->play();
}

void CDLongAudioSource::stop() {
    m_paused = false;
    if (m_audioSourcePlayer) m_audioSourcePlayer->stop();
}

void CDLongAudioSource::pause() {
    m_paused = true;
    if (m_audioSourcePlayer) m_audioSourcePlayer->pause();
}

void CDLongAudioSource::rewind() {
    m_paused = false;
    if (m_audioSourcePlayer) m_audioSourcePlayer->setCurrentTime(0.0);
}

// Leaves the system-pause mark alone; the manager clears it after calling this.
void CDLongAudioSource::resume() {
    m_paused = false;
    if (m_audioSourcePlayer) m_audioSourcePlayer->play();
}

bool CDLongAudioSource::isPlaying() const {
    if (m_state == kStateInitial) return false;
    return m_audioSourcePlayer && m_audioSourcePlayer->isPlaying();
}

void CDLongAudioSource::setVolume(float volume) {
    m_volume = volume;
    // While muted the value is only stored: at 0.5, muted, then set to 0.8, the player stays at 0
    // and gets 0.8 on unmuting.
    if (m_state == kStateLoaded && !m_mute && m_audioSourcePlayer)
        m_audioSourcePlayer->setVolume(volume);
}

void CDLongAudioSource::setNumberOfLoops(int loops) {
    if (m_audioSourcePlayer) m_audioSourcePlayer->setNumberOfLoops(loops);
    m_numberOfLoops = loops;
}

void CDLongAudioSource::setMute(bool mute) {
    if (mute == m_mute) return;
    m_mute = mute;
    if (m_audioSourcePlayer) m_audioSourcePlayer->setVolume(mute ? 0.0f : m_volume);
}

void CDLongAudioSource::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (!enabled) {
        pause();
        // Also clears the paused mark that pause has just set, so a disabled sound does not count
        // as paused.
        rewind();
    }
}

// The success flag is ignored: the delegate is told of an unsuccessful finish as well.
void CDLongAudioSource::audioPlayerDidFinishPlaying(CCAudioPlayer*, bool) {
    if (m_delegate) m_delegate->cdAudioSourceDidFinishPlaying(this);
}

void CDLongAudioSource::audioPlayerBeginInterruption(CCAudioPlayer*) {}

// The state is checked before sharedManager is called, since that call would create a manager if
// none existed.
void CDLongAudioSource::audioPlayerEndInterruption(CCAudioPlayer*) {
    // The background-music channel stays paused while the mode lets no music play.
    if (m_backgroundMusic &&
        CDAudioManager::sharedManagerState() == CDAudioManager::kStateInitialised &&
        !CDAudioManager::sharedManager()->willPlayBackgroundMusic())
        return;
    if (m_audioSourcePlayer) m_audioSourcePlayer->play();
}
