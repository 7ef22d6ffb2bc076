#pragma once
#include "game/foundation/f_singleton.h"

// The ranking board's data. Start-up makes it in its place among the
// managers; what it holds comes with its screens.
class RankStore : public f_singleton<RankStore, static_instance_policy> {};
