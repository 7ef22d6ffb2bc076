#pragma once
#include "game/foundation/f_singleton.h"

// The download of a battle record for its replay. Start-up makes it in its place among the
// managers; what it holds comes with its screens.
class BattleRecordDownload : public f_singleton<BattleRecordDownload, static_instance_policy> {};
