#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"

// Events of the village's edit flows, its ornaments, land previews and hero timers.

// A building of a store row is to be placed on the map.
struct PlaceNewBuildingEvent : GameEvent {
    static const GameEventId kId;
    PlaceNewBuildingEvent() : GameEvent{kId} {}
    PlaceNewBuildingEvent(int32_t k, int32_t goods, int32_t v)
        : GameEvent{kId}, kind(k), goodsId(goods), variant(v) {}
    int32_t kind = 0;
    int32_t goodsId = 0;
    int32_t variant = 0;  // appearance id
};

// A hero of a store row is offered for purchase on the map.
struct BuyHeroRequestEvent : GameEvent {
    static const GameEventId kId;
    BuyHeroRequestEvent() : GameEvent{kId} {}
    BuyHeroRequestEvent(int32_t goods, int32_t type)
        : GameEvent{kId}, goodsId(goods), heroType(type) {}
    int32_t goodsId = 0;
    int32_t heroType = 0;
};

struct AchievementPopupEvent : GameEvent {
    static const GameEventId kId;
    explicit AchievementPopupEvent(uint8_t f = 0) : GameEvent{kId}, flag(f) {}
    uint8_t flag = 0;
};

struct OrnamentChangedEvent : GameEvent {
    static const GameEventId kId;
    OrnamentChangedEvent(int32_t t, int32_t i, int32_t v)
        : GameEvent{kId}, type(t), id(i), value(v) {}
    int32_t type = 0;
    int32_t id = 0;
    int32_t value = 0;  // appearance id chosen
};

struct OrnamentFlagChangedEvent : GameEvent {
    static const GameEventId kId;
    OrnamentFlagChangedEvent(int32_t building, int32_t appearance)
        : GameEvent{kId}, buildingId(building), appearanceId(appearance) {}
    int32_t buildingId = 0;
    int32_t appearanceId = 0;
};

struct OrnamentSoldEvent : GameEvent {
    static const GameEventId kId;
    explicit OrnamentSoldEvent(int32_t building) : GameEvent{kId}, buildingId(building) {}
    int32_t buildingId = 0;
};

// The map picker: the ground skin in use (0 none) and the store goods to preview.
struct PickBuildingModeEvent : GameEvent {
    static const GameEventId kId;
    PickBuildingModeEvent(int32_t skin, int32_t goods)
        : GameEvent{kId}, skinInUse(skin), goodsId(goods) {}
    int32_t skinInUse = 0;
    int32_t goodsId = 0;
};

// A land preview ended without purchase: the goods id of the land to go back to.
struct LandPreviewCancelEvent : GameEvent {
    static const GameEventId kId;
    explicit LandPreviewCancelEvent(int32_t goods) : GameEvent{kId}, goodsId(goods) {}
    int32_t goodsId = 0;
};

// A land preview ended with the purchase.
struct LandBoughtEvent : GameEvent {
    static const GameEventId kId;
    LandBoughtEvent() : GameEvent{kId} {}
};

// A hero's revive or upgrade timer runs: its type.
struct HeroUpgradeProgressEvent : GameEvent {
    static const GameEventId kId;
    explicit HeroUpgradeProgressEvent(int32_t type) : GameEvent{kId}, heroType(type) {}
    int32_t heroType = 0;
};
