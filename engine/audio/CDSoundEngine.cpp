/*
 * Plays short sounds by pairing a loaded buffer slot with an OpenAL source picked from a source
 * group. A load decodes a file and uploads it into a slot; playSound() then checks the slot, lets
 * the group choose a source, attaches the buffer and starts it. Sources remember which buffer they
 * were given, so that unloading can detach it first. The slot table is shared with a loader thread
 * and guarded by a recursive mutex, because the locked methods call one another. OpenAL keeps an
 * error until it is read, hence the reads that clear it before a checked call.
 */
#include "engine/audio/CDSoundEngine.h"

#include <AL/efx.h>

#include <algorithm>
#include <cctype>

#include "engine/CCNotificationCenter.h"
#include "engine/audio/CDAsynchBufferLoader.h"
#include "engine/audio/CDSoundSource.h"
#include "engine/audio/CDUtilities.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCInteger.h"
#include "engine/platform/CCAudioFile.h"

namespace {
// The gain written to the first source and read back to learn whether gains can be read.
constexpr float kGainProbe = 0.7f;

// Bit 0 is the lock and the rest is the index: status 7 is source 3 locked, status 6 is source 3
// free.
bool isLocked(int32_t status) {
    return (status & 1) != 0;
}
int sourceIndexOf(int32_t status) {
    return status >> 1;
}

// The extension of the last path component, lower-cased; empty when it has none.
std::string extensionOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/click" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot + 1);
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast to unsigned char.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Anything but one channel counts as stereo, and anything but 8 bits as 16, so the decoder must
// deliver only those layouts.
ALenum formatFor(int channels, int bitsPerSample) {
    if (channels == 1) return bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}
}  // namespace

float CDSoundEngine::s_mixerSampleRate = CDSoundEngine::kDefaultMixerRate;
bool CDSoundEngine::s_mixerRateSet = false;

bool loadAudioFileData(const std::string& path, std::vector<uint8_t>& pcm, ALenum& format,
                       ALsizei& frequency) {
    const std::string extension = extensionOf(path);
    CCAudioData data;
    const bool raw = extension.empty() || extension == "wav";
    if (!(raw ? CCAudioFile::readLinearPcm(path, data) : CCAudioFile::convertToPcm16(path, data)))
        return false;
    // The outputs are written only after the read succeeded, which keeps them untouched on
    // failure.
    pcm = std::move(data.bytes);
    format = formatFor(data.channels, data.bitsPerSample);
    frequency = data.sampleRate;
    return true;
}

void CDSoundEngine::setMixerSampleRate(float rate) {
    s_mixerSampleRate = rate;
    s_mixerRateSet = true;
}

// The slot table gets its size first, since initOpenAL() makes one OpenAL buffer per slot. If that
// fails there are no sources and no groups, so loops over them do nothing.
CDSoundEngine::CDSoundEngine() : m_buffers(kInitialBuffers) {
    if (!initOpenAL()) {
        CCLog("engine: no sound device, sound effects stay silent");
        return;
    }
    // One group over all the sources until defineSourceGroups() divides them; the total is known
    // only after initOpenAL().
    setUpSourceGroups(&m_sourceTotal, 1);
    m_functioning = true;
    alGetListenerf(AL_GAIN, &m_preMuteGain);
    probeGain();
}

