/*
 * Wraps one OpenAL source: setters and transport calls act on the source id directly, and
 * storeError then reads OpenAL's error into the last-error field. Getters ask OpenAL for the
 * current value, except that the gain comes from a saved field while muted. Attaching a buffer,
 * its duration and the final unlocking go through the engine.
 */
#include "engine/audio/CDSoundSource.h"

#include <AL/alc.h>

#include "engine/CCNotificationCenter.h"
#include "engine/audio/CDSoundEngine.h"

CDSoundSource::CDSoundSource(ALuint sourceId, int sourceIndex, CDSoundEngine* engine)
    : m_sourceId(sourceId), m_sourceIndex(sourceIndex), m_engine(engine) {
    // Drops an error left by earlier OpenAL calls, so that the first setter does not store it as
    // its own.
    alGetError();
}

CDSoundSource::~CDSoundSource() {
    m_engine->_soundSourcePreRelease(this);
}

bool CDSoundSource::storeError() {
    m_lastError = alGetError();
    return m_lastError == AL_NO_ERROR;
}

void CDSoundSource::setPitch(float pitch) {
    alSourcef(m_sourceId, AL_PITCH, pitch);
    storeError();
}

float CDSoundSource::pitch() const {
    float pitch = 0.0f;
    alGetSourcef(m_sourceId, AL_PITCH, &pitch);
    return pitch;
}

void CDSoundSource::setPan(float pan) {
    alSource3f(m_sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    storeError();
}

float CDSoundSource::pan() const {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(m_sourceId, AL_POSITION, &x, &y, &z);
    return x;
}

void CDSoundSource::setGain(float gain) {
    if (m_mute) {
        m_preMuteGain = gain;
        return;
    }
    alSourcef(m_sourceId, AL_GAIN, gain);
    storeError();
}

float CDSoundSource::gain() const {
    if (m_mute) return m_preMuteGain;
    float gain = 0.0f;
    alGetSourcef(m_sourceId, AL_GAIN, &gain);
    return gain;
}

void CDSoundSource::setLooping(bool looping) {
    alSourcei(m_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    storeError();
}

bool CDSoundSource::looping() const {
    ALint looping = AL_FALSE;
    alGetSourcei(m_sourceId, AL_LOOPING, &looping);
    return looping == AL_TRUE;
}

bool CDSoundSource::isPlaying() const {
    ALint state = AL_INITIAL;
    alGetSourcei(m_sourceId, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool CDSoundSource::play() {
    if (!m_enabled) return false;
    // OpenAL holds an error until it is read, so an old one is cleared here; otherwise a
    // successful play would report it as a failure.
    alGetError();
    alSourcePlay(m_sourceId);
    if (storeError()) return true;
    if (!alcGetCurrentContext())
        CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_BadAlContext);
    return false;
}

bool CDSoundSource::pause() {
    alGetError();
    alSourcePause(m_sourceId);
    return storeError();
}

bool CDSoundSource::stop() {
    alGetError();
    alSourceStop(m_sourceId);
    return storeError();
}

bool CDSoundSource::rewind() {
    alGetError();
    alSourceRewind(m_sourceId);
    return storeError();
}

bool CDSoundSource::setSoundId(int soundId) {
    if (isPlaying()) stop();
    if (!m_engine->_soundSourceAttachToBuffer(this, soundId)) return false;
    // Changes only after the buffer is attached, so on failure durationInSeconds still answers for
    // the old sound, though a playing source has been stopped by then.
    m_soundId = soundId;
    return true;
}

float CDSoundSource::durationInSeconds() const {
    return m_engine->bufferDurationInSeconds(m_soundId);
}

// Both gain methods use the saved value while m_mute is set, so the gain is read before the flag
// goes up, and the flag is cleared before setGain. Muting at 0.8, setting 0.5 and unmuting leaves
// the source at 0.5.
void CDSoundSource::setMute(bool mute) {
    if (mute == m_mute) return;
    if (mute) {
        m_preMuteGain = gain();
        alSourcef(m_sourceId, AL_GAIN, 0.0f);
        m_mute = true;
    } else {
        m_mute = false;
        setGain(m_preMuteGain);
    }
    storeError();
}

void CDSoundSource::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) stop();
}
