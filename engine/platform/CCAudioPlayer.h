#pragma once
#include <AL/al.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/CCAudioSession.h"

class CCAudioPlayer;
class CCAudioPlayerNotifier;
class CCScheduler;
struct sf_private_tag;

// Hears what happens to a player, on the main thread.
class CCAudioPlayerDelegate {
public:
    virtual ~CCAudioPlayerDelegate() = default;
    // The last loop came to its end; the player stands at time 0 again.
    virtual void audioPlayerDidFinishPlaying(CCAudioPlayer* player, bool successfully) {}
    // The session was interrupted while the player played; it is paused now.
    virtual void audioPlayerBeginInterruption(CCAudioPlayer* player) {}
    // The interruption is over; the player stays paused until it is told to play.
    virtual void audioPlayerEndInterruption(CCAudioPlayer* player) {}
};

// Plays one long sound file (music) through an OpenAL source of the current context, decoding
// it with libsndfile as it goes: a thread of the player keeps a few buffers of 16-bit PCM queued
// on the source, so music keeps sounding while the main thread is busy. Any file libsndfile
// reads (WAV, AIFF, CAF, FLAC, Ogg, MP3) of one or two channels plays.
//
// The player's state changes on the main thread only; its thread only feeds the source. When
// the last loop ends, the delegate hears of it on the next frame, through the director's
// scheduler. The delegate is not owned.
class CCAudioPlayer : private CCAudioInterruptionListener {
public:
    // Buffers queued on the source, and how much sound each holds.
    static constexpr int kStreamBuffers = 4;
    static constexpr int kBuffersPerSecond = 4;
    // How often the feeding thread looks at the source when nothing wakes it.
    static constexpr int kFeedIntervalMs = 20;

    // Null when the file cannot be read as sound, has no frames or more than two channels, or
    // when no OpenAL context is current (no sound device) to play it through.
    static std::unique_ptr<CCAudioPlayer> createWithContentsOfFile(const std::string& path);
    ~CCAudioPlayer() override;
    CCAudioPlayer(const CCAudioPlayer&) = delete;
    CCAudioPlayer& operator=(const CCAudioPlayer&) = delete;

    // Decodes the first buffers so that play starts at once.
    bool prepareToPlay();
    // Plays from the current time; after a pause, from where it paused.
    bool play();
    void pause();
    // Stops playing; the current time stays where it was.
    void stop();
    bool isPlaying() const;

    // Seconds from the start of the file; setting it moves playback there (clamped to the file).
    double currentTime() const;
    void setCurrentTime(double seconds);
    double duration() const;

    float volume() const { return m_volume; }
    void setVolume(float volume);
    // -1 repeats for ever, 0 plays once, n plays n + 1 times.
    int numberOfLoops() const { return m_numberOfLoops; }
    void setNumberOfLoops(int loops);

    void setDelegate(CCAudioPlayerDelegate* delegate) { m_delegate = delegate; }
    const std::string& path() const { return m_path; }

    // Called once per frame while the player plays: tells the delegate of a finished run.
    void deliverEvents();

private:
    enum class State { Stopped, Playing, Paused };
    struct Queued {
        ALuint buffer;
        int64_t startFrame;
    };

    CCAudioPlayer(const std::string& path, sf_private_tag* file, int channels, int sampleRate,
                  int64_t frames, ALuint source, const std::vector<ALuint>& buffers);

    void sessionInterruptionBegan() override;
    void sessionInterruptionEnded() override;

    void feedLoop();
    // Under the lock: takes back played buffers, refills and queues free ones, restarts the
    // source after an underrun, and notices the end of the last loop.
    void feedLocked();
    bool fillLocked(ALuint buffer);
    void flushLocked();
    void seekLocked(int64_t frame);
    double currentTimeLocked() const;
    void watchFrames();
    void unwatchFrames();

    const std::string m_path;
    const int m_channels;
    const int m_sampleRate;
    const int64_t m_frames;
    const int m_chunkFrames;

    mutable std::mutex m_mutex;  // guards everything below that the thread touches
    std::condition_variable m_wake;
    sf_private_tag* m_file;
    ALuint m_source;
    std::vector<ALuint> m_free;
    std::deque<Queued> m_queued;
    std::vector<int16_t> m_pcm;
    State m_state = State::Stopped;
    int64_t m_decodeFrame = 0;
    int m_loopsDone = 0;
    bool m_decodeEnded = false;
    bool m_finishPending = false;
    bool m_quit = false;
    int m_numberOfLoops = 0;
    float m_volume = 1.0f;

    bool m_interrupted = false;  // paused by the session's interruption
    CCAudioPlayerDelegate* m_delegate = nullptr;
    CCAudioPlayerNotifier* m_notifier = nullptr;  // owned; scheduled while playing
    CCScheduler* m_scheduler = nullptr;           // retained while the notifier is scheduled
    std::thread m_thread;
};