// The order matters: OpenAL will not delete a buffer that is still attached to a source, so
// sources are stopped, detached and deleted before the buffers. The context goes before its
// device. An engine that never functioned has nothing left to free.
CDSoundEngine::~CDSoundEngine() {
    if (!m_functioning) return;
    stopAllSounds();
    m_sourceGroups.clear();
    for (int i = 0; i < m_sourceTotal; ++i) {
        alSourcei(m_sources[i].sourceId, AL_BUFFER, 0);
        alDeleteSources(1, &m_sources[i].sourceId);
    }
    for (_bufferInfo& buffer : m_buffers) alDeleteBuffers(1, &buffer.bufferId);
    // The context may have been taken away by an interruption: destroy our own, whatever is
    // current now.
    if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

bool CDSoundEngine::initOpenAL() {
    m_device = alcOpenDevice(nullptr);
    if (!m_device) return false;
    // No source feeds an effect slot, so the context keeps no auxiliary sends: each of the
    // mixer's voices is smaller without them (about 0.75 MiB in all). Only a rate recorded by
    // the program is asked for: otherwise the device's own rate.
    std::vector<ALCint> attributes = {ALC_MAX_AUXILIARY_SENDS, 0};
    if (s_mixerRateSet)
        attributes.insert(attributes.end(),
                          {ALC_FREQUENCY, static_cast<ALCint>(s_mixerSampleRate)});
    // The attribute list is made of key and value pairs and must end with a zero.
    attributes.push_back(0);
    m_context = alcCreateContext(m_device, attributes.data());
    if (!m_context) {
        // A device without a context plays nothing: the engine stays silent.
        alcCloseDevice(m_device);
        m_device = nullptr;
        return false;
    }
    // Buffers and sources are made in the current context, so this comes before both.
    alcMakeContextCurrent(m_context);
    generateBuffers(0, m_buffers.size());
    createSources();
    alGetError();
    return true;
}

// Gives each slot in [from, to) its own OpenAL buffer. A slot marked failed here is not lost: the
// next load into it goes through unloadBuffer(), which tries for a new buffer.
void CDSoundEngine::generateBuffers(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        alGetError();
        alGenBuffers(1, &m_buffers[i].bufferId);
        m_buffers[i].bufferState =
            alGetError() == AL_NO_ERROR ? _bufferInfo::kEmpty : _bufferInfo::kFailed;
    }
}

// Asks for sources one at a time until OpenAL refuses, so the usable ones are exactly the indices
// below m_sourceTotal. The loops over all sources depend on there being no gaps.
void CDSoundEngine::createSources() {
    m_sourceTotal = 0;
    for (int i = 0; i < kMaxSources; ++i) {
        alGetError();
        alGenSources(1, &m_sources[i].sourceId);
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(m_sources[i].sourceId, AL_BUFFER, 0);
        m_sources[i].usable = true;
        m_sources[i].attachedBufferId = 0;
        ++m_sourceTotal;
    }
}

void CDSoundEngine::probeGain() {
    if (m_sourceTotal == 0) return;
    const ALuint source = m_sources[0].sourceId;
    // Writing 0 first means that reading the probe value back can only come from the second write.
    // The source keeps that gain, but playSound() sets its own.
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcef(source, AL_GAIN, kGainProbe);
    float read = 0;
    alGetSourcef(source, AL_GAIN, &read);
    m_getGainWorks = read == kGainProbe;
}

// Success does not clear the stored code: it stays the last failure seen, not the result of the
// latest call.
void CDSoundEngine::storeError() {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) m_lastErrorCode = error;
}

// Hands out source indices in one running sequence, so groups never share a source. Sizes {8, 24}
// give sources 0 to 7 to group 0 and 8 to 31 to group 1, whose first status is 16. A negative size
// counts as 0. The sum is not capped at the sources that exist, so users of an index must check
// it. The flags of earlier groups are dropped.
void CDSoundEngine::setUpSourceGroups(const int* sizes, int total) {
    m_sourceGroups.assign(static_cast<size_t>(std::max(total, 0)), _sourceGroup());
    int first = 0;
    for (int g = 0; g < total; ++g) {
        _sourceGroup& group = m_sourceGroups[g];
        group.totalSources = std::max(sizes[g], 0);
        group.sourceStatuses.resize(static_cast<size_t>(group.totalSources));
        for (int k = 0; k < group.totalSources; ++k) group.sourceStatuses[k] = (first + k) * 2;
        first += group.totalSources;
    }
}

