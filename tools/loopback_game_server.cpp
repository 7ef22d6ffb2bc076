// The loopback game server: listens on 127.0.0.1 and the given port (an ephemeral one when
// none is given), prints the address it listens on, and logs the id and size of every request
// it reads, until it is interrupted or terminated.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetReader.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

constexpr long kMaxPort = 65535;

bool parsePort(const char* text, long& port) {
    char* end = nullptr;
    port = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && port >= 0 && port <= kMaxPort;
}

void logRequest(const Bytes& request) {
    const NetReader reader(request.data(), request.size());
    NetMsgHeader header;
    if (!reader.u32At(NetMsgHeader::kIdOffset, header.id) ||
        !reader.u32At(NetMsgHeader::kSizeOffset, header.size)) {
        std::printf("request of %zu bytes, too short for a message header\n", request.size());
    } else {
        std::printf("request 0x%08X of %zu bytes (size field %u)\n", header.id, request.size(),
                    header.size);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    long port = 0;
    if (argc > 2 || (argc == 2 && !parsePort(argv[1], port))) {
        std::fprintf(stderr, "usage: %s [port]\n", argv[0]);
        return 2;
    }
    // The signals that end the program are taken by sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    LoopbackGameServer server(static_cast<uint16_t>(port));
    if (!server.ok()) {
        std::fprintf(stderr, "loopback_game_server: %s\n", server.error().c_str());
        return 1;
    }
    server.onRequest(logRequest);
    std::printf("listening on 127.0.0.1:%u\n", server.port());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
