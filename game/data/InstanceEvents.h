#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"

// The events of the campaign: what the progress manager posts and handles, and what the
// hub's chapter and stage views post to the hub.

// The campaign progress changed (instance data, a result, a new group award).
struct InstanceDataChangedEvent : GameEvent {
    static const GameEventId kId;
    InstanceDataChangedEvent() : GameEvent{kId} {}
};

// The meat hill's time, switch or meat changed.
struct MeatHillChangedEvent : GameEvent {
    static const GameEventId kId;
    MeatHillChangedEvent() : GameEvent{kId} {}
};

// A meat hill battle began: the hunt's instance record keeps the meat the server reports left.
struct InstanceRecordValueEvent : GameEvent {
    static const GameEventId kId;
    InstanceRecordValueEvent(int32_t instance, int32_t v)
        : GameEvent{kId}, instanceId(instance), value(v) {}
    int32_t instanceId;
    int32_t value;
};

// A contest battle began, or the campaign was reset: the contest opponent list is emptied.
struct ContestListResetEvent : GameEvent {
    static const GameEventId kId;
    ContestListResetEvent() : GameEvent{kId} {}
};

// A battle was bought for diamonds: one more battle left.
struct InstanceBattleBoughtEvent : GameEvent {
    static const GameEventId kId;
    InstanceBattleBoughtEvent() : GameEvent{kId} {}
};

// A stage (flag 0) or the meat hill (flag 1) may start: the hub starts its battle.
struct TranscriptConfirmEvent : GameEvent {
    static const GameEventId kId;
    TranscriptConfirmEvent(int32_t instance, int32_t f)
        : GameEvent{kId}, instanceId(instance), flag(f) {}
    int32_t instanceId;
    int32_t flag;
};

// A stage or the meat hill was asked for with no battle left: the hub offers to buy one.
struct ShowTranscriptPromptEvent : GameEvent {
    static const GameEventId kId;
    ShowTranscriptPromptEvent(int32_t instance, int32_t f)
        : GameEvent{kId}, instanceId(instance), flag(f) {}
    int32_t instanceId;
    int32_t flag;
};

// A group's award may be taken: its award box opens.
struct ShowGroupAwardEvent : GameEvent {
    static const GameEventId kId;
    explicit ShowGroupAwardEvent(int32_t g) : GameEvent{kId}, group(g) {}
    int32_t group;
};

// Show (or hide) a group's rewards on the hub's detail panel.
struct InstanceGroupDetailEvent : GameEvent {
    static const GameEventId kId;
    InstanceGroupDetailEvent(bool s, int32_t g) : GameEvent{kId}, show(s), group(g) {}
    bool show;
    int32_t group;
};

// A stage was selected on the stage map.
struct InstanceStageSelectedEvent : GameEvent {
    static const GameEventId kId;
    explicit InstanceStageSelectedEvent(int32_t instance) : GameEvent{kId}, instanceId(instance) {}
    int32_t instanceId;
};

// A stage was tapped: selected or not, and its id.
struct InstanceStageEnterEvent : GameEvent {
    static const GameEventId kId;
    InstanceStageEnterEvent(bool s, int32_t instance)
        : GameEvent{kId}, selected(s), instanceId(instance) {}
    bool selected;
    int32_t instanceId;
};

// Back from a chapter's stage map to the chapter list.
struct InstanceChapterClearedEvent : GameEvent {
    static const GameEventId kId;
    InstanceChapterClearedEvent() : GameEvent{kId} {}
};

// An open chapter was chosen: its stage map shows.
struct InstanceChapterSelectedEvent : GameEvent {
    static const GameEventId kId;
    explicit InstanceChapterSelectedEvent(int32_t g) : GameEvent{kId}, group(g) {}
    int32_t group;
};

// A closed chapter was chosen: the notice why shows.
struct InstanceChapterDetailEvent : GameEvent {
    static const GameEventId kId;
    explicit InstanceChapterDetailEvent(int32_t g) : GameEvent{kId}, group(g) {}
    int32_t group;
};

// The chest of a stage map was tapped while its award is due: the stages are deselected.
struct GroupRewardChangedEvent : GameEvent {
    static const GameEventId kId;
    GroupRewardChangedEvent() : GameEvent{kId} {}
};
