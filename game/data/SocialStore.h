#pragma once
#include "game/foundation/f_singleton.h"

// The friend and chat data of the social panels. Start-up makes it in its place among the
// managers; what it holds comes with its screens.
class SocialStore : public f_singleton<SocialStore, static_instance_policy> {};
