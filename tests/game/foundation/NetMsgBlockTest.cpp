/*
 * Checks the walk over a block of messages laid end to end, where each message's own size field
 * leads to the next. The visitor receives the address and size of each message and may end the
 * walk by answering false. The result tells a complete walk from a stopped or malformed one, and
 * offset and badSize say where and why it ended.
 */
#include "game/foundation/NetMsgBlock.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// A block of messages whose size fields say the given sizes; each message is as long as its
// size field says unless the block ends first.
Bytes blockOf(const std::vector<uint32_t>& sizes, size_t length) {
    Bytes block(length, 0);
    size_t at = 0;
    for (uint32_t size : sizes) {
        // The size goes in at offset 4, lowest byte first, and bytes beyond the block are left
        // out, which allows a header cut short.
        for (int i = 0; i < 4 && at + 4 + i < length; ++i)
            block[at + 4 + i] = static_cast<uint8_t>(size >> (8 * i));
        // Even a size below 8 moves on by a whole header.
        at += size < 8 ? 8 : size;
    }
    return block;
}

TEST(NetMsgBlock, VisitsEveryMessageInOrderBySizeField) {
    // 16 + 24 + 88 fills the 128 bytes exactly, with messages starting at 0, 16 and 40.
    const Bytes block = blockOf({16, 24, 88}, 128);
    NetMsgBlock messages(block.data(), 128);
    std::vector<std::pair<size_t, uint32_t>> seen;
    EXPECT_EQ(messages.walk([&](const uint8_t* at, uint32_t size) {
        seen.emplace_back(at - block.data(), size);
        return true;
    }),
              NetMsgBlock::End::Complete);
    EXPECT_EQ(seen, (std::vector<std::pair<size_t, uint32_t>>{{0, 16}, {16, 24}, {40, 88}}));
}

TEST(NetMsgBlock, AWrongSizeFieldEndsTheWalkBeforeTheMessageIsVisited) {
    struct Case {
        std::string what;
        std::vector<uint32_t> sizes;
        size_t length;
        uint32_t visited;
        uint32_t offset;
        uint32_t badSize;
    };
    // In "size past the end" the second message starts at 16 and claims 24, which ends at 40 in a
    // block of 32. In "header cut short" only 4 bytes remain at 16, so there is no size to read
    // and badSize is 0.
    const Case cases[] = {
        {"size 0", {16, 0}, 32, 1, 16, 0},
        {"size below the header", {16, 7}, 32, 1, 16, 7},
        {"size past the end", {16, 24}, 32, 1, 16, 24},
        {"size far past the end", {0xFFFFFFF0u}, 16, 0, 0, 0xFFFFFFF0u},
        {"header cut short", {16, 16}, 20, 1, 16, 0},
    };
    for (const Case& c : cases) {
        const Bytes block = blockOf(c.sizes, c.length);
        NetMsgBlock messages(block.data(), static_cast<uint32_t>(c.length));
        uint32_t visited = 0;
        // The answer here is always true, so the visitor cannot be what ends the walk.
        EXPECT_EQ(messages.walk([&](const uint8_t*, uint32_t) { return ++visited > 0; }),
                  NetMsgBlock::End::Malformed)
            << c.what;
        EXPECT_EQ(visited, c.visited) << c.what;
        EXPECT_EQ(messages.offset(), c.offset) << c.what;
        EXPECT_EQ(messages.badSize(), c.badSize) << c.what;
    }
}

TEST(NetMsgBlock, TheVisitorCanStopTheWalk) {
    const Bytes block = blockOf({16, 16, 16}, 48);
    NetMsgBlock messages(block.data(), 48);
    int visited = 0;
    EXPECT_EQ(messages.walk([&](const uint8_t*, uint32_t) { return ++visited < 2; }),
              NetMsgBlock::End::Stopped);
    EXPECT_EQ(visited, 2);
    // The offset stays at the start of the message the visitor refused, not behind it.
    EXPECT_EQ(messages.offset(), 16u);
}

}  // namespace
