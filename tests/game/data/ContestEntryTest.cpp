/*
 * Builds contest-list messages byte by byte and checks what readContestList makes of them.
 * contestList lays out a regular message, a test may then overwrite single fields, and read wraps
 * the bytes in a NetMsg and parses it. A message too short for all opponents must give no list at
 * all, not a partial one.
 */
#include "game/data/ContestEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/foundation/NetMsg.h"

namespace {

// Writes the lowest byte first whatever the host's byte order. Going through uint32_t keeps the
// shift well defined for negative numbers: -1 becomes four 0xFF bytes.
void putI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A contest list of the size given: 3 changes, opponent k with id 100 + k, name "p<k>",
// stars k - 1, medals 10 k and items k.
std::vector<uint8_t> contestList(size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    putI32(bytes, 4, static_cast<int32_t>(size));
    putI32(bytes, 8, 3);
    for (size_t k = 0; k < ContestList::kEntries; ++k) {
        const size_t at = 12 + k * ContestList::kEntryBytes;
        // An entry that would not fit whole stays out, so a short message is never written past
        // its end; with 12 bytes only the header is filled.
        if (at + ContestList::kEntryBytes > size) break;
        putI32(bytes, at, 100 + static_cast<int32_t>(k));
        const std::string name = "p" + std::to_string(k);
        std::memcpy(&bytes[at + 8], name.data(), name.size());
        putI32(bytes, at + 40, static_cast<int32_t>(k) - 1);
        putI32(bytes, at + 44, 10 * static_cast<int32_t>(k));
        putI32(bytes, at + 48, static_cast<int32_t>(k));
    }
    return bytes;
}

std::optional<ContestList> read(const std::vector<uint8_t>& bytes) {
    return readContestList(
        NetMsg(bytes.data(), NetMsgHeader{0, static_cast<uint32_t>(bytes.size())}));
}

TEST(ContestEntry, AListIsReadOnlyWithAllFiveOpponents) {
    EXPECT_FALSE(read(contestList(ContestList::kBytes - 1)));
    EXPECT_FALSE(read(contestList(12)));
    const std::optional<ContestList> list = read(contestList(ContestList::kBytes));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->refreshCount, 3);
    ASSERT_EQ(list->entries.size(), 5u);
    const ContestEntry& last = list->entries[4];
    EXPECT_EQ(last.opponentId, 104u);
    EXPECT_EQ(last.name, "p4");
    EXPECT_EQ(last.medalReward, 40);
    EXPECT_EQ(last.itemReward, 4);
}

TEST(ContestEntry, StarsAreClampedAndANameEndsWithinItsArray) {
    std::vector<uint8_t> bytes = contestList(ContestList::kBytes);
    // A name without a zero byte: the stars follow right after it.
    std::memset(&bytes[12 + 8], 'x', ContestList::kNameBytes);
    // Overwrites the last opponent's stars, 3 as built, with 9. The first opponent already carries
    // -1, so both ends of the range 0 to 3 are exercised.
    putI32(bytes, 12 + 4 * ContestList::kEntryBytes + 40, 9);
    const std::optional<ContestList> list = read(bytes);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->entries[0].name, std::string(ContestList::kNameBytes, 'x'));
    const int32_t stars[] = {0, 0, 1, 2, 3};  // sent: -1, 0, 1, 2, 9
    for (size_t k = 0; k < ContestList::kEntries; ++k)
        EXPECT_EQ(list->entries[k].stars, stars[k]) << k;
}

}  // namespace
