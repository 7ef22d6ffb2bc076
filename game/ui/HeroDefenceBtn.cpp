/*
 * Shows a hero in a choice slot with its revive countdown. Loading the layout binds the nodes and
 * builds the radial bar; from then on update polls HeroManager each frame, while the countdown is
 * on, for the hero type the owner set. The info button goes through an opener held by HeroManager,
 * so the slot does not depend on the information screen itself.
 */
#include "game/ui/HeroDefenceBtn.h"

#include <string>

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/figureText.h"
#include "game/ui/openPopup.h"
#include "game/ui/showQualityBox.h"

HeroDefenceBtn* HeroDefenceBtn::create() {
    return UIFactory::createInitialised<HeroDefenceBtn>();
}

void HeroDefenceBtn::update(float dt) {
    CoverButton::update(dt);
    if (m_countdown) updateCooldown();
}

void HeroDefenceBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    // The binding must come before the lines below, which use mCD and mPBRoot.
    LayoutBindings<HeroDefenceBtn>::onNodeLoaded(node, nodeLoader);
    mCD->setVisible(false);
    CCSprite* sprite = CCSprite::create();
    // The frame is set before the timer is made, because CCProgressTimer takes its size from the
    // sprite it is given.
    UIHelpers::showFrame(sprite, kBarFrame);
    m_bar = CCProgressTimer::create(sprite);
    m_bar->setType(kCCProgressTimerTypeRadial);
    m_bar->setReverseProgress(true);
    // mPBRoot's child list keeps the bar alive; m_bar is a plain pointer and holds no reference.
    addChildAligned(mPBRoot, m_bar, 1, 1, CCPointZero);
}

void HeroDefenceBtn::setQuality(int32_t quality) {
    showQualityBox(this, mQtPad, quality);
}

void HeroDefenceBtn::setLevel(int32_t stars) {
    mLevel->setString(figureText(stars, kMostShownLevel).c_str());
}

void HeroDefenceBtn::updateCooldown() {
    const HeroManager::ReviveProgress revive = HeroManager::instance()->reviveProgress(m_heroType);
    // part is a fraction and the bar wants percent: 0.25 becomes 25. The bar is set even when no
    // time is left, while the label is then hidden.
    if (m_bar) m_bar->setPercentage(revive.part * 100);
    if (revive.left > 0) {
        mCD->setString(UIHelpers::formatDuration(revive.left).c_str());
        mCD->setVisible(true);
    } else {
        mCD->setVisible(false);
    }
}

void HeroDefenceBtn::onClickedInfo(CCObject*, CCControlEvent) {
    const auto& open = HeroManager::instance()->screens().showHeroInfo;
    // The opener is a callable that may be unset; the press is then logged and does nothing.
    if (!open) {
        CCLog("HeroDefenceBtn: no hero information to open");
        return;
    }
    open(getUIRoot(), m_heroType, m_hiddenWhileInfo);
}

template <class F>
void HeroDefenceBtn::forEachMember(HeroDefenceBtn& o, F&& f) {
    f("mTitle", o.mTitle);
    f("mIcon", o.mIcon);
    f("mCD", o.mCD);
    f("mPBRoot", o.mPBRoot);
    f("mLevel", o.mLevel);
    f("mQtPad", o.mQtPad);
    f("mElite", o.mElite);
    f("mInfoBtn", o.mInfoBtn);
}

const LayoutButton<HeroDefenceBtn> HeroDefenceBtn::kButtons[] = {
    {"onClickedInfo", &HeroDefenceBtn::onClickedInfo},
};
