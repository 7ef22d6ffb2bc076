/*
 * Evaluates the guide's conditions against live state: the screen callbacks, UI nodes and clock of
 * InstructionSystem, and the player's records in the managers. Each check() gives the plain
 * result, and the base class's value() applies negate to it. Results are not cached, so the same
 * rule can change its answer between calls. TimeRule alone keeps a moment of its own, which
 * start() renews.
 */
#include "game/data/i_continue_rule.h"

#include <cmath>

#include "engine/CCNode.h"
#include "engine/core/CCCommon.h"
#include "game/data/AchievementManager.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/hasHero.h"
#include "game/foundation/AccountPlatform.h"

namespace {

// The hero assignments the rules ask about.
constexpr int16_t kDefending = 1;
constexpr int16_t kTakenIntoBattle = 2;

double guideNow() {
    return InstructionSystem::instance()->clock();
}

const InstructionSystem::Screens& screens() {
    return InstructionSystem::instance()->screens();
}

// In the running scene, visible, and every ancestor visible.
bool isShown(const CCNode* node) {
    if (!node || !node->isRunning()) return false;
    // A hidden ancestor hides the node while the node's own flag still says visible, so the walk
    // goes up to the root.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

bool UIContinueRule::check() const {
    return isShown(InstructionSystem::instance()->uiNode(uiName)) == expectVisible;
}

bool UnitExistRule::check() const {
    // A screen callback may be unset; the check is then false, which a negated rule turns into
    // true.
    return screens().hasUnit && screens().hasUnit(typeId, side);
}

bool UnitSelectRule::check() const {
    if (!screens().selectedUnit || !screens().findGuideUnit) return false;
    cc_engine::cc_unit* selected = screens().selectedUnit();
    // The null test on selected matters: with nothing selected and no guide unit found, two null
    // pointers would compare equal.
    return selected && selected == screens().findGuideUnit(id, idType);
}

bool building_exist_rule::check() const {
    return screens().hasBuilding &&
           screens().hasBuilding(kind, side, minLevel, maxLevel, ignoreUpgrade);
}

bool instance_state_rule::check() const {
    const InstanceManager* instances = InstanceManager::instance();
    const InstanceProgress* stage = instances->progressOf(instanceId);
    if (mode == "opened") return stage && stage->open;
    // Won at least once: a stage keeps its stars once won.
    if (mode == "passed") return stage && stage->open && stage->stars >= 1;
    // This mode leaves the answer to the manager and does not use the progress record, unlike
    // "opened", which reads the record's own flag.
    if (mode == "enabled") return instances->isOpen(instanceId);
    if (mode == "star") return stage && stage->stars >= number;
    // Counts battles for the player as a whole; instanceId plays no part.
    if (mode == "has_life") return instances->battleCount() > 0;
    return true;
}

bool hero_rule::check() const {
    const HeroManager* heroes = HeroManager::instance();
    // Tested before the ownership check because this mode does not use heroId.
    if (mode == "hasAny") return !heroes->heroes().empty();
    // Also keeps the pointer below from being null, as hasHero makes the same lookup.
    if (!hasHero(heroId)) return false;
    const tagHero* hero = heroes->findHero(heroId);
    if (mode == "star") return hero->starLevel >= number;
    // The record's level is its quality: the level the hero console raises.
    if (mode == "level") return hero->quality >= number;
    if (mode == "carry") return hero->assignment == kTakenIntoBattle;
    if (mode == "defence") return hero->assignment == kDefending;
    // "exist" ends here too: passing the ownership check is all it asks.
    return true;
}

bool achievement_rule::check() const {
    const AchievementRecord* record = AchievementManager::instance()->find(achievementId);
    if (!record) {
        CCLog("achievement_rule: no record of achievement %d; the rule does not hold",
              achievementId);
        return false;
    }
    return record->step >= step;
}

bool instro_id_rule::check() const {
    // One shared bit is enough: mask 6 holds for flags 4. A mask of 0 gives false whatever the
    // flags.
    return (PlayerState::instance()->guideFlags() & static_cast<uint32_t>(mask)) != 0;
}

// Taking the time here gives the rule a valid start even if start() is never called.
TimeRule::TimeRule() : startTime(guideNow()) {}

void TimeRule::start() {
    startTime = guideNow();
}

bool TimeRule::check() const {
    // Whole milliseconds, as the elapsed time is counted.
    const double elapsedMs = std::floor((guideNow() - startTime) * 1000.0);
    // Rounding down means the rule never holds early: after 0.9996 s the count is 999 ms, which is
    // still short of 1 second.
    return elapsedMs * 0.001 >= seconds;
}

bool GoodLuckRule::check() const {
    // The own and the regional channel have no lucky draw.
    const int32_t channel = AccountPlatform::instance()->channelId();
    const bool pending = channel != AccountPlatform::kOwnChannel &&
                         channel != AccountPlatform::kRegionalChannel &&
                         InstructionSystem::instance()->goodLuckPending();
    // On the two excluded channels pending is false, so there the check is true only when expected
    // is false.
    return pending == expected;
}
