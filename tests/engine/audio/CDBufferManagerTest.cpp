/*
 * Checks how files are matched to engine buffer slots as they are loaded, looked up, released and
 * loaded again. The test is one sequence, so an expected slot number depends on the calls before
 * it.
 */
#include "engine/audio/CDBufferManager.h"

#include <gtest/gtest.h>

#include "engine/audio/CDSoundEngine.h"
#include "tests/support/TempDir.h"
#include "tools/pack/WavFile.h"

namespace {
TEST(BufferManager, KeepsOneSlotPerFileAndReusesReleasedAndFailedSlots) {
    TempDir dir;
    dir.write("a.wav", WavFile::tone16(8000, 800, 440, 8000));
    dir.write("b.wav", WavFile::tone16(8000, 400, 440, 8000));
    auto* engine = new CDSoundEngine();
    auto* buffers = new CDBufferManager(engine);

    EXPECT_EQ(buffers->bufferForFile(dir.file("a.wav"), false), -1);  // unknown, not created
    EXPECT_EQ(buffers->bufferForFile(dir.file("a.wav"), true), 0);
    EXPECT_EQ(buffers->bufferForFile(dir.file("a.wav"), false), 0);
    EXPECT_EQ(buffers->bufferForFile(dir.file("missing.wav"), true), -1);   // slot 1 freed again
    EXPECT_EQ(buffers->bufferForFile(dir.file("missing.wav"), false), -1);  // nothing recorded
    EXPECT_EQ(buffers->bufferForFile(dir.file("b.wav"), true), 1);
    // 400 frames of 2 bytes: slot 1 really holds b.wav, not the 1600 bytes of a.wav.
    EXPECT_EQ(engine->bufferSizeInBytes(1), 800);

    buffers->releaseBufferForFile(dir.file("a.wav"));
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(buffers->bufferForFile(dir.file("a.wav"), false), -1);
    buffers->releaseBufferForFile(dir.file("never.wav"));
    // Slot 0 is free by now, but a known file keeps the slot it has.
    EXPECT_EQ(buffers->bufferForFile(dir.file("b.wav"), true), 1);
    dir.write("c.wav", WavFile::tone16(8000, 100, 440, 8000));
    EXPECT_EQ(buffers->bufferForFile(dir.file("c.wav"), true), 0);  // the released slot

    // The manager goes before the engine it was built on.
    buffers->release();
    engine->release();
}
}  // namespace
