// Any bytes as a configuration file: the load must fail or succeed, never crash, and every
// row it lists must answer its look-ups.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/Config.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    Config store;
    std::vector<std::string> keys;
    if (!store.loadXml("config/fuzz.xml", "id", &keys, &file)) return 0;
    for (const std::string& key : keys) {
        store.getString(key.c_str());
        store.getInt("id", key.c_str(), 0);
        store.getFloat("value", key.c_str(), 0.0f);
    }
    return 0;
}