// The range check is needed because a group may name an index beyond the source array.
bool CDSoundEngine::sourceIsPlaying(int sourceIndex) const {
    if (sourceIndex < 0 || sourceIndex >= kMaxSources || !m_sources[sourceIndex].usable)
        return false;
    ALint state = AL_INITIAL;
    alGetSourcei(m_sources[sourceIndex].sourceId, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Picks the group's next source in rotation, or -1 when a full circle finds none. Locked sources
// are passed over, and playing ones too if the group is non-interruptible; otherwise a playing
// source may be taken over. With four sources, startIndex 3 and source 3 locked, the search wraps
// to 0, takes it and leaves startIndex at 1.
int CDSoundEngine::sourceIndexForSourceGroup(int sourceGroupId) {
    if (sourceGroupId < 0 || sourceGroupId >= sourceGroupTotal()) return -1;
    _sourceGroup& group = m_sourceGroups[sourceGroupId];
    // A group of no sources has nothing to give (and no status to look at).
    if (group.totalSources == 0) return -1;
    int sourceIndex = -1;
    group.currentIndex = group.startIndex;
    for (;;) {
        const int32_t status = group.sourceStatuses[group.currentIndex];
        if (!isLocked(status)) {
            const int candidate = sourceIndexOf(status);
            if (!(group.nonInterruptible && sourceIsPlaying(candidate))) {
                sourceIndex = candidate;
                group.startIndex = group.currentIndex + 1;
                break;
            }
        }
        if (++group.currentIndex >= group.totalSources) group.currentIndex = 0;
        // Back at the start: every source was looked at, and startIndex has not moved.
        if (group.currentIndex == group.startIndex) break;
    }
    // Taking the last source pushed startIndex one past the end; it must be a valid position for
    // the next search.
    if (group.startIndex >= group.totalSources) group.startIndex = 0;
    return sourceIndex;
}

// Rebuilds the whole status word, so locking twice is the same as locking once.
void CDSoundEngine::lockSource(int sourceIndex, bool lock) {
    for (_sourceGroup& group : m_sourceGroups)
        for (int32_t& status : group.sourceStatuses)
            if (sourceIndexOf(status) == sourceIndex) status = sourceIndex * 2 + (lock ? 1 : 0);
}

// The lock is held from the slot check to the play, so that a loader thread cannot replace the
// buffer in between. The muted cases are settled before a source is picked, so a refused play does
// not use up a turn in the group.
ALuint CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                                bool loop) {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    if (!m_enabled || !m_functioning || !validateBufferId(soundId)) return kCDSoundMuted;
    if (sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal() &&
        m_sourceGroups[sourceGroupId].off)
        return kCDSoundMuted;
    const int sourceIndex = sourceIndexForSourceGroup(sourceGroupId);
    // Groups may name more sources than OpenAL gave: such a source cannot play.
    if (sourceIndex < 0 || sourceIndex >= kMaxSources || !m_sources[sourceIndex].usable)
        return kCDNoSource;

    _sourceInfo& source = m_sources[sourceIndex];
    const ALuint buffer = m_buffers[soundId].bufferId;
    alGetError();
    // OpenAL refuses a new buffer on a playing source.
    if (sourceIsPlaying(sourceIndex)) alSourceStop(source.sourceId);
    alSourcei(source.sourceId, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source.sourceId, AL_PITCH, pitch);
    alSourcei(source.sourceId, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source.sourceId, AL_GAIN, gain);
    // Pan is the sideways position relative to the listener. OpenAL positions mono buffers only,
    // so a stereo sound ignores it.
    alSource3f(source.sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    // Drops errors from the settings above, so that the check below speaks for the play command
    // alone.
    alGetError();
    alSourcePlay(source.sourceId);
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) {
        // unloadBuffer() finds the sources it has to detach by this id.
        source.attachedBufferId = buffer;
        return source.sourceId;
    }
    m_lastErrorCode = error;
    if (!alcGetCurrentContext())
        CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_BadAlContext);
    return kCDNoSource;
}

