/*
 * Checks a queue that passes byte blocks from one thread to another. A block enters by push, or by
 * reserve followed by commit, and leaves by pop; the receiver must then give it back with
 * releaseBlock. The constructor arguments choose an event to wait on, a length prefix and a limit
 * on the bytes held. Single-threaded tests pin each rule, and the last one runs a real producer
 * against a consumer.
 */
#include "game/foundation/MessageQueue.h"

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Takes one block, not the whole queue, and copies it before releasing it. An empty queue gives an
// empty vector.
Bytes popAll(MessageQueue& queue) {
    uint32_t length = 0;
    uint8_t* block = queue.pop(length);
    if (block == nullptr) return {};
    Bytes bytes(block, block + length);
    queue.releaseBlock(block);
    return bytes;
}

TEST(MessageQueue, HandsBlocksOutInPushOrderWithoutPrefix) {
    MessageQueue queue(false, false);
    const Bytes first = {1, 2, 3};
    const Bytes second = {4, 5, 6, 7, 8};
    ASSERT_TRUE(queue.push(first.data(), 3));
    ASSERT_TRUE(queue.push(second.data(), 5));
    EXPECT_EQ(queue.count(), 2);
    EXPECT_EQ(popAll(queue), first);
    EXPECT_EQ(popAll(queue), second);
    EXPECT_EQ(queue.count(), 0);
}

TEST(MessageQueue, ThePrefixPutsTheDataLengthInFront) {
    MessageQueue queue(false, true);
    const Bytes message = {0xAA, 0xBB, 0xCC};
    ASSERT_TRUE(queue.push(message.data(), 3));
    // The prefix is four bytes, lowest first, and counts the data alone: 3, not 7.
    EXPECT_EQ(popAll(queue), (Bytes{3, 0, 0, 0, 0xAA, 0xBB, 0xCC}));
}

TEST(MessageQueue, PopOnAnEmptyQueueAnswersNullAndLengthZero) {
    MessageQueue queue(false, false);
    // A non-zero start shows that pop itself clears the length.
    uint32_t length = 77;
    EXPECT_EQ(queue.pop(length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(MessageQueue, APushWhoseBlockCannotBeHadQueuesNothing) {
    MessageQueue queue(false, true);
    // A single byte is enough behind this huge length, as the push must fail before reading. In 32
    // bits, UINT32_MAX - 1 plus the 4 prefix bytes would wrap to 2.
    const uint8_t byte = 0;
    // With its prefix the block would be longer than a block can be; nothing is read or queued.
    EXPECT_FALSE(queue.push(&byte, UINT32_MAX - 1));
    EXPECT_EQ(queue.count(), 0);
}

TEST(MessageQueue, AReservedBlockIsFilledInPlaceAndQueuedOnCommit) {
    MessageQueue queue(false, true);
    // The pointer is to the data area behind the prefix, and the same pointer goes back to commit
    // or discard.
    uint8_t* room = queue.reserve(3);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(queue.count(), 0);
    std::memcpy(room, "abc", 3);
    queue.commit(room);
    queue.discard(queue.reserve(5));  // given back, never queued
    EXPECT_EQ(popAll(queue), (Bytes{3, 0, 0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(queue.count(), 0);
    EXPECT_EQ(queue.heldBytes(), 0u);
}

TEST(MessageQueue, TheBytesHeldAreBoundedUntilTheirBlocksAreReleased) {
    // With a limit of 10, 11 bytes never fit. After 6 are held, 5 more would make 11 and are
    // refused, while 4 reach the limit exactly.
    MessageQueue queue(false, false, 10);
    const uint8_t bytes[11] = {};
    EXPECT_FALSE(queue.push(bytes, 11));
    EXPECT_TRUE(queue.push(bytes, 6));
    EXPECT_FALSE(queue.push(bytes, 5));
    EXPECT_EQ(queue.reserve(5), nullptr);
    EXPECT_TRUE(queue.push(bytes, 4));
    EXPECT_EQ(queue.heldBytes(), 10u);

    uint32_t length = 0;
    uint8_t* popped = queue.pop(length);
    EXPECT_FALSE(queue.push(bytes, 1));  // a popped block still counts until it is released
    // Releasing the 6-byte block leaves 4 held, so another 6 fit again.
    queue.releaseBlock(popped);
    EXPECT_TRUE(queue.push(bytes, 6));
    EXPECT_EQ(queue.count(), 2);
}

TEST(MessageQueue, EveryPushSetsTheEventAndAWaitTakesIt) {
    MessageQueue queue(true, true);
    ASSERT_NE(queue.event(), nullptr);
    // The first wait uses up the signal the event was made with, so the later one can only be
    // satisfied by the push.
    EXPECT_EQ(queue.event()->wait(0), ThreadEvent::kSignalled) << "made signalled";
    EXPECT_EQ(queue.event()->wait(0), ThreadEvent::kTimedOut) << "auto-reset";
    const uint8_t byte = 9;
    queue.push(&byte, 1);
    EXPECT_EQ(queue.event()->wait(1000), ThreadEvent::kSignalled);
    EXPECT_EQ(MessageQueue(false, false).event(), nullptr);
    popAll(queue);
}

TEST(MessageQueue, QueuedBlocksGoWithTheQueue) {
    auto queue = std::make_unique<MessageQueue>(false, true);
    const Bytes message(300, 7);
    for (int i = 0; i < 10; ++i) queue->push(message.data(), 300);
    queue.reset();  // leak detection would report any block left behind
}

// One producer and one consumer, as the transport's threads use a queue: every block arrives
// once, whole and in order. Run under ThreadSanitizer this also shows the pool's free lists
// and the queue's count are shared soundly.
TEST(MessageQueue, OneProducerAndOneConsumerThreadPassEveryBlockInOrder) {
    constexpr uint32_t kBlocks = 20000;
    MessageQueue queue(true, false);
    std::thread producer([&queue] {
        Bytes message;
        for (uint32_t i = 0; i < kBlocks; ++i) {
            // Lengths run from 4 to 703 so blocks of many sizes are mixed. The first four bytes
            // hold the sequence number and the rest repeat its low byte.
            message.assign(4 + i % 700, static_cast<uint8_t>(i));
            std::memcpy(message.data(), &i, 4);
            // A refused push is tried again at once, so no number is skipped.
            while (!queue.push(message.data(), static_cast<uint32_t>(message.size()))) {
            }
        }
    });
    uint32_t expected = 0;
    bool intact = true;
    while (expected < kBlocks) {
        uint32_t length = 0;
        uint8_t* block = queue.pop(length);
        if (block == nullptr) {
            // Wait only after pop found nothing: the event resets itself, so several pushes may
            // leave one signal, and waiting after each block could stall with blocks still queued.
            // The timeout makes the loop look again in any case.
            queue.event()->wait(10);
            continue;
        }
        uint32_t sequence = 0;
        std::memcpy(&sequence, block, 4);
        // For block 300 the length is 304 and the last byte 44, which is 300 modulo 256. A block
        // of 4 bytes is all sequence number and has no filler to check.
        intact = intact && sequence == expected && length == 4 + expected % 700 &&
                 (length == 4 || block[length - 1] == static_cast<uint8_t>(expected));
        queue.releaseBlock(block);
        ++expected;
    }
    // The thread must be joined before its object is destroyed, and after that the count can no
    // longer change.
    producer.join();
    EXPECT_TRUE(intact);
    EXPECT_EQ(queue.count(), 0);
}

}  // namespace
