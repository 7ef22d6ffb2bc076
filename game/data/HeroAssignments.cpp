/*
 * Moves a hero between free, dispatched and defending, first in the local record and then by a
 * request to the server. Each step starts from one required slot, so repeating a step is refused
 * and a defending hero cannot be dispatched.
 */
#include "game/data/HeroAssignments.h"

#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"

namespace {

// The requests: a u16 hero at 8 (the dispatch with a u16 0 after it); the defence's u32 post at
// 8 and u16 hero at 12.
constexpr uint32_t kHeroDispatchBytes = 12;
constexpr uint32_t kHeroCancelDispatchBytes = 10;
// The u32 post fills 8 to 11 and the u16 hero 12 and 13, which makes 14 bytes.
constexpr uint32_t kHeroDefendBytes = 14;

// The held hero in the slot, or null.
tagHero* heroInSlot(int32_t heroId, int16_t slot) {
    // An unknown hero and one in another slot both give null, so callers need a single test.
    tagHero* hero = HeroManager::instance()->findHero(heroId);
    return hero && hero->assignment == slot ? hero : nullptr;
}

}  // namespace

bool HeroAssignments::dispatch(int32_t heroId) {
    tagHero* hero = heroInSlot(heroId, kFree);
    if (!hero) return false;
    HeroManager::instance()->setDefenceSlot(*hero, kDispatched);
    NetWriter request("NET_SIC_hero_dispatch", kHeroDispatchBytes);
    request.i16At(8, static_cast<int16_t>(heroId));
    request.u16At(10, 0);
    PlayerState::instance()->send(request);
    return true;
}

bool HeroAssignments::cancelDispatch(int32_t heroId) {
    tagHero* hero = heroInSlot(heroId, kDispatched);
    if (!hero) return false;
    HeroManager::instance()->setDefenceSlot(*hero, kFree);
    NetWriter request("NET_SIC_hero_cancel_dispatch", kHeroCancelDispatchBytes);
    request.i16At(8, static_cast<int16_t>(heroId));
    PlayerState::instance()->send(request);
    return true;
}

bool HeroAssignments::defend(int32_t post, int32_t heroId) {
    tagHero* hero = heroInSlot(heroId, kFree);
    if (!hero) return false;
    // Written before the slot changes, so setDefenceSlot already sees the hero's new post.
    hero->post = post;
    HeroManager::instance()->setDefenceSlot(*hero, kDefending);
    NetWriter request("NET_SIC_hero_defend", kHeroDefendBytes);
    request.i32At(8, post);
    request.i16At(12, static_cast<int16_t>(heroId));
    PlayerState::instance()->send(request);
    GameEventBus::instance()->post(DefenceHeroChangedEvent(post, heroId));
    return true;
}