// Takes the OpenAL name that playSound() returned, not an index. Passing kCDSoundMuted or
// kCDNoSource only leaves an invalid-name error in m_lastErrorCode.
void CDSoundEngine::stopSound(ALuint sourceId) {
    if (!m_functioning) return;
    alSourceStop(sourceId);
    storeError();
}

void CDSoundEngine::pauseSound(ALuint sourceId) {
    if (!m_functioning) return;
    alSourcePause(sourceId);
    storeError();
}

void CDSoundEngine::resumeSound(ALuint sourceId) {
    if (!m_functioning) return;
    ALint state = AL_INITIAL;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    // Playing a source that is not paused would start it from the beginning.
    if (state == AL_PAUSED) alSourcePlay(sourceId);
    storeError();
}

void CDSoundEngine::stopAllSounds() {
    for (int i = 0; i < m_sourceTotal; ++i) stopSound(m_sources[i].sourceId);
}

void CDSoundEngine::pauseAllSounds() {
    for (int i = 0; i < m_sourceTotal; ++i) pauseSound(m_sources[i].sourceId);
}

void CDSoundEngine::resumeAllSounds() {
    for (int i = 0; i < m_sourceTotal; ++i) resumeSound(m_sources[i].sourceId);
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId) {
    if (!m_functioning || sourceGroupId < 0 || sourceGroupId >= sourceGroupTotal()) return;
    // Locked sources are stopped as well, since the index is read without the lock bit.
    for (const int32_t status : m_sourceGroups[sourceGroupId].sourceStatuses) {
        const int index = sourceIndexOf(status);
        if (index < kMaxSources && m_sources[index].usable) stopSound(m_sources[index].sourceId);
    }
}

// Decoding runs without the buffer lock, so a long file does not hold up playSound(); only the
// upload takes it. A path that cannot be resolved returns false and leaves the slot as it was.
bool CDSoundEngine::loadBuffer(int soundId, const std::string& filePath) {
    const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
    if (path.empty()) return false;
    std::vector<uint8_t> pcm;
    ALenum format = 0;
    ALsizei frequency = 0;
    if (!loadAudioFileData(path, pcm, format, frequency)) {
        CCLog("engine: no sound data in %s", path.c_str());
        // Null data marks the slot failed, so a sound loaded there earlier can no longer be
        // started.
        return loadBufferFromData(soundId, nullptr, 0, 0, 0);
    }
    return loadBufferFromData(soundId, pcm.data(), format, static_cast<ALsizei>(pcm.size()),
                              frequency);
}

bool CDSoundEngine::loadBufferFromData(int soundId, const void* soundData, ALenum format,
                                       ALsizei size, ALsizei freq) {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    if (!m_functioning || soundId < 0) return false;
    if (static_cast<size_t>(soundId) >= m_buffers.size()) {
        const size_t old = m_buffers.size();
        const size_t needed = static_cast<size_t>(soundId) + 1 - old;
        // Rounds the growth up to whole steps of 16: with 64 slots, sound 70 needs 7 more and the
        // table grows to 80; sound 80 needs 17 and it grows to 96.
        const size_t grown = old + (needed + kBufferGrowth - 1) / kBufferGrowth * kBufferGrowth;
        try {
            m_buffers.resize(grown);
        } catch (const std::bad_alloc&) {
            return false;
        }
        generateBuffers(old, grown);
    }
    // Taken only after the resize, which may move the slots in memory.
    _bufferInfo& slot = m_buffers[soundId];
    if (!soundData) {
        slot.bufferState = _bufferInfo::kFailed;
        return false;
    }
    // A loaded or failed slot is emptied first, which also stops the sources still using its
    // buffer.
    if (slot.bufferState != _bufferInfo::kEmpty && !unloadBuffer(soundId)) return false;

    alGetError();
    // OpenAL copies the samples, so the caller may free them afterwards.
    alBufferData(slot.bufferId, format, soundData, size, freq);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        m_lastErrorCode = error;
        slot.bufferState = _bufferInfo::kFailed;
        return false;
    }
    slot.format = format;
    slot.sizeInBytes = size;
    slot.frequencyInHertz = freq;
    slot.bufferState = _bufferInfo::kLoaded;
    return true;
}

