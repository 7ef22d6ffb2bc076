/*
 * Fills the lobby's upgrade panel and builds its strip of buildings that the next level adds. The
 * strip takes three passes: compare the allowed counts of two neighbouring lobby levels for each
 * type, read a tile for each type whose count rises, then size the strip and place the tiles. The
 * levels come from the player's own lobby, not from the record given to fill, so showNewBuildings
 * needs no arguments.
 */
#include "game/buildings/LobbyUpgradeLayer.h"

#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCGeometry.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/BuildPicture.h"
#include "game/buildings/resetStrip.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/s_building_info.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

namespace {

// The building types the strip looks at; 4, 7 and 21 never show.
constexpr int32_t kFirstType = 2;
constexpr int32_t kLastType = 102;
bool hiddenFromStrip(int32_t type) {
    return type == 4 || type == 7 || type == 21;
}

struct NewType {
    int32_t type;
    int32_t increase;  // 0 for a type the lobby allows for the first time
};

}  // namespace

LobbyUpgradeLayer::LobbyUpgradeLayer()
    : BuildingPanelBindings({{PlayerState::kLobby},
                             {"mTitle", "mIcon", "mCostTime", "mGold", "mGoldBG", "mHP", "mHPBG",
                              "mCost", "mCostType", "mBtn"},
                             "mOnClickedClose",
                             "mOnClickedUpgrade"}) {}

LobbyUpgradeLayer* LobbyUpgradeLayer::create() {
    return UIFactory::createInitialised<LobbyUpgradeLayer>();
}

void LobbyUpgradeLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setColumnPair(kGoldBar, mGold, entry, building.level, &BuildingLevelInfo::max_reserve);
    setColumnPair(kHpBar, mHP, entry, building.level, &BuildingLevelInfo::max_hp);
    // The hero and player levels are those of the current level, with no next value beside them.
    setText(mHeroLevel,
            std::to_string(valueAt(entry, building.level, &BuildingLevelInfo::hero_level)));
    setText(mPlayerLevel,
            std::to_string(valueAt(entry, building.level, &BuildingLevelInfo::player_level)));
    showNewBuildings();
}

void LobbyUpgradeLayer::showNewBuildings() {
    const BuildingData* table = BuildingData::instance();
    const s_building_info* lobby = PlayerState::instance()->lobby();
    // No lobby counts as level 0, which fails the level >= 1 test below and leaves the strip
    // empty.
    const int32_t level = lobby ? lobby->level : 0;
    // Both levels need a row of the count table; a missing one would read as all zeros.
    const int32_t rows = static_cast<int32_t>(table->numberLimits().size());
    std::vector<NewType> shown;
    // With 5 rows, level 4 compares levels 4 and 5, while level 5 has no next row and shows
    // nothing.
    if (level >= 1 && level + 1 <= rows)
        for (int32_t type = kFirstType; type <= kLastType; ++type) {
            if (hiddenFromStrip(type)) continue;
            const int32_t current = table->numberLimit(level, type);
            const int32_t next = table->numberLimit(level + 1, type);
            // A count going from 0 to 2 gives increase 0, the mark of a new type; 2 to 3 gives 1;
            // equal or falling counts are left out.
            if (next > current) shown.push_back({type, current == 0 ? 0 : next - current});
        }

    // Tiles are gathered before any is placed, because the strip's width and starting x depend on
    // how many were read.
    std::vector<BuildPicture*> tiles;
    for (const NewType& t : shown) {
        auto* tile = dynamic_cast<BuildPicture*>(readWithLoaders(
            {{"BuildPicture", BuildPictureLoader::loader()}}, BuildPicture::kLayout, nullptr, 0));
        if (!tile) {
            CCLog("LobbyUpgradeLayer: a tile cannot be read from %s", BuildPicture::kLayout);
            continue;
        }
        tile->setBuilding(t.type, t.increase);
        tiles.push_back(tile);
    }
    // An unreadable tile keeps no slot: the row is laid out for the tiles that were read.
    const auto count = static_cast<float>(tiles.size());
    // The last tile needs no gap after it: four tiles take 4 * 105 - 15 = 405.
    const float x0 = resetStrip(mNB, tiles.empty() ? 0 : count * kTilePitch - kTileGap);
    for (size_t k = 0; k < tiles.size(); ++k)
        addChildAligned(mNB->getContainer(), tiles[k], 0, 0,
                        CCPoint(x0 + kTilePitch * static_cast<float>(k), 0));
}
