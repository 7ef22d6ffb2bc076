/*
 * Writes small sound files into a temporary directory and checks what loadAudioFileData makes of
 * them. WAV input is put together from chunks with the WavFile helpers and goes mostly through
 * decode, which returns the result and the outputs together; other containers are written by
 * libsndfile in writeSndFile. The earlier tests cover files read raw, where sample bytes must come
 * out as they went in, and the last two cover files that are converted to 16-bit samples. A test
 * makes its own directory, so file names can repeat between tests.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/CDSoundEngine.h"
#include "tests/support/TempDir.h"
#include "tools/pack/WavFile.h"

// The writer's names stay in this file's own namespace: another file compiled in the same unit
// does not see them unqualified.
namespace audio_file_data_test {
using namespace WavFile;
using namespace std::string_literals;

// The outputs start at fixed values because a refused file may leave them unset, and a test may
// still read them.
struct Decoded {
    bool ok = false;
    std::vector<uint8_t> pcm;
    ALenum format = 0;
    ALsizei frequency = 0;
};

// Writing under a name already used replaces the file, so a loop over cases can keep to one name.
Decoded decode(const TempDir& dir, const std::string& name, const std::string& bytes) {
    dir.write(name, bytes);
    Decoded out;
    out.ok = loadAudioFileData(dir.file(name), out.pcm, out.format, out.frequency);
    return out;
}

// The iterator range keeps zero bytes, so the result compares with the whole expected string and
// not just the part before the first zero.
std::string bytesOf(const std::vector<uint8_t>& pcm) {
    return std::string(pcm.begin(), pcm.end());
}

TEST(AudioFileData, ReadsLinearPcmWavWithoutConversion) {
    TempDir dir;
    struct Case {
        uint16_t channels, bits;
        ALenum format;
    };
    const Case cases[] = {
        {1, 8, AL_FORMAT_MONO8},
        {1, 16, AL_FORMAT_MONO16},
        {2, 8, AL_FORMAT_STEREO8},
        {2, 16, AL_FORMAT_STEREO16},
    };
    // The s suffix is needed: a plain literal would end at the zero in fifth place. Eight bytes
    // are whole frames in each layout: 8, 4, 4 and 2 frames.
    const std::string data = "\x01\x80\xff\x7f\x00\x10\x20\x30"s;
    for (const Case& c : cases) {
        const Decoded d = decode(dir, "s.wav", pcm(c.channels, 22050, c.bits, data));
        ASSERT_TRUE(d.ok) << c.channels << "x" << c.bits;
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.frequency, 22050);
        EXPECT_EQ(bytesOf(d.pcm), data);  // 8-bit stays 8-bit, bytes as they are
    }
}

TEST(AudioFileData, WavNamesInAnyCaseAndNamesWithoutExtensionAreReadRaw) {
    TempDir dir;
    const std::string file = pcm(1, 8000, 8, "\x10\x20");
    EXPECT_TRUE(decode(dir, "upper.WAV", file).ok);
    EXPECT_TRUE(decode(dir, "noextension", file).ok);
    // The dot belongs to the directory, so the file name still counts as having no extension.
    EXPECT_TRUE(decode(dir, "dir.v2/noextension", file).ok);
    // An 8-bit result shows the raw reading, since conversion would have given 16-bit samples.
    EXPECT_EQ(decode(dir, "noextension", file).format, AL_FORMAT_MONO8);
}

TEST(AudioFileData, RefusesWhatTheEngineDoesNotPlayAndBrokenFiles) {
    TempDir dir;
    // Six bytes make three 16-bit mono frames, two 24-bit mono frames or one 16-bit frame of three
    // channels, so those cases are refused for the stated reason and not for a leftover byte.
    // Without the s suffix the string would be empty.
    const std::string frames = "\x00\x01\x02\x03\x04\x05"s;
    struct Case {
        const char* why;
        std::string bytes;
    };
    // The last argument of chunk overrides the stated size. For "chunk size past the end" the LIST
    // body starts at offset 20, and 20 + 0xFFFFFFF0 wraps to 4 in 32 bits, which would lead a
    // careless reader back into the header. "Half a frame" has 2 bytes where a stereo 16-bit frame
    // takes 4. The cut header gives its length, 10, because it contains zeros.
    const Case cases[] = {
        {"24-bit samples", pcm(1, 8000, 24, frames)},
        {"big-endian file",
         riff(chunk("fmt ", format(1, 8000, 16)) + chunk("data", frames), "RIFX")},
        {"three channels", pcm(3, 8000, 16, frames)},
        {"float samples", riff(chunk("fmt ", format(3, 1, 8000, 16, 2)) + chunk("data", frames))},
        {"block align not the frame size",
         riff(chunk("fmt ", format(1, 1, 8000, 16, 4)) + chunk("data", frames))},
        {"rate 0", pcm(1, 0, 16, frames)},
        {"no format chunk", riff(chunk("data", frames))},
        {"format chunk after data",
         riff(chunk("data", frames) + chunk("fmt ", format(1, 8000, 16)))},
        {"format chunk too short",
         riff(chunk("fmt ", format(1, 8000, 16).substr(0, 10)) + chunk("data", frames))},
        {"format chunk longer than the file", riff(chunk("fmt ", format(1, 8000, 16), 4000))},
        {"chunk size past the end",
         riff(chunk("LIST", "abcd", 0xFFFFFFF0u) + chunk("data", frames))},
        {"no data chunk", riff(chunk("fmt ", format(1, 8000, 16)))},
        {"empty data chunk", pcm(1, 8000, 16, "")},
        {"half a frame", pcm(2, 8000, 16, "\x01\x02")},
        {"header cut short", std::string("RIFF\x10\x00\x00\x00WA", 10)},
        {"empty file", ""},
        {"not RIFF", "this is not a sound file at all"},
    };
    for (const Case& c : cases) EXPECT_FALSE(decode(dir, "bad.wav", c.bytes).ok) << c.why;
    // A failed load must leave the caller's format alone: the marker 42 would be lost if it were
    // written before the file was accepted.
    Decoded untouched;
    untouched.format = 42;
    dir.write("bad.wav", "junk");
    EXPECT_FALSE(loadAudioFileData(dir.file("bad.wav"), untouched.pcm, untouched.format,
                                   untouched.frequency));
    EXPECT_EQ(untouched.format, 42);
    EXPECT_FALSE(loadAudioFileData(dir.file("missing.wav"), untouched.pcm, untouched.format,
                                   untouched.frequency));
}

TEST(AudioFileData, ADataChunkLongerThanTheFileGivesTheWholeFramesPresent) {
    TempDir dir;
    for (const uint32_t claimed : {100u, 0xFFFFFFFFu}) {
        // Two 16-bit frames and a stray byte where the chunk was cut off.
        std::string data = "data";
        // The chunk is built by hand because it claims more bytes than follow. Of the five
        // present, 5 / 2 gives two whole frames, so four bytes are kept. Only the data chunk is
        // treated this kindly; the LIST and format chunks that overrun the file are refused above.
        putLe(data, claimed, 4);
        data += "\x01\x02\x03\x04\x05";
        const Decoded d = decode(dir, "cut.wav", riff(chunk("fmt ", format(1, 8000, 16)) + data));
        ASSERT_TRUE(d.ok) << claimed;
        EXPECT_EQ(bytesOf(d.pcm), "\x01\x02\x03\x04");
    }
}

TEST(AudioFileData, SkipsOtherChunksWithTheirPaddingAndReadsExtensiblePcm) {
    TempDir dir;
    std::string extensible = format(0xFFFE, 2, 16000, 16, 4);
    putLe(extensible, 22, 2);  // extension size
    putLe(extensible, 16, 2);  // valid bits
    putLe(extensible, 3, 4);   // channel mask
    putLe(extensible, 1, 2);   // sub-format: PCM
    // The sub-format takes 16 bytes, the 2-byte code and these 14, which makes the extension 2 + 4
    // + 16 = 22 bytes as stated.
    extensible += std::string(14, '\0');
    // The LIST body has three bytes and RIFF pads chunks to an even length. A reader that moved on
    // by the stated size alone would look for "fmt " one byte too early.
    const Decoded d = decode(
        dir, "ext.wav",
        riff(chunk("LIST", "odd") + chunk("fmt ", extensible) + chunk("fact", "\x02\x00\x00\x00"s) +
             chunk("data", "\x01\x00\x02\x00\x03\x00\x04\x00"s)));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.format, AL_FORMAT_STEREO16);
    EXPECT_EQ(d.frequency, 16000);
    EXPECT_EQ(d.pcm.size(), 8u);
}

// Writes a file of the given libsndfile format with 16-bit samples.
bool writeSndFile(const std::string& path, int format, int channels, int rate,
                  const std::vector<int16_t>& samples) {
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    // sf_writef_short counts frames, not samples: eight samples in two channels are four frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    // Closing completes the file, so it has to happen before the loader reads it, also after a
    // short write.
    sf_close(file);
    return ok;
}

TEST(AudioFileData, OtherFormatsAreConvertedTo16BitAtTheirOwnRate) {
    TempDir dir;
    // Both 16-bit extremes are included, so scaling or clipping during the conversion would show.
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 256, -256, 12};
    ASSERT_TRUE(
        writeSndFile(dir.file("s.aiff"), SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 11025, samples));
    std::vector<uint8_t> pcm;
    ALenum format = 0;
    ALsizei frequency = 0;
    ASSERT_TRUE(loadAudioFileData(dir.file("s.aiff"), pcm, format, frequency));
    EXPECT_EQ(format, AL_FORMAT_STEREO16);
    EXPECT_EQ(frequency, 11025);
    ASSERT_EQ(pcm.size(), samples.size() * 2);
    // AIFF keeps its samples big-endian; comparing with the array in memory checks that they come
    // out in the host's byte order.
    EXPECT_EQ(0, std::memcmp(pcm.data(), samples.data(), pcm.size()));

    // An 8-bit CAF comes out as 16-bit samples.
    ASSERT_TRUE(
        writeSndFile(dir.file("s.caf"), SF_FORMAT_CAF | SF_FORMAT_PCM_S8, 1, 8000, {256, -512}));
    ASSERT_TRUE(loadAudioFileData(dir.file("s.caf"), pcm, format, frequency));
    EXPECT_EQ(format, AL_FORMAT_MONO16);
    // Two samples of two bytes each; left at 8 bits they would take only 2 bytes.
    EXPECT_EQ(pcm.size(), 4u);

    // A WAV-named file is never converted: 24-bit stays refused; an AIFF without extension is
    // read as WAV and refused.
    ASSERT_TRUE(
        writeSndFile(dir.file("s24.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 8000, {1, 2}));
    EXPECT_FALSE(loadAudioFileData(dir.file("s24.wav"), pcm, format, frequency));
    ASSERT_TRUE(writeSndFile(dir.file("aiff"), SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000, {1, 2}));
    EXPECT_FALSE(loadAudioFileData(dir.file("aiff"), pcm, format, frequency));
}

TEST(AudioFileData, ConversionRefusesMoreThanTwoChannelsAndUndecodableFiles) {
    TempDir dir;
    // Six samples make two complete frames of three channels, so the file itself is valid and the
    // refusal comes from the channel count.
    ASSERT_TRUE(writeSndFile(dir.file("s.aiff"), SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 3, 8000,
                             {1, 2, 3, 4, 5, 6}));
    std::vector<uint8_t> pcm;
    ALenum format = 0;
    ALsizei frequency = 0;
    EXPECT_FALSE(loadAudioFileData(dir.file("s.aiff"), pcm, format, frequency));
    // The extension sends this to the converter, which has to fail on the content.
    dir.write("garbage.caf", std::string(500, '\x5a'));
    EXPECT_FALSE(loadAudioFileData(dir.file("garbage.caf"), pcm, format, frequency));
    dir.write("empty.mp3", "");
    EXPECT_FALSE(loadAudioFileData(dir.file("empty.mp3"), pcm, format, frequency));
}
}  // namespace audio_file_data_test
