#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Builds the bytes of RIFF WAV files for sound tests: a well-formed file from samples, or the
// pieces (header, chunks) to put together a broken one.
namespace WavFile {

inline void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A chunk: four-character id, the given size field and the body (padded to even length).
inline std::string chunk(const std::string& id, const std::string& body, uint32_t sizeField) {
    std::string out = id;
    putLe(out, sizeField, 4);
    out += body;
    if (body.size() % 2) out.push_back('\0');
    return out;
}
inline std::string chunk(const std::string& id, const std::string& body) {
    return chunk(id, body, static_cast<uint32_t>(body.size()));
}

// The body of a "fmt " chunk.
inline std::string format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                          uint16_t blockAlign) {
    std::string out;
    putLe(out, tag, 2);
    putLe(out, channels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * blockAlign, 4);
    putLe(out, blockAlign, 2);
    putLe(out, bits, 2);
    return out;
}
inline std::string format(uint16_t channels, uint32_t rate, uint16_t bits) {
    return format(1, channels, rate, bits, static_cast<uint16_t>(channels * bits / 8));
}

// "RIFF", the size of the rest, "WAVE", then the chunks.
inline std::string riff(const std::string& chunks, const char* magic = "RIFF") {
    std::string out = magic;
    putLe(out, static_cast<uint32_t>(chunks.size() + 4), 4);
    return out + "WAVE" + chunks;
}

// A plain PCM file of the given sample bytes.
inline std::string pcm(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    return riff(chunk("fmt ", format(channels, rate, bits)) + chunk("data", data));
}

// Little-endian bytes of 16-bit samples.
inline std::string samples16(const std::vector<int16_t>& samples) {
    std::string out;
    for (int16_t s : samples) putLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

// A mono 16-bit tone: frames of a sine of the given frequency and amplitude.
inline std::string tone16(uint32_t rate, int frames, double hertz, double amplitude) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[i] =
            static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hertz * i / rate)));
    return pcm(1, rate, 16, samples16(samples));
}

}  // namespace WavFile
