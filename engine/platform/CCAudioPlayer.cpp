/*
 * Streams a sound file into an OpenAL source through a small ring of buffers. Buffers move between
 * m_free and m_queued: fillLocked decodes into a free one and queues it, feedLocked takes it back
 * once played. The feeding thread and the main thread both run this cycle, so the methods ending
 * in Locked must be called with m_mutex held. The end of the music is only flagged there; a
 * notifier scheduled on the main thread picks up the flag and calls the delegate without the lock.
 */
#include "engine/platform/CCAudioPlayer.h"

#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/platform/CCAudioFile.h"

// Runs the player's deliveries on the main thread, once per frame, while the player plays.
class CCAudioPlayerNotifier : public CCObject {
public:
    explicit CCAudioPlayerNotifier(CCAudioPlayer* player) : m_player(player) {}
    void update(float) override {
        if (m_player) m_player->deliverEvents();
    }
    // Cuts the link to a player being destroyed; an update that still arrives then does nothing.
    void forget() { m_player = nullptr; }

private:
    CCAudioPlayer* m_player;
};

std::unique_ptr<CCAudioPlayer> CCAudioPlayer::createWithContentsOfFile(const std::string& path) {
    if (!alcGetCurrentContext()) return nullptr;
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    // At least one frame is required because positions are later taken modulo the frame count.
    if (info.channels < 1 || info.channels > CCAudioFile::kMaxChannels || info.samplerate < 1 ||
        info.frames < 1) {
        sf_close(file);
        return nullptr;
    }

    // Clears an error left by earlier calls, which would otherwise be blamed on alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        sf_close(file);
        return nullptr;
    }
    std::vector<ALuint> buffers(kStreamBuffers);
    alGenBuffers(kStreamBuffers, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        sf_close(file);
        return nullptr;
    }
    // Music plays at the listener, unaffected by distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    return std::unique_ptr<CCAudioPlayer>(new CCAudioPlayer(
        path, file, info.channels, info.samplerate, info.frames, source, buffers));
}

CCAudioPlayer::CCAudioPlayer(const std::string& path, sf_private_tag* file, int channels,
                             int sampleRate, int64_t frames, ALuint source,
                             const std::vector<ALuint>& buffers)
    : m_path(path),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_frames(frames),
      m_chunkFrames(std::max(1, sampleRate / kBuffersPerSecond)),
      m_file(file),
      m_source(source),
      m_free(buffers),
      m_pcm(static_cast<size_t>(m_chunkFrames) * channels),
      m_notifier(new CCAudioPlayerNotifier(this)) {
    CCAudioSession::sharedSession()->addInterruptionListener(this);
    // Started last, when every field the thread reads has been set.
    m_thread = std::thread(&CCAudioPlayer::feedLoop, this);
}

CCAudioPlayer::~CCAudioPlayer() {
    CCAudioSession::sharedSession()->removeInterruptionListener(this);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // Joined without holding the mutex, since the thread must take it again to see m_quit. From
    // here on nobody else feeds the source, so the rest works without the lock.
    m_thread.join();
    unwatchFrames();
    m_notifier->forget();
    m_notifier->release();

    alSourceStop(m_source);
    // OpenAL refuses to delete buffers still attached to a source, so the queue is detached first.
    // Adding the queued buffers to m_free then lets one call delete them all.
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    for (const Queued& queued : m_queued) m_free.push_back(queued.buffer);
    alDeleteBuffers(static_cast<ALsizei>(m_free.size()), m_free.data());
    sf_close(m_file);
}

bool CCAudioPlayer::prepareToPlay() {
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_free.empty() && !m_decodeEnded) {
        // Uses the same filling as playback but leaves the source unstarted; play later finds
        // these buffers queued and starts it.
        if (!fillLocked(m_free.back())) break;
    }
    return true;
}

bool CCAudioPlayer::play() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::Playing;
        // A new play cancels the report of an earlier finish not yet delivered.
        m_finishPending = false;
        feedLocked();
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        // feedLocked starts a stopped source but leaves a paused one alone, so resuming is done
        // here.
        if (state == AL_PAUSED) alSourcePlay(m_source);
    }
    m_wake.notify_all();
    watchFrames();
    return true;
}

void CCAudioPlayer::pause() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::Playing) return;
    m_state = State::Paused;
    // The queue stays in place, and the thread does not feed while paused, so play goes on at the
    // same sample.
    alSourcePause(m_source);
}

void CCAudioPlayer::stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Read before the flush, which empties the queue the position is computed from.
    const double seconds = currentTimeLocked();
    m_state = State::Stopped;
    flushLocked();
    seekLocked(static_cast<int64_t>(seconds * m_sampleRate));
}

bool CCAudioPlayer::isPlaying() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Playing;
}

double CCAudioPlayer::currentTime() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return currentTimeLocked();
}

void CCAudioPlayer::setCurrentTime(double seconds) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const double clamped = std::min(std::max(seconds, 0.0), duration());
        flushLocked();
        seekLocked(static_cast<int64_t>(clamped * m_sampleRate));
        // Moving the position gives the full number of repeats again.
        m_loopsDone = 0;
        if (m_state == State::Playing) feedLocked();
    }
    m_wake.notify_all();
}

double CCAudioPlayer::duration() const {
    return static_cast<double>(m_frames) / m_sampleRate;
}

void CCAudioPlayer::setVolume(float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volume = volume;
    alSourcef(m_source, AL_GAIN, volume);
}

void CCAudioPlayer::setNumberOfLoops(int loops) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_numberOfLoops = loops;
    // Buffers decoded ahead may have met the end under the old count: go on past it now.
    if (m_decodeEnded && (loops < 0 || m_loopsDone < loops)) m_decodeEnded = false;
}

