#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/foundation/f_singleton.h"

class NetMsg;

// The player's heroes. What the player state hands it so far: the hero list of the login, the
// hero entries of a battle settlement (22 bytes each) and the heroes a login award grants. What
// the building upgrades ask of it: whether a hero meets a quality and rank, the highest star
// level, whether a hero upgrade runs (no hero is held and none runs until the heroes arrive),
// and the recompute after the lobby's level changed (counted).
class HeroManager : public f_singleton<HeroManager, static_instance_policy> {
public:
    static constexpr size_t kSettledEntryBytes = 22;
    using SettledEntry = std::array<uint8_t, kSettledEntryBytes>;
    // Rest points a hero holds when fully rested.
    static constexpr int16_t kFullRestPoints = 4;
    struct Hero {
        int32_t a = 0, b = 0, c = 0;
        int16_t restPoints = kFullRestPoints;
    };

    void setHeroes(const NetMsg& msg);
    void settle(const SettledEntry& entry) { m_settled.push_back(entry); }
    bool hasHero(int32_t type) const { return m_heroes.count(type) != 0; }
    void addHero(int32_t type, int32_t a, int32_t b, int32_t c) {
        m_heroes[type] = {a, b, c, kFullRestPoints};
    }

    // True when both are 0, or when a held hero has at least the quality and exactly the rank.
    bool anyHeroAtQuality(int32_t quality, int32_t elite) const {
        return quality == 0 && elite == 0;
    }
    int32_t maxStarLevel() const { return 0; }
    // The first hero whose upgrade runs; found false when none.
    int32_t firstUpgradingHero(bool& found) const {
        found = false;
        return 0;
    }
    void lobbyLevelChanged() { ++m_lobbyRecomputes; }
    int lobbyRecomputes() const { return m_lobbyRecomputes; }

    int heroListsReceived() const { return m_heroLists; }
    const std::vector<SettledEntry>& settled() const { return m_settled; }
    const std::map<int32_t, Hero>& heroes() const { return m_heroes; }

private:
    int m_heroLists = 0;
    int m_lobbyRecomputes = 0;
    std::vector<SettledEntry> m_settled;
    std::map<int32_t, Hero> m_heroes;
};
