#pragma once
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/TcpClient.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameWorld.h"

// A loopback game server over a real socket, with one client connected before each test.
class LoopbackClientTest : public ::testing::Test {
protected:
    explicit LoopbackClientTest(const LoopbackPlayerFile& player) : world(player) {}

    void SetUp() override {
        ASSERT_TRUE(world.ok());
        ASSERT_TRUE(client.openSocket(0));
        ASSERT_TRUE(client.connect("127.0.0.1", world.port()));
        ASSERT_TRUE(waitUntil([this] { return client.isConnected(); }));
    }
    void TearDown() override { client.close(); }

    // The server handles the requests in order: once the answer to one has come, those before
    // it are handled.
    void send(const std::vector<Bytes>& requests) {
        for (const Bytes& request : requests)
            ASSERT_TRUE(client.send(request.data(), static_cast<uint32_t>(request.size())));
    }
    // The next answer (one message to a frame); empty when none came in time.
    Bytes nextAnswer() {
        const uint8_t* block = nullptr;
        uint32_t length = 0;
        waitUntil([&] { return (block = client.popReceived(length)) != nullptr; });
        if (block == nullptr) return {};
        Bytes bytes(block, block + length);
        client.freeReceived(block);
        return bytes;
    }

    LoopbackGameWorld world;
    TcpClient client;
};