// Empties a slot and leaves it ready for the next upload. The sources using its buffer are stopped
// and detached first, because OpenAL refuses to delete an attached buffer.
bool CDSoundEngine::unloadBuffer(int soundId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    if (soundId < 0 || static_cast<size_t>(soundId) >= m_buffers.size()) return false;
    _bufferInfo& slot = m_buffers[soundId];
    for (int i = 0; i < m_sourceTotal; ++i) {
        if (m_sources[i].attachedBufferId != slot.bufferId) continue;
        alGetError();
        alSourceStop(m_sources[i].sourceId);
        alSourcei(m_sources[i].sourceId, AL_BUFFER, 0);
        if (alGetError() == AL_NO_ERROR) m_sources[i].attachedBufferId = 0;
    }
    alGetError();
    alDeleteBuffers(1, &slot.bufferId);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        m_lastErrorCode = error;
        slot.bufferState = _bufferInfo::kFailed;
        return false;
    }
    // An empty slot must own a buffer name, since loadBufferFromData() uploads into it without
    // making one.
    alGenBuffers(1, &slot.bufferId);
    error = alGetError();
    if (error != AL_NO_ERROR) {
        m_lastErrorCode = error;
        slot.bufferState = _bufferInfo::kFailed;
        return false;
    }
    slot.bufferState = _bufferInfo::kEmpty;
    return true;
}

// Callers that go on to use the slot must hold the lock themselves, as this one ends on return;
// the mutex is recursive, so they may call in while holding it.
bool CDSoundEngine::validateBufferId(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    return soundId >= 0 && static_cast<size_t>(soundId) < m_buffers.size() &&
           m_buffers[soundId].bufferState == _bufferInfo::kLoaded;
}

int CDSoundEngine::bufferState(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    // -1 lies outside the slot states, so it can only mean a slot beyond the table.
    if (soundId < 0 || static_cast<size_t>(soundId) >= m_buffers.size()) return -1;
    return m_buffers[soundId].bufferState;
}

float CDSoundEngine::bufferDurationInSeconds(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    if (!validateBufferId(soundId)) return -1.0f;
    const _bufferInfo& slot = m_buffers[soundId];
    // The factor is one over the bytes per frame. 88200 bytes of 16-bit stereo at 22050 Hz give
    // 88200 / 22050 * 0.25 = 1 second. An unlisted format gives 0.
    float factor = 0.0f;
    switch (slot.format) {
        case AL_FORMAT_MONO8: factor = 1.0f; break;
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO8: factor = 0.5f; break;
        case AL_FORMAT_STEREO16: factor = 0.25f; break;
        default: break;
    }
    return static_cast<float>(slot.sizeInBytes) / static_cast<float>(slot.frequencyInHertz) *
           factor;
}

ALsizei CDSoundEngine::bufferSizeInBytes(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    return validateBufferId(soundId) ? m_buffers[soundId].sizeInBytes : -1;
}

ALsizei CDSoundEngine::bufferFrequencyInHertz(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    return validateBufferId(soundId) ? m_buffers[soundId].frequencyInHertz : -1;
}

float CDSoundEngine::masterGain() const {
    if (m_mute) return m_preMuteGain;
    float gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void CDSoundEngine::setMasterGain(float gain) {
    // The listener must stay at 0 while muted, so the new gain waits until unmuting.
    if (m_mute) {
        m_preMuteGain = gain;
        return;
    }
    alListenerf(AL_GAIN, gain);
}

void CDSoundEngine::setMute(bool mute) {
    if (mute) {
        if (!m_mute) {
            // Read before the flag is set: once muted, masterGain() answers with the stored value
            // instead of the listener's.
            m_preMuteGain = masterGain();
            m_mute = true;
            alListenerf(AL_GAIN, 0.0f);
        }
        return;
    }
    if (!m_mute) return;
    // Cleared first, or setMasterGain() would only store the gain again and the listener would
    // stay silent.
    m_mute = false;
    setMasterGain(m_preMuteGain);
}

// Enabling again does not bring back the sounds that were stopped.
void CDSoundEngine::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) stopAllSounds();
}

