/*
 * Gives each hero and bag event type its own id from nextGameEventId(); the constructors stamp
 * that id into the GameEvent base, and subscribers match on it. The ids are set at run time, so
 * another file's static initialiser may run too early to find them set.
 */
#include "game/data/HeroEvents.h"

// Dealt out in this order at static initialisation of this file.
const GameEventId HeroStateChangedEvent::kId = nextGameEventId();
const GameEventId HeroPromoteUnlockedEvent::kId = nextGameEventId();
const GameEventId HeroStarUpEvent::kId = nextGameEventId();
const GameEventId HeroQualityUpEvent::kId = nextGameEventId();
const GameEventId HeroEliteUpEvent::kId = nextGameEventId();
const GameEventId YellowPointAddedEvent::kId = nextGameEventId();
const GameEventId HeroSkillResetEvent::kId = nextGameEventId();
const GameEventId HeroDefenceSlotChangedEvent::kId = nextGameEventId();
const GameEventId DefenceHeroChangedEvent::kId = nextGameEventId();
const GameEventId ItemsChangedEvent::kId = nextGameEventId();
const GameEventId StoreItemBoughtEvent::kId = nextGameEventId();
const GameEventId CloseHeroUpgradeEvent::kId = nextGameEventId();
const GameEventId BeyondGodShortEvent::kId = nextGameEventId();
const GameEventId SoulProbabilityBoughtEvent::kId = nextGameEventId();
