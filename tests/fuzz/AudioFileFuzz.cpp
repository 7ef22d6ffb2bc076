// Any bytes as a sound file: the WAV reader and the libsndfile conversion must refuse or
// decode, never crash, and decoded PCM must hold whole frames of the layout it reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/CCAudioFile.h"
#include "tests/support/TempDir.h"

namespace {

void check(const CCAudioData& pcm) {
    if (pcm.channels < 1 || pcm.channels > CCAudioFile::kMaxChannels) std::abort();
    if (pcm.bitsPerSample != 8 && pcm.bitsPerSample != 16) std::abort();
    const size_t frame = static_cast<size_t>(pcm.channels) * pcm.bitsPerSample / 8;
    if (pcm.bytes.empty() || pcm.bytes.size() % frame != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDir* dir = new TempDir();
    static const std::string path = dir->path() + "/sound.wav";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CCAudioData pcm;
    if (CCAudioFile::readLinearPcm(path, pcm)) check(pcm);
    CCAudioData converted;
    if (CCAudioFile::convertToPcm16(path, converted)) check(converted);
    return 0;
}
