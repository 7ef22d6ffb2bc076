#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/core/CCObject.h"

class CCArray;
class CDSoundSource;

// What playSound answers when it plays nothing: the engine is off or not working, the buffer
// is not loaded, or the group is switched off (muted); or no source could be had or the play
// command failed (no source). Any other answer is the OpenAL name of the playing source.
constexpr ALuint kCDSoundMuted = 0xFEEDBAB;
constexpr ALuint kCDNoSource = 0xFEEDFAC;

// Posted when a play fails because no OpenAL context is current (the session is interrupted).
constexpr const char* kCDN_BadAlContext = "kCDN_BadAlContext";
// Posted, on the main thread, when an asynchronous batch of buffer loads has finished.
constexpr const char* kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

// One OpenAL source of the engine.
struct _sourceInfo {
    bool usable = false;
    ALuint sourceId = 0;
    ALuint attachedBufferId = 0;  // the buffer the engine attached last
};

// One buffer slot: the OpenAL buffer and what was uploaded into it.
struct _bufferInfo {
    enum State : int32_t { kEmpty = 0, kLoaded = 1, kFailed = 2 };
    ALuint bufferId = 0;
    int32_t bufferState = kEmpty;
    void* bufferData = nullptr;  // never kept: OpenAL holds its own copy
    ALenum format = 0;
    int32_t sizeInBytes = 0;
    int32_t frequencyInHertz = 0;
};

// Sources that sounds of one kind take in turn. A status word is the source index times two,
// plus one while a CDSoundSource holds the source locked.
struct _sourceGroup {
    int32_t startIndex = 0;
    int32_t currentIndex = 0;
    int32_t totalSources = 0;
    bool off = false;
    bool nonInterruptible = false;  // a playing source of the group is never taken over
    std::vector<int32_t> sourceStatuses;
};

// Plays short sounds (effects) through OpenAL: one device and context, at most 32 sources, a
// table of buffer slots (64 at start, grown 16 at a time) and source groups that decide which
// source a new sound takes. Without a sound device the engine exists but is not functioning:
// plays answer kCDSoundMuted, loads answer false. Created and owned by the audio manager.
// Buffer uploads and every use of the slot table hold the buffer-load lock, so a loader
// thread may upload while the main thread plays; everything else is main-thread business.
class CDSoundEngine : public CCObject, public CDAudioInterruptProtocol {
public:
    static constexpr int kMaxSources = 32;
    static constexpr int kInitialBuffers = 64;
    static constexpr int kBufferGrowth = 16;
    // The output rate asked of the device when none was recorded with setMixerSampleRate.
    static constexpr float kDefaultMixerRate = 44100.0f;

    CDSoundEngine();
    ~CDSoundEngine() override;

    // Records the output rate asked of devices opened by engines made later.
    static void setMixerSampleRate(float rate);

    // The OpenAL name of the source now playing the slot's buffer, or kCDSoundMuted /
    // kCDNoSource. Callers pass slots and groups inside the tables.
    ALuint playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    void stopSound(ALuint sourceId);
    void pauseSound(ALuint sourceId);
    // Plays the source again only when it is paused.
    void resumeSound(ALuint sourceId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void stopSourceGroup(int sourceGroupId);

    // Decodes the file into the slot; false (the slot marked failed) when it gives no sound.
    bool loadBuffer(int soundId, const std::string& filePath);
    // Uploads PCM into the slot, growing the table when the slot lies beyond it.
    bool loadBufferFromData(int soundId, const void* soundData, ALenum format, ALsizei size,
                            ALsizei freq);
    bool unloadBuffer(int soundId);

    bool validateBufferId(int soundId) const;
    // Seconds of sound in the slot; -1 for a slot that is not loaded.
    float bufferDurationInSeconds(int soundId) const;
    ALsizei bufferSizeInBytes(int soundId) const;
    ALsizei bufferFrequencyInHertz(int soundId) const;
    int bufferTotal() const { return static_cast<int>(m_buffers.size()); }
    int bufferState(int soundId) const;

    // The listener gain; while muted, the gain that unmuting restores.
    float masterGain() const;
    void setMasterGain(float gain);

    bool mute() const override { return m_mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return m_enabled; }
    // Disabling stops every sound; while disabled nothing plays.
    void setEnabled(bool enabled) override;

    // A new autoreleased source object on a source of the group, locked until the object
    // goes, with the slot's buffer attached; null when not functioning, no source is free or
    // the buffer cannot be attached.
    CDSoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    // Stops every sound and replaces the groups: one group per entry, of that many sources.
    void defineSourceGroups(const int* sizes, int total);
    // The same from an array of CCInteger (an entry of another kind counts 0).
    void defineSourceGroups(CCArray* sizes);
    void setSourceGroupNonInterruptible(int sourceGroupId, bool nonInterruptible);
    // A group switched off plays nothing; switching it off stops its sounds.
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId) const;
    int sourceGroupTotal() const { return static_cast<int>(m_sourceGroups.size()); }

    // Loads the requests (CDBufferLoadRequest) in order on a thread of their own; the progress
    // runs from 0 to 1 and kCDN_AsynchLoadComplete is posted on the main thread at the end.
    void loadBuffersAsynchronously(CCArray* loadRequests);
    float asynchLoadProgress() const { return m_asynchLoadProgress.load(); }
    void setAsynchLoadProgress(float progress) { m_asynchLoadProgress.store(progress); }

    ALCcontext* openALContext() const { return m_context; }
    ALenum lastErrorCode() const { return m_lastErrorCode; }
    bool functioning() const { return m_functioning; }
    bool getGainWorks() const { return m_getGainWorks; }
    int sourceTotal() const { return m_sourceTotal; }
    // The source at an index below kMaxSources.
    const _sourceInfo& sourceInfo(int index) const { return m_sources[index]; }

    // A source object is going: its source is unlocked in every group.
    void _soundSourcePreRelease(CDSoundSource* soundSource);
    // Attaches the slot's buffer to the source; false when OpenAL refuses.
    bool _soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId);

private:
    bool initOpenAL();
    void generateBuffers(size_t from, size_t to);
    void createSources();
    void setUpSourceGroups(const int* sizes, int total);
    int sourceIndexForSourceGroup(int sourceGroupId);
    void lockSource(int sourceIndex, bool lock);
    bool sourceIsPlaying(int sourceIndex) const;
    void probeGain();
    void storeError();

    std::vector<_bufferInfo> m_buffers;
    _sourceInfo m_sources[kMaxSources];
    int m_sourceTotal = 0;
    std::vector<_sourceGroup> m_sourceGroups;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    float m_preMuteGain = 1.0f;
    // Held by uploads and unloads, and by every reader of the slot table, since an
    // asynchronous loader thread may grow it.
    mutable std::recursive_mutex m_mutexBufferLoad;
    bool m_mute = false;
    bool m_enabled = true;
    bool m_functioning = false;
    ALenum m_lastErrorCode = AL_NO_ERROR;
    std::atomic<float> m_asynchLoadProgress{0.0f};
    bool m_getGainWorks = false;

    static float s_mixerSampleRate;
    static bool s_mixerRateSet;
};

// Decodes a sound file for the engine. Files named ".wav" (in any case) and files without an
// extension are read as raw linear PCM of 8 or 16 bits and one or two channels, without
// conversion; every other file is converted to 16-bit PCM at its own rate. False (outputs
// untouched) when the file gives no data.
bool loadAudioFileData(const std::string& path, std::vector<uint8_t>& pcm, ALenum& format,
                       ALsizei& frequency);
