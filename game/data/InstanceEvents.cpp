/*
 * Defines the id of each campaign event; the constructors in the header hand it to GameEvent, and
 * subscribers such as InstanceManager register under it. The ids are filled by calls during static
 * initialization, so a static object in another source file must not read one while it is itself
 * being initialized.
 */
#include "game/data/InstanceEvents.h"

const GameEventId InstanceDataChangedEvent::kId = nextGameEventId();
const GameEventId MeatHillChangedEvent::kId = nextGameEventId();
const GameEventId InstanceRecordValueEvent::kId = nextGameEventId();
const GameEventId ContestListResetEvent::kId = nextGameEventId();
const GameEventId InstanceBattleBoughtEvent::kId = nextGameEventId();
const GameEventId TranscriptConfirmEvent::kId = nextGameEventId();
const GameEventId ShowTranscriptPromptEvent::kId = nextGameEventId();
const GameEventId ShowGroupAwardEvent::kId = nextGameEventId();
const GameEventId InstanceGroupDetailEvent::kId = nextGameEventId();
const GameEventId InstanceStageSelectedEvent::kId = nextGameEventId();
const GameEventId InstanceStageEnterEvent::kId = nextGameEventId();
const GameEventId InstanceChapterClearedEvent::kId = nextGameEventId();
const GameEventId InstanceChapterSelectedEvent::kId = nextGameEventId();
const GameEventId InstanceChapterDetailEvent::kId = nextGameEventId();
const GameEventId GroupRewardChangedEvent::kId = nextGameEventId();