CDSoundSource* CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
    if (!m_functioning) return nullptr;
    const int sourceIndex = sourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex < 0 || sourceIndex >= kMaxSources || !m_sources[sourceIndex].usable)
        return nullptr;
    // The object starts with one reference. It is released if the buffer cannot be attached and
    // autoreleased otherwise, so a caller that wants to keep it must retain it.
    auto* soundSource = new CDSoundSource(m_sources[sourceIndex].sourceId, sourceIndex, this);
    lockSource(sourceIndex, true);
    if (!soundSource->setSoundId(soundId)) {
        soundSource->release();
        return nullptr;
    }
    // An OpenAL source keeps the settings of its last sound, so the new owner starts from neutral
    // ones.
    soundSource->setPitch(1.0f);
    soundSource->setPan(0.0f);
    soundSource->setGain(1.0f);
    soundSource->setLooping(false);
    soundSource->autorelease();
    return soundSource;
}

// From here on the group's rotation can hand the source out again.
void CDSoundEngine::_soundSourcePreRelease(CDSoundSource* soundSource) {
    lockSource(soundSource->sourceIndex(), false);
}

// Works under the lock so that the slot's buffer cannot be replaced between the check and the
// attachment.
bool CDSoundEngine::_soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
    if (!validateBufferId(soundId)) return false;
    const int index = soundSource->sourceIndex();
    alGetError();
    alSourcei(soundSource->sourceId(), AL_BUFFER, static_cast<ALint>(m_buffers[soundId].bufferId));
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        m_lastErrorCode = error;
        return false;
    }
    // Recorded only on success, for unloadBuffer() to find this source later.
    m_sources[index].attachedBufferId = m_buffers[soundId].bufferId;
    return true;
}

void CDSoundEngine::defineSourceGroups(const int* sizes, int total) {
    stopAllSounds();
    setUpSourceGroups(sizes, total);
}

// A null or empty array leaves no groups, and a playable sound then gets kCDNoSource.
void CDSoundEngine::defineSourceGroups(CCArray* sizes) {
    std::vector<int> counts;
    if (sizes) {
        for (CCObject* entry : *sizes) {
            auto* number = dynamic_cast<CCInteger*>(entry);
            // An entry of another kind still takes its place, so later groups keep the number of
            // their position in the array.
            counts.push_back(number ? number->getValue() : 0);
        }
    }
    defineSourceGroups(counts.data(), static_cast<int>(counts.size()));
}

// Affects only later picks; sounds already playing go on.
void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool nonInterruptible) {
    if (sourceGroupId < 0 || sourceGroupId >= sourceGroupTotal()) return;
    m_sourceGroups[sourceGroupId].nonInterruptible = nonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled) {
    if (sourceGroupId < 0 || sourceGroupId >= sourceGroupTotal()) return;
    // The flag only turns away later plays, so what already sounds is stopped separately.
    m_sourceGroups[sourceGroupId].off = !enabled;
    if (!enabled) stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) const {
    if (sourceGroupId < 0 || sourceGroupId >= sourceGroupTotal()) return false;
    return !m_sourceGroups[sourceGroupId].off;
}

void CDSoundEngine::loadBuffersAsynchronously(CCArray* loadRequests) {
    {
        // The inner scope releases the lock before the loader starts, as uploads need it. Progress
        // returns to 0 first, so that the end of an earlier batch is not taken for this one's.
        std::lock_guard<std::recursive_mutex> lock(m_mutexBufferLoad);
        setAsynchLoadProgress(0.0f);
    }
    CDAsynchBufferLoader::start(loadRequests, this);
}
