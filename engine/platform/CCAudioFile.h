#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Decoded sound: interleaved PCM samples with their layout. 8-bit samples are unsigned,
// 16-bit samples signed in native (little-endian) order.
struct CCAudioData {
    std::vector<uint8_t> bytes;
    int channels = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;  // hertz, the file's rate truncated to an integer
};

// The audio-file services of this platform: raw linear PCM out of WAV files, and any other
// sound file libsndfile reads converted to 16-bit PCM. Both refuse files that do not fit the
// sound engine (more than two channels, other sample sizes) and every length in a file is
// checked against the bytes present before it is used.
class CCAudioFile {
public:
    // Largest sound file read whole; a larger file is refused rather than filling memory.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    // Largest PCM a conversion may produce (about six minutes of 16-bit stereo at 44.1 kHz).
    static constexpr size_t kMaxPcmBytes = 64u << 20;
    // Channels the sound engine plays: mono or stereo.
    static constexpr int kMaxChannels = 2;

    // Reads a RIFF WAV file as it is: linear PCM, little-endian, one or two channels of 8 or
    // 16 bits. False (data untouched) for anything else: another encoding, 24-bit samples, a
    // big-endian (RIFX) file, more channels, a missing or malformed format chunk, a data chunk
    // holding no whole frame. A data chunk longer than the file is read as far as the file goes.
    static bool readLinearPcm(const std::string& path, CCAudioData& data);

    // Decodes any file libsndfile reads into signed 16-bit interleaved PCM at the file's own
    // rate and channel count. False for an unreadable file, more than two channels, a read
    // error, no frames, or more than kMaxPcmBytes of PCM.
    static bool convertToPcm16(const std::string& path, CCAudioData& data);
};
