/*
 * Writes battle records into a temporary directory and checks the file's mode, its contents and
 * what a failed write leaves. The expected bytes come from saveBattleRecord() on an equal record,
 * so the tests depend on the archive format only through that function and its loader.
 */
#include "game/battle/writeBattleRecord.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/data/BattleRecord.h"
#include "tests/support/TempDir.h"

namespace {

// Gives one checksum for each tick, all different, so a lost or swapped tick shows: two ticks give
// 0 and 7919.
BattleRecord recordOfTicks(int32_t ticks) {
    BattleRecord record;
    record.opponent.name = "Sigrid";
    record.endTick = ticks;
    for (int32_t t = 0; t < ticks; ++t) record.tickChecksums.push_back(t * 7919);
    return record;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string archiveText(const BattleRecord& record) {
    std::ostringstream text;
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(saveBattleRecord(text, record));
    return text.str();
}

// The file is its owner's only and each battle replaces it whole, a longer one before included.
TEST(WriteBattleRecord, TheFileIsUserOnlyAndTheNextBattleReplacesIt) {
    TempDir dir;
    const std::string path = dir.file("last_battle_record.bin");
    dir.write("last_battle_record.bin", "an older file, readable by all");
    // Sets the mode explicitly, since the umask decides it at creation; 0600 below then proves
    // that the write changed it.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(writeBattleRecord(path, recordOfTicks(300)));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Goes from 300 ticks to 2, so bytes left over from the longer file would break the
    // comparison.
    ASSERT_TRUE(writeBattleRecord(path, recordOfTicks(2)));
    EXPECT_EQ(fileText(path), archiveText(recordOfTicks(2)));
    std::ifstream in(path);
    BattleRecord read;
    ASSERT_TRUE(loadBattleRecord(in, read));
    EXPECT_EQ(read.tickChecksums, (std::vector<int32_t>{0, 7919}));
}

// A place the record cannot go is reported (and logged), leaving nothing behind.
TEST(WriteBattleRecord, AnUnwritablePlaceIsReported) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("taken").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dir.file("read-only").c_str(), 0500), 0);
    // Three different obstacles: the target is itself a directory, its parent does not exist, or
    // its parent cannot be written.
    const std::string paths[] = {dir.file("taken"), dir.file("missing/last_battle_record.bin"),
                                 dir.file("read-only/last_battle_record.bin")};
    for (const std::string& path : paths) {
        // The superuser writes into a read-only directory all the same.
        if (path == paths[2] && ::geteuid() == 0) continue;
        EXPECT_FALSE(writeBattleRecord(path, recordOfTicks(3))) << path;
        // No temporary file may stay beside the target after a failure.
        EXPECT_NE(::access((path + ".tmp").c_str(), F_OK), 0) << path;
    }
    ::chmod(dir.file("read-only").c_str(), 0700);
}

}  // namespace
