/*
 * Draws one battle slot and routes its taps. setHero and setEmpty each store a hero id and a
 * background, and these two fields later decide what a tap opens and whether the revive clock has
 * anything to count. onNodeLoaded has to run first: it builds the clock after the layout bindings
 * have run, because the clock hangs under mPBRoot. From then on update reads the revival from
 * HeroManager each time, so the slot keeps no timer of its own.
 */
#include "game/battle/BattleHeroBtn.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/ChooseHeroLayer.h"
#include "game/battle/openHeroRevivePopup.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/foundation/hashName.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopup.h"
#include "game/ui/showQualityBox.h"

namespace {

// The revive popup over the village.
constexpr int32_t kReviveInVillage = 1;

// The heroes taken into battle, under the village's UI root.
CCNode* battleHeroLayer() {
    // Looked up afresh at each tap, so no pointer is kept that could outlive the layer; null when
    // the root or the layer is absent.
    CCNode* root = getUIRoot();
    return root ? root->getChildByTag(static_cast<int>(hashName("BattleHeroLayer"))) : nullptr;
}

}  // namespace

BattleHeroBtn* BattleHeroBtn::create() {
    return UIFactory::createInitialised<BattleHeroBtn>();
}

void BattleHeroBtn::update(float dt) {
    CoverButton::update(dt);
    updateClock();
}

void BattleHeroBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<BattleHeroBtn>::onNodeLoaded(node, nodeLoader);
    CCSprite* sprite = CCSprite::create();
    UIHelpers::showFrame(sprite, kClockFrame);
    m_clock = CCProgressTimer::create(sprite);
    m_clock->setType(kCCProgressTimerTypeRadial);
    m_clock->setReverseProgress(true);
    addChildAligned(mPBRoot, m_clock, 1, 1, CCPointZero);
}

// The id and background are set before the lookups, so a slot whose hero lacks a record or a row
// still takes taps for that id.
void BattleHeroBtn::setHero(int32_t heroId) {
    m_heroId = heroId;
    setBackground(kHero);
    const tagHero* hero = HeroManager::instance()->findHero(heroId);
    const HeroInfo* row = HeroData::instance()->find(heroId);
    if (!hero || !row) {
        CCLog("BattleHeroBtn: hero %d is not held or has no row; its slot shows nothing", heroId);
        return;
    }
    mTitle->setString(row->name.c_str());
    showQualityBox(this, mQtPad, hero->quality);
    UIHelpers::showFrame(mIcon, row->pic_name + "2.png");
    mLevel->setString(std::to_string(hero->starLevel).c_str());
    mElite->setVisible(hero->elite != 0);
}

// The id -1 means no hero: the info and clock taps test for it, and updateClock hands it to
// HeroManager as it is.
void BattleHeroBtn::setEmpty(int32_t index) {
    m_heroId = -1;
    setBackground(index);
}

// An index outside 0 to 2 would hide all three. The value is kept because onClickedHero decides by
// it, not by what is visible.
void BattleHeroBtn::setBackground(int32_t index) {
    mHeroBG->setVisible(index == kHero);
    mSlotBG->setVisible(index == kOpen);
    mEmptyBG->setVisible(index == kLocked);
    m_background = index;
}

void BattleHeroBtn::updateClock() {
    // The clock is missing until onNodeLoaded has built it, and update may not assume that has
    // happened.
    if (!m_clock) return;
    const HeroManager::ReviveProgress revive = HeroManager::instance()->reviveProgress(m_heroId);
    const bool running = revive.left >= 1;
    m_clock->setVisible(running);
    mTime->setVisible(running);
    mClockBtn->setVisible(running);
    if (!running) return;
    // The part is a fraction while the timer takes percent: 0.25 becomes 25.
    m_clock->setPercentage(revive.part * 100);
    mTime->setString(UIHelpers::formatDuration(revive.left).c_str());
}

void BattleHeroBtn::onClickedHero(CCObject*, CCControlEvent) {
    // A locked slot fails both tests, and so does the hero background with the id -1.
    const bool open = m_background == kOpen || (m_background == kHero && m_heroId != -1);
    if (!open) return;
    const int32_t target = m_background == kOpen ? -1 : m_heroId;
    // The slots stand aside while the choice shows and come back with it made.
    openChooseHeroLayer(getUIRoot(), target, ChooseHeroLayer::kDispatch, battleHeroLayer());
}

void BattleHeroBtn::onClickedInfo(CCObject*, CCControlEvent) {
    if (m_heroId == -1) return;
    // The opener is a hook that may be unset, so it is tested before the call and the tap then
    // only logs.
    const auto& open = HeroManager::instance()->screens().showHeroInfo;
    if (!open) {
        CCLog("BattleHeroBtn: no hero information to open");
        return;
    }
    open(getUIRoot(), m_heroId, battleHeroLayer());
}

void BattleHeroBtn::onClickClock(CCObject*, CCControlEvent) {
    if (m_heroId != -1) openHeroRevivePopup(m_heroId, kReviveInVillage);
}

const LayoutButton<BattleHeroBtn> BattleHeroBtn::kButtons[] = {
    {"onClickedHero", &BattleHeroBtn::onClickedHero},
    {"onClickedInfo", &BattleHeroBtn::onClickedInfo},
    {"onClickClock", &BattleHeroBtn::onClickClock},
};
