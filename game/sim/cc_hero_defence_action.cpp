/*
 * Keeps a guarding hero in one of two states, waiting or engaged. Waiting ticks only look for a
 * reason to engage; engaged ticks fight first and walk home if no fight is found. Reaching the
 * post returns it to waiting.
 */
#include "game/sim/cc_hero_defence_action.h"

#include "game/sim/cc_action_move.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_targeting.h"

namespace cc_engine {

cc_action_ptr cc_hero_defence_action::update(cc_unit& unit) {
    cc_hero& hero = static_cast<cc_hero&>(unit);
    const bool battle = hero.map()->battle_active();
    if (!m_engaged) {
        if (hero.position() != hero.guard_point()) {
            // Being off the post is reason enough, even outside a battle, so a hero whose guard
            // point moves walks to it.
            m_engaged = true;
        } else if (battle) {
            if (hero.strike_back_target() != -1) {
                m_engaged = true;
            } else {
                const int32_t countdown = m_scan_countdown;
                m_scan_countdown = sub32(countdown, 1);
                // The old value is tested, so the first battle tick spent waiting scans at once,
                // and 50 ticks without a scan follow each one.
                if (countdown < 1) {
                    m_scan_countdown = kScanTicks;
                    const cc_point<int32_t> post = hero.position();
                    const cc_unit* enemy = nearest_enemy(*hero.map(), post, enemy_mask(hero));
                    const int32_t radius = hero.guard_radius();
                    // Squares are compared, so no root is needed: a radius of 500 allows up to
                    // 250000.
                    if (enemy &&
                        dist2(enemy->position().x, enemy->position().y, post.x, post.y) <= mul32(radius, radius))
                        m_engaged = true;
                }
            }
        }
        return self();
    }
    if (battle) {
        cc_action_ptr next = cc_action_idle::update(hero);
        if (next.get() != this) {
            // Dropped so that a later walk home is planned afresh from wherever the fight ends.
            m_home_move = nullptr;
            return next;
        }
    }
    if (hero.return_to_guard()) {
        if (!m_home_move) m_home_move = make_planned_move(hero.guard_point(), 0);
        // The move returns itself while it is under way; another result means it has ended.
        if (m_home_move->update(hero) != m_home_move) {
            m_home_move = nullptr;
            m_engaged = false;
            hero.set_anim(kAnimStand);
        }
    }
    return self();
}

}  // namespace cc_engine
