/*
 * Resolves a guide name to a node by running the lookup registered for it. Fixed names are tried
 * first, and a fixed lookup that answers null ends the search without trying the prefixes.
 */
#include "game/data/GuideNames.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"

void GuideNames::add(std::vector<std::pair<std::string, Node>> names) {
    for (auto& [name, node] : names) {
        // An existing entry is left in place by try_emplace, so slot is either the new empty one
        // or the old one to overwrite.
        auto [slot, added] = m_fixed.try_emplace(name);
        if (!added) CCLog("GuideNames: \"%s\" named again; the later lookup answers", name.c_str());
        slot->second = std::move(node);
    }
}

void GuideNames::addNumbered(std::vector<std::pair<std::string, NumberedNode>> prefixes) {
    for (auto& [prefix, node] : prefixes) {
        // An empty prefix would match every name.
        if (prefix.empty()) CC_TRAP("GuideNames: empty prefix");
        bool replaced = false;
        for (auto& [known, lookup] : m_numbered)
            if (known == prefix) {
                CCLog("GuideNames: \"%s\" named again; the later lookup answers", prefix.c_str());
                lookup = std::move(node);
                replaced = true;
            }
        if (!replaced) m_numbered.emplace_back(std::move(prefix), std::move(node));
    }
}

CCNode* GuideNames::locate(const std::string& name) const {
    if (auto found = m_fixed.find(name); found != m_fixed.end()) return found->second();
    for (const auto& [prefix, node] : m_numbered)
        if (name.compare(0, prefix.size(), prefix) == 0) {
            // The number is read as atoi reads it, but one past int32_t names no node.
            errno = 0;
            // "army-slot-2" after the prefix "army-slot-" gives 2; with no digits the number is 0,
            // and the lookup is still called.
            const long long number = std::strtoll(name.c_str() + prefix.size(), nullptr, 10);
            if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return nullptr;
            return node(static_cast<int32_t>(number));
        }
    return nullptr;
}
