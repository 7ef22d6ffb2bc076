#pragma once
#include "game/foundation/f_singleton.h"

// The player's achievement progress. Start-up makes it in its place among the
// managers; what it holds comes with its screens.
class AchievementManager : public f_singleton<AchievementManager, static_instance_policy> {};
