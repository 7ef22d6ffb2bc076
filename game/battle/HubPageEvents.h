#pragma once
#include <cstdint>
#include <string>

#include "game/foundation/GameEvent.h"

// The events between the battle hub's door pages (hunt, yinglingdian, contest), their paid
// boxes and the contest cards.

// The hunt was refreshed (2) or opened (1) for diamonds: the hunt page shows the new hunt.
struct RoshanRefreshedEvent : GameEvent {
    static const GameEventId kId;
    explicit RoshanRefreshedEvent(int32_t k) : GameEvent{kId}, kind(k) {}
    int32_t kind;
};

// The contest opponents were changed for diamonds: the contest door closes and re-opens.
struct MatchRefreshedEvent : GameEvent {
    static const GameEventId kId;
    MatchRefreshedEvent() : GameEvent{kId} {}
};

// A contest battle against an opponent of the list starts.
struct StartContestBattleEvent : GameEvent {
    static const GameEventId kId;
    StartContestBattleEvent(int32_t opponent, int32_t s, std::string n)
        : GameEvent{kId}, opponentId(opponent), slot(s), name(std::move(n)) {}
    int32_t opponentId;
    int32_t slot;
    std::string name;
};

// A contest opponent already beaten with one or two stars: the hub offers a paid battle.
struct ShowContestPromptEvent : GameEvent {
    static const GameEventId kId;
    ShowContestPromptEvent(int32_t opponent, int32_t s, int32_t st, std::string n)
        : GameEvent{kId}, opponentId(opponent), slot(s), stars(st), name(std::move(n)) {}
    int32_t opponentId;
    int32_t slot;
    int32_t stars;
    std::string name;
};

// A contest card was tapped: the hub shows what beating its opponent earns.
struct ContestCardDetailEvent : GameEvent {
    static const GameEventId kId;
    ContestCardDetailEvent(int32_t items, int32_t medals)
        : GameEvent{kId}, itemReward(items), medalReward(medals) {}
    int32_t itemReward;
    int32_t medalReward;
};

// The contest card of a slot was selected: only that card shows its frame.
struct ContestOpponentSelectedEvent : GameEvent {
    static const GameEventId kId;
    explicit ContestOpponentSelectedEvent(int32_t s) : GameEvent{kId}, slot(s) {}
    int32_t slot;
};

// The hunt's door opens (or closes when open): the hunt page again after a refresh.
struct OpenRoshanDoorEvent : GameEvent {
    static const GameEventId kId;
    OpenRoshanDoorEvent() : GameEvent{kId} {}
};

// The contest's door opens (or closes when open): the list arrived or the change is over.
struct OpenMatchDoorEvent : GameEvent {
    static const GameEventId kId;
    OpenMatchDoorEvent() : GameEvent{kId} {}
};
