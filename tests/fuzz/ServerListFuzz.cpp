// Any bytes as a downloaded server list: the reader must fail or fill the table, never crash
// or stall, and every server it keeps must carry a dotted IPv4 address and a port that a
// connection can use; the default rule then picks only servers of the table.
#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/account/parseServerList.h"
#include "game/foundation/IFS.h"

namespace {

// One file held in memory, whatever path is asked for.
class MemoryFile : public IFS {
public:
    MemoryFile(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    int64_t read(void* buffer, const char* path) override {
        if (buffer && m_size > 0) std::memcpy(buffer, m_data, m_size);
        return static_cast<int64_t>(m_size);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

class CheckingOwner : public ServerListOwner {
public:
    void selectServer(const ServerListEntry& entry) override {
        if (serverTable.count(entry.id) == 0) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    CheckingOwner owner;
    if (!readServerList(file, "login_list.xml", owner)) {
        if (!owner.serverTable.empty()) std::abort();
        return 0;
    }
    for (const auto& [id, entry] : owner.serverTable) {
        in_addr address{};
        if (entry.id != id || entry.port < 1 || entry.port > 65535 ||
            inet_pton(AF_INET, entry.ip.c_str(), &address) != 1)
            std::abort();
    }
    selectDefaultServer(owner);
    return 0;
}
