/*
 * Gives each village event type its id, which the constructors then put into the GameEvent base.
 * Static initialisation has no fixed order across source files, so another file's static
 * initialiser must not rely on these ids being set.
 */
#include "game/foundation/VillageEvents.h"

// Dealt out in this order at static initialisation of this file.
const GameEventId PlaceNewBuildingEvent::kId = nextGameEventId();
const GameEventId BuyHeroRequestEvent::kId = nextGameEventId();
const GameEventId AchievementPopupEvent::kId = nextGameEventId();
const GameEventId OrnamentChangedEvent::kId = nextGameEventId();
const GameEventId OrnamentFlagChangedEvent::kId = nextGameEventId();
const GameEventId OrnamentSoldEvent::kId = nextGameEventId();
const GameEventId PickBuildingModeEvent::kId = nextGameEventId();
const GameEventId LandPreviewCancelEvent::kId = nextGameEventId();
const GameEventId LandBoughtEvent::kId = nextGameEventId();
const GameEventId HeroUpgradeProgressEvent::kId = nextGameEventId();
