/*
 * Shows a sentry's hit points and the hero guarding it. Each fill draws the bar first and then
 * calls refreshGuardHero, which looks the hero up by the panel's current building id. That method
 * is public, so the hero block can also be redrawn without touching the bar.
 */
#include "game/buildings/SentryInfoLayer.h"

#include <string>

#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuildingData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/s_building_info.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr int16_t kSentry = 15;

}  // namespace

SentryInfoLayer::SentryInfoLayer()
    : BuildingPanelBindings({{kSentry}, {"mTitle", "mIcon", "mDesc"}, "OnClickedClose", nullptr}) {}

SentryInfoLayer* SentryInfoLayer::create() {
    return UIFactory::createInitialised<SentryInfoLayer>();
}

void SentryInfoLayer::close() {
    // Clearing the id first means that a later refreshGuardHero finds no building and hides the
    // hero block.
    setBuildingId(-1);
    BuildingPanel::close();
}

void SentryInfoLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    const int32_t hp = valueAt(entry, building.level, &BuildingLevelInfo::max_hp);
    // The level count serves as the number of the top level, so a sentry at level 3 of 10 compares
    // its level 3 hit points with those of level 10.
    const int32_t top = valueAt(entry, entry.levelCount(), &BuildingLevelInfo::max_hp);
    setBar(kHpBar, static_cast<float>(hp), static_cast<float>(top));
    setText(mHP, ofText(hp, top));
    refreshGuardHero();
}

void SentryInfoLayer::refreshGuardHero() {
    // The block is made visible again first, as an earlier call without a hero may have hidden it.
    yxsm->setVisible(true);
    HeroManager* heroes = HeroManager::instance();
    // Without a building no hero is posted (heroes without a post have -1 as theirs).
    const int32_t heroId = buildingId() == -1 ? -1 : heroes->heroAtPost(buildingId());
    if (heroId == -1) {
        yxsm->setVisible(false);
        return;
    }
    const tagHero* hero = heroes->findHero(heroId);
    if (!hero) return;
    mLevel->setString(std::to_string(hero->starLevel).c_str());
    // A quality outside 1 to 4 has no frame: the layout's stays.
    UIHelpers::showFrame(mHeroIcon, UIHelpers::qualityFramePath(hero->quality));
    // A pic_name of "abc" gives the frame "abc1.png"; a hero without a data row leaves the
    // portrait unchanged.
    if (const HeroInfo* row = HeroData::instance()->find(heroId))
        UIHelpers::showFrame(mImage, row->pic_name + "1.png");
    mElite->setVisible(hero->elite != 0);
}
