#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/foundation/f_singleton.h"

class NetMsg;

// The player's heroes. What the player state hands it so far: the hero list of the login, the
// hero entries of a battle settlement (22 bytes each) and the heroes a login award grants.
class HeroManager : public f_singleton<HeroManager, static_instance_policy> {
public:
    static constexpr size_t kSettledEntryBytes = 22;
    using SettledEntry = std::array<uint8_t, kSettledEntryBytes>;
    struct Hero {
        int32_t a = 0, b = 0, c = 0;
    };

    void setHeroes(const NetMsg& msg);
    void settle(const SettledEntry& entry) { m_settled.push_back(entry); }
    bool hasHero(int32_t type) const { return m_heroes.count(type) != 0; }
    void addHero(int32_t type, int32_t a, int32_t b, int32_t c) { m_heroes[type] = {a, b, c}; }

    int heroListsReceived() const { return m_heroLists; }
    const std::vector<SettledEntry>& settled() const { return m_settled; }
    const std::map<int32_t, Hero>& heroes() const { return m_heroes; }

private:
    int m_heroLists = 0;
    std::vector<SettledEntry> m_settled;
    std::map<int32_t, Hero> m_heroes;
};
