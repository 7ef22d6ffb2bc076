#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"

// The game events of the heroes and the bag, posted by HeroManager and ItemManager for the
// village, the battle screens and the hero and item screens. Ids dealt out like GameEvents.h's.

// A hero's energy or revive timer changed.
struct HeroStateChangedEvent : GameEvent {
    static const GameEventId kId;
    explicit HeroStateChangedEvent(int32_t type) : GameEvent{kId}, heroType(type) {}
    int32_t heroType;
};

// The first hero reached star level 3: promotion opens.
struct HeroPromoteUnlockedEvent : GameEvent {
    static const GameEventId kId;
    HeroPromoteUnlockedEvent() : GameEvent{kId} {}
};

struct HeroStarUpEvent : GameEvent {
    static const GameEventId kId;
    explicit HeroStarUpEvent(int32_t type) : GameEvent{kId}, heroType(type) {}
    int32_t heroType;
};

// The village finished playing a hero's upgrade effect: the hero upgrade panels close.
struct CloseHeroUpgradeEvent : GameEvent {
    static const GameEventId kId;
    CloseHeroUpgradeEvent() : GameEvent{kId} {}
};

// A beyond-god step raised the hero's quality.
struct HeroQualityUpEvent : GameEvent {
    static const GameEventId kId;
    explicit HeroQualityUpEvent(int32_t type) : GameEvent{kId}, heroType(type) {}
    int32_t heroType;
};

// A beyond-god step was refused for want of yellow points: the hero console explains them.
struct BeyondGodShortEvent : GameEvent {
    static const GameEventId kId;
    explicit BeyondGodShortEvent(int32_t type) : GameEvent{kId}, heroType(type) {}
    int32_t heroType;
};

// A promotion made the hero elite.
struct HeroEliteUpEvent : GameEvent {
    static const GameEventId kId;
    explicit HeroEliteUpEvent(int32_t type) : GameEvent{kId}, heroType(type) {}
    int32_t heroType;
};

// The server answered a yellow-point request (either way).
struct YellowPointAddedEvent : GameEvent {
    static const GameEventId kId;
    explicit YellowPointAddedEvent(int32_t type) : GameEvent{kId}, heroType(type) {}
    int32_t heroType;
};

struct HeroSkillResetEvent : GameEvent {
    static const GameEventId kId;
    explicit HeroSkillResetEvent(int32_t type) : GameEvent{kId}, heroType(type) {}
    int32_t heroType;
};

// A hero's assignment (0 free, 1 defending, 2 dispatched) changed from oldValue to newValue.
struct HeroDefenceSlotChangedEvent : GameEvent {
    static const GameEventId kId;
    HeroDefenceSlotChangedEvent(int32_t type, int32_t n, int32_t o)
        : GameEvent{kId}, heroType(type), newValue(n), oldValue(o) {}
    int32_t heroType;
    int32_t newValue;
    int32_t oldValue;
};

// The defender of a building's post changed: the building, and the hero now defending it (-1
// when the post was left).
struct DefenceHeroChangedEvent : GameEvent {
    static const GameEventId kId;
    DefenceHeroChangedEvent(int32_t building, int32_t hero)
        : GameEvent{kId}, buildingId(building), heroId(hero) {}
    int32_t buildingId;
    int32_t heroId;
};

// Items came into the bag from the server (lotteries, take-outs, purchases).
struct ItemsChangedEvent : GameEvent {
    static const GameEventId kId;
    ItemsChangedEvent() : GameEvent{kId} {}
};

// A platform purchase of an item pack was delivered.
struct StoreItemBoughtEvent : GameEvent {
    static const GameEventId kId;
    StoreItemBoughtEvent() : GameEvent{kId} {}
};

// A raised chance of soul drops was bought: the battle hub shows its soul button anew.
struct SoulProbabilityBoughtEvent : GameEvent {
    static const GameEventId kId;
    SoulProbabilityBoughtEvent() : GameEvent{kId} {}
};
