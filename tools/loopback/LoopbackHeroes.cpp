/*
 * Moves heroes between free, defending and dispatched by rewriting the assignment in the player's
 * own hero records, so nothing but the revive count is held here. A request is matched by id, its
 * hero found by type, and the move made only from the state it may start in.
 */
#include "tools/loopback/LoopbackHeroes.h"

#include "game/foundation/hashName.h"

namespace {

constexpr int16_t kFree = 0;
constexpr int16_t kDefending = 1;
constexpr int16_t kDispatched = 2;

LoopbackPlayerFile::Hero* heroOf(LoopbackPlayerFile& player, uint16_t type) {
    for (LoopbackPlayerFile::Hero& hero : player.heroes)
        if (hero.type == static_cast<int16_t>(type)) return &hero;
    return nullptr;
}

}  // namespace

bool LoopbackHeroes::take(uint32_t id, const NetReader& r, LoopbackPlayerFile& player) {
    uint16_t type = 0;
    uint32_t post = 0;
    if (id == messageId("NET_SIC_hero_dispatch") ||
        id == messageId("NET_SIC_hero_cancel_dispatch")) {
        const bool dispatch = id == messageId("NET_SIC_hero_dispatch");
        LoopbackPlayerFile::Hero* hero = r.u16At(8, type) ? heroOf(player, type) : nullptr;
        // Dispatch needs a free hero and its cancel a dispatched one, so a defender keeps both
        // assignment and post.
        if (hero && hero->assignment == (dispatch ? kFree : kDispatched))
            hero->assignment = dispatch ? kDispatched : kFree;
        return true;
    }
    if (id == messageId("NET_SIC_hero_defend") || id == messageId("NET_SIC_hero_cancel_defend")) {
        const bool defend = id == messageId("NET_SIC_hero_defend");
        // A request too short for either field gives null, yet still counts as taken.
        LoopbackPlayerFile::Hero* hero =
            r.u32At(8, post) && r.u16At(12, type) ? heroOf(player, type) : nullptr;
        if (!hero) return true;
        if (defend && hero->assignment == kFree) {
            hero->assignment = kDefending;
            hero->post = static_cast<int32_t>(post);
        } else if (!defend && hero->assignment == kDefending &&
                   hero->post == static_cast<int32_t>(post)) {
            // The post had to match too: cancelling post 7 leaves a defender of post 9 in place.
            hero->assignment = kFree;
            hero->post = -1;
        }
        return true;
    }
    if (id == messageId("NET_SIC_hero_relive_all")) {
        // Counted even with no heroes held; assignments and posts stay.
        ++m_relives;
        for (LoopbackPlayerFile::Hero& hero : player.heroes) {
            hero.energy = LoopbackPlayerFile::kFullEnergy;
            hero.reviveSeconds = 0;
        }
        return true;
    }
    return false;
}
