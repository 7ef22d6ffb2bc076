#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct HeroInfo;

// What a hero's row asks before the player may recruit it: "param1" an instance not yet played
// or won with 3 stars, "param2" a lobby level (a village without a lobby is at level 0), and
// "param3" a sale restriction (0 or below: the store sells it). Each answers the text that
// tells why it fails, or nothing when it passes; -1 for the first two is no requirement. The
// hero console's cards and the store's hero goods tell the same texts.
enum class HeroRequirement { kInstance = 0, kLobby = 1 };
std::optional<std::string> heroRequirementFailure(HeroRequirement kind, int32_t value);
std::optional<std::string> heroSaleRestriction(int32_t value);
