/*
 * Checks a hero's purchase conditions against the player's progress and turns a failed one into
 * the text to display. An empty optional means the condition passes, so callers must test the
 * optional and not whether the text is empty.
 */
#include "game/data/heroPurchaseRequirements.h"

#include "game/data/InstanceData.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"

namespace {

constexpr int32_t kHeroPurchaseRequirementsNone = -1;
constexpr int32_t kHeroPurchaseRequirementsFullStars = 3;

std::string heroPurchaseRequirementsText(const std::string& key) {
    return StringTable::shared().get(key.c_str());
}

}  // namespace

std::optional<std::string> heroRequirementFailure(HeroRequirement kind, int32_t value) {
    if (value == kHeroPurchaseRequirementsNone) return std::nullopt;
    if (kind == HeroRequirement::kLobby) {
        if (PlayerState::instance()->lobbyLevel() >= value) return std::nullopt;
        return fillPlaceholder(heroPurchaseRequirementsText("lobby_limit_buy_hero"), 'd',
                               std::to_string(value));
    }
    const InstanceProgress* progress = InstanceManager::instance()->progressOf(value);
    // An instance without a progress record passes, as does one with 3 stars; a record with 0 to 2
    // stars fails.
    if (progress == nullptr || progress->stars >= kHeroPurchaseRequirementsFullStars)
        return std::nullopt;
    const InstanceRow* row = InstanceData::instance()->findInstance(value);
    // A missing table row only leaves the title blank; the requirement still fails.
    return fillPlaceholder(heroPurchaseRequirementsText("tongguan"), 's',
                           row ? row->title : std::string());
}

std::optional<std::string> heroSaleRestriction(int32_t value) {
    if (value < 1) return std::nullopt;
    // The value is part of the key: 2 reads "cannot_sell_text2", so each restriction value needs
    // its own text in the table.
    return heroPurchaseRequirementsText("cannot_sell_text" + std::to_string(value));
}
