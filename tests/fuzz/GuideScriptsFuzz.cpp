// Any bytes as the guide's script file: the load must finish without a crash or undefined
// behaviour, and every rule it built must answer its value and every action its jump.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/data/InstructionSystem.h"
#include "game/foundation/IFS.h"

namespace {

// One file held in memory, whatever path is asked for.
class MemoryFile : public IFS {
public:
    MemoryFile(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    int64_t read(void* buffer, const char*) override {
        if (buffer && m_size > 0) std::memcpy(buffer, m_data, m_size);
        return static_cast<int64_t>(m_size);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

void answer(const i_continue_rule* rule) {
    if (rule) rule->value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstructionSystem* guide = InstructionSystem::instance();
    MemoryFile file(data, size);
    guide->clear();
    guide->load(&file);
    for (const auto& [name, script] : guide->scripts()) {
        answer(script.prerequisiteRule.get());
        answer(script.continueRule.get());
        answer(script.exceptionRule.get());
        for (const auto& action : script.actions) action->jump();
    }
    return 0;
}
