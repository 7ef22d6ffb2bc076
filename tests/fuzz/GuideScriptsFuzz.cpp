// Any bytes as the guide's script file: the load must finish without a crash or undefined
// behaviour, every rule it built must answer its value and every action its jump, and every
// chain of next scripts it kept must end (a cycle would pass its scripts round for ever).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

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

// Follows the next scripts from the named one: more steps than there are scripts go round.
void followToTheEnd(const InstructionScripts& scripts, const std::string& first) {
    size_t steps = 0;
    for (auto found = scripts.find(first); found != scripts.end();) {
        if (++steps > scripts.size()) __builtin_trap();
        const std::string& next = found->second.nextScript;
        found = next.empty() ? scripts.end() : scripts.find(next);
    }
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
        followToTheEnd(guide->scripts(), name);
    }
    return 0;
}
