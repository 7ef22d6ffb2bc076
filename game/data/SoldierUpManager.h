#pragma once
#include "game/foundation/f_singleton.h"

// The soldier research of the village; its records arrive with the initial data. Start-up makes it
// in its place among the managers; what it holds comes with its screens.
class SoldierUpManager : public f_singleton<SoldierUpManager, static_instance_policy> {};