void CCAudioPlayer::deliverEvents() {
    bool finished = false;
    bool playing = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        finished = m_finishPending;
        m_finishPending = false;
        playing = m_state == State::Playing;
    }
    // Nothing more can happen until the next play.
    if (!playing) unwatchFrames();
    if (finished && m_delegate) m_delegate->audioPlayerDidFinishPlaying(this, true);
}

void CCAudioPlayer::sessionInterruptionBegan() {
    // Only a player that was playing is interrupted (and hears of the end).
    m_interrupted = isPlaying();
    if (!m_interrupted) return;
    // Paused first, so the delegate already sees a player that is not playing.
    pause();
    if (m_delegate) m_delegate->audioPlayerBeginInterruption(this);
}

void CCAudioPlayer::sessionInterruptionEnded() {
    if (!m_interrupted) return;
    m_interrupted = false;
    if (m_delegate) m_delegate->audioPlayerEndInterruption(this);
}

void CCAudioPlayer::feedLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        // The wait gives up the mutex, which is what lets the main thread in. Waking early does no
        // harm, as feedLocked looks at the source afresh each time.
        m_wake.wait_for(lock, std::chrono::milliseconds(kFeedIntervalMs));
        if (!m_quit && m_state == State::Playing) feedLocked();
    }
}

void CCAudioPlayer::feedLocked() {
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL hands back the oldest buffer first, so popping the front keeps m_queued in step with
    // the source's own queue.
    for (; processed > 0 && !m_queued.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_free.push_back(m_queued.front().buffer);
        m_queued.pop_front();
    }
    while (!m_free.empty() && !m_decodeEnded) {
        if (!fillLocked(m_free.back())) break;
    }

    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    if (!m_queued.empty()) {
        // First start, or the feeding fell behind and the source ran dry: go on from here.
        alSourcePlay(m_source);
    } else if (m_decodeEnded) {
        m_state = State::Stopped;
        m_finishPending = true;
        seekLocked(0);
        m_loopsDone = 0;
    }
}

// Decodes one chunk and queues it. The buffer must be m_free.back(), because that entry is popped
// on success. False means nothing was decoded and the buffer stays free.
bool CCAudioPlayer::fillLocked(ALuint buffer) {
    sf_count_t filled = 0;
    bool rewound = false;
    // A chunk may run across the loop point, so the end and the start of the file sit in one
    // buffer with no gap between them.
    while (filled < m_chunkFrames) {
        const sf_count_t read =
            sf_readf_short(m_file, m_pcm.data() + filled * m_channels, m_chunkFrames - filled);
        if (read > 0) {
            filled += read;
            rewound = false;
            continue;
        }
        // The end of the file (or a read error): loop when loops are left, unless the file
        // gave nothing since the last rewind (it would loop without end).
        const bool loopsLeft = m_numberOfLoops < 0 || m_loopsDone < m_numberOfLoops;
        if (read < 0 || !loopsLeft || rewound || sf_seek(m_file, 0, SEEK_SET) != 0) {
            m_decodeEnded = true;
            break;
        }
        ++m_loopsDone;
        rewound = true;
    }
    if (filled == 0) return false;

    // m_decodeFrame keeps counting across loops. With 1000 frames in the file and chunks of 250, a
    // chunk decoded at 900 starts at 900 and the next, at 1150, starts at 150.
    const int64_t startFrame = m_decodeFrame % m_frames;
    m_decodeFrame += filled;
    alBufferData(buffer, m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, m_pcm.data(),
                 static_cast<ALsizei>(filled * m_channels * sizeof(int16_t)), m_sampleRate);
    alSourceQueueBuffers(m_source, 1, &buffer);
    m_free.pop_back();
    m_queued.push_back({buffer, startFrame});
    return true;
}

// Returns every buffer to m_free, played or not. The source has to be stopped before its queue can
// be detached.
void CCAudioPlayer::flushLocked() {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    for (const Queued& queued : m_queued) m_free.push_back(queued.buffer);
    m_queued.clear();
}

// Moves only the decoder, so sound already queued would still play; callers flush first or have an
// empty queue. The exact end wraps to frame 0: in a 10-second file, 10.0 lands at 0.
void CCAudioPlayer::seekLocked(int64_t frame) {
    frame = std::min(std::max<int64_t>(frame, 0), m_frames);
    if (frame == m_frames) frame = 0;
    sf_seek(m_file, frame, SEEK_SET);
    m_decodeFrame = frame;
    m_decodeEnded = false;
}

double CCAudioPlayer::currentTimeLocked() const {
    if (m_queued.empty()) return static_cast<double>(m_decodeFrame % m_frames) / m_sampleRate;
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the start of the first queued buffer. If that one began at frame 900
    // of 1000 and 150 frames have played, the position is frame 50.
    return static_cast<double>((m_queued.front().startFrame + offset) % m_frames) / m_sampleRate;
}

void CCAudioPlayer::watchFrames() {
    if (m_scheduler) return;
    m_scheduler = CCDirector::sharedDirector()->getScheduler();
    // Kept so that unwatchFrames unschedules from this same scheduler, whatever the director
    // returns by then.
    m_scheduler->retain();
    m_scheduler->scheduleUpdateForTarget(m_notifier, 0, false);
}

void CCAudioPlayer::unwatchFrames() {
    // A null m_scheduler means not scheduled, which makes repeated calls harmless.
    if (!m_scheduler) return;
    m_scheduler->unscheduleUpdateForTarget(m_notifier);
    m_scheduler->release();
    m_scheduler = nullptr;
}
