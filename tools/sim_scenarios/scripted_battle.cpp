/*
 * Plays a battle_script on a fresh cc_game and records what happened in a battle_run. Signal
 * handlers count summons and skill hits while the loop applies the script's events, takes a
 * checksum and steps the world. The order within a tick is part of the result, since the checksums
 * are compared between runs.
 */
#include "tools/sim_scenarios/scripted_battle.h"

#include "game/sim/cc_action_move.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map_signals.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_signals.h"

using namespace cc_engine;

battle_run run_scripted_battle(const cc_unit_info_provider& provider, const battle_script& script,
                               bool replay) {
    cc_game game(&provider, replay);
    battle_run run;
    // Listening changes nothing in the simulation.
    game.map().signals().unit_added.connect([&run](int32_t, cc_unit* unit) {
        if (unit->id() <= kFirstSummonId) ++run.summoned;
        unit->signals().skill_hit.connect(
            [&run](int32_t, int32_t kind) { ++run.skill_hits[kind]; });
    });
    for (const scripted_building& building : script.buildings)
        game.place_building(building.team, building.info_id, building.origin, false);
    if (!replay) {
        for (int32_t i = 0; i < script.preparation_ticks; ++i) game.tick();
        game.set_battle_active(true);
        game.restart();
    }

    size_t next_deployment = 0;
    for (;;) {
        const int32_t tick = game.map().tick();
        const bool deployments_left = next_deployment < script.deployments.size();
        // Pending deployments hold the fight open while no attacker lives, as on tick 0 before the
        // first landing.
        if (tick == kFightTicks || game.count_alive(kTeamDefender, true) == 0 ||
            (game.count_alive(kTeamAttacker, true) == 0 && !deployments_left))
            break;
        // An entry behind a later one waits for it: with ticks 45, 30 both land on 45.
        for (; next_deployment < script.deployments.size() &&
               script.deployments[next_deployment].tick <= tick;
             ++next_deployment) {
            const scripted_deployment& deployment = script.deployments[next_deployment];
            cc_unit* unit = game.create_unit(kTeamAttacker, deployment.info_id, deployment.point);
            if (unit && deployment.walks)
                unit->set_action(make_planned_move(deployment.walk_to, deployment.stand_off));
        }
        // Blows come after the landings and are all scanned, so their order matters only within
        // one tick.
        for (const scripted_blow& blow : script.blows)
            if (blow.tick == tick)
                if (cc_unit* unit = game.map().find_unit(blow.unit_id))
                    unit->take_damage(blow.damage, nullptr);
        run.checksums.push_back(game.checksum());
        game.tick();
    }
    // The loop breaks before it records this state, so the final checksum is not in the checksums
    // list.
    run.final_tick = game.map().tick();
    run.final_checksum = game.checksum();
    run.attackers_left = game.count_alive(kTeamAttacker, true);
    run.defenders_left = game.count_alive(kTeamDefender, true);
    return run;
}
