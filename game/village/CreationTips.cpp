/*
 * Keeps a timer tip standing over its building and, for a soldier research, its countdown and bar
 * up to date. The layout has to be bound first, since onLayoutBound makes the bar inside mRoot and
 * setBuilding draws into the bound icon. setBuilding then stores the building, the value and the
 * tip kind, and update works from those three on each frame.
 */
#include "game/village/CreationTips.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/HeroData.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/village/TipsManager.h"
#include "game/village/progressPercent.h"

namespace {

constexpr const char* kBarFrame = "layout/layoutpic/blood_bar_jh1.png";
constexpr float kSoldierIconScale = 0.57f;
constexpr float kHeroIconScale = 1.1f;

// The tip kind of a building kind.
int tipKindOf(int kind) {
    // Kind 13 gives kSoldierResearch (6), the one tip kind that update refreshes. A kind without a
    // case, such as 3, gives kNone (255): that tip still follows its building, but its bar and
    // time stay as they are.
    switch (kind) {
        case 2: return 0;
        case 5: return 2;
        case 7: return 7;
        case 13: return CreationTips::kSoldierResearch;
        case 14: return 8;
        case 15: return 9;
        case 16: return 10;
        case 23: return 14;
        default: return CreationTips::kNone;
    }
}

void showIcon(CCSprite* icon, const std::string& frameName, float scale) {
    icon->setDisplayFrame(
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str()));
    // The scale is set outright, not multiplied, so calling setBuilding again leaves the icon the
    // same size.
    icon->setScale(scale);
}

}  // namespace

CreationTips* CreationTips::create() {
    return UIFactory::createUninitialised<CreationTips>();
}

void CreationTips::update(float dt) {
    if (!getParent()) return;
    // Without a manager the tip stays where it is, but a research still counts down.
    if (m_manager)
        m_manager->placeOver(this, TipsManager::Target::kBuilding, m_buildingId,
                             static_cast<float>(kOffset));
    // Placing comes before this test because tips of the other kinds have to follow their building
    // too.
    if (m_tipKind != kSoldierResearch) return;
    const int remaining = SoldierUpManager::instance()->remainingSeconds();
    mTime->setString(UIHelpers::formatDuration(remaining).c_str());
    // For a research m_tipValue is the soldier type. The full time is that of the level being
    // worked towards: a soldier at level 3 is measured against the time for level 4.
    const int level = SoldierUpManager::instance()->soldierLevel(m_tipValue);
    const int needed = UpgradeSoldierData::instance()->uplevelTime(m_tipValue, level + 1);
    m_bar->setPercentage(progressPercent(remaining, needed));
}

void CreationTips::onLayoutBound() {
    m_bar = UIHelpers::makeProgressBar(kBarFrame, 0.0f);
    if (!m_bar) return;
    const CCSize& size = mRoot->getContentSize();
    // Half the root's size is its centre in the root's own coordinates: a root of 100 by 20 puts
    // the bar at (50, 10).
    m_bar->setPosition(CCPoint(size.width / 2, size.height / 2));
    mRoot->addChild(m_bar);
}

void CreationTips::setBuilding(int buildingId, int value) {
    const s_building_info* building = PlayerState::instance()->findBuilding(buildingId);
    // The record's kind is read below, so an unknown building id must not get past this point.
    if (!building) CC_TRAP("a timer tip over a building the player does not own");
    m_tipValue = value;
    m_buildingId = buildingId;
    m_tipKind = tipKindOf(building->kind);
    // The building's kind decides what value means: a soldier type in a research lab, a hero at an
    // altar. For other kinds the value is stored but the icon is left alone.
    if (building->kind == PlayerState::kResearchLab) {
        const SoldierInfo* soldier = SoldierData::instance()->find(value);
        if (!soldier) CC_TRAP("a research of a soldier type the soldier table lacks");
        // The soldier's picture, as every soldier icon: its name is a text of the player's
        // language, which names no frame.
        showIcon(mIcon, soldier->pic_name + "1.png", kSoldierIconScale);
    } else if (building->kind == PlayerState::kAltar) {
        const HeroInfo* hero = HeroData::instance()->find(value);
        if (!hero) CC_TRAP("a revival of a hero the hero table lacks");
        // Hero pictures end in "0.png" where soldier pictures end in "1.png", and they have a
        // scale of their own.
        showIcon(mIcon, hero->pic_name + "0.png", kHeroIconScale);
    }
}
