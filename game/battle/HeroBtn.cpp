/*
 * Mirrors one hero's state on a HUD button. onNodeLoaded() binds the layout's nodes and adds the
 * radial bar, which the layout does not contain; the other methods rely on those nodes. The owner
 * calls setHero() repeatedly, so icon, level and quality are compared with what was last shown
 * before they are redrawn. update() then runs the selection mark and, while the bar is enabled,
 * the recovery display.
 */
#include "game/battle/HeroBtn.h"

#include <cstring>
#include <string>

#include "engine/CCProtocols.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr const char* kEnergyBarFrame = "layout/layoutpic/c_zd_zs.png";

// The colour of the pips for an energy of 1 to 4.
ccColor3B pipColour(int32_t energy) {
    // The colour depends on the total energy and not on the pip's place: at energy 2 both lit pips
    // are yellow. Values other than 1 and 2 come out green.
    if (energy == 1) return ccc3(255, 0, 0);
    if (energy == 2) return ccc3(255, 230, 27);
    return ccc3(77, 213, 13);
}

// The level's outline, in the plate's dark: a greyed button washes its plate light, and the
// white figure reads on it by its outline.
constexpr ccColor3B kLevelOutline = {20, 33, 61};
constexpr float kLevelOutlineWidth = 1.5f;

}  // namespace

HeroBtn* HeroBtn::create() {
    return UIFactory::createInitialised<HeroBtn>();
}

void HeroBtn::setHero(int32_t type) {
    // Compared before m_type is overwritten; afterwards the change could no longer be seen.
    const bool newType = type != m_type;
    m_type = type;
    const tagHero* hero = type == -1 ? nullptr : HeroManager::instance()->findHero(type);
    if (!hero) {
        m_levelNode->setVisible(false);
        mIcon->setVisible(false);
        back_line->setVisible(true);
        return;
    }
    // The HUD sets its heroes every frame: the icon follows a new type only.
    if (newType) {
        if (const HeroInfo* row = HeroData::instance()->find(type))
            UIHelpers::showFrame(mIcon, row->pic_name + "1.png");
        else
            CCLog("HeroBtn: hero %d has no hero row; its icon stays", type);
    }
    mIcon->setVisible(true);
    m_levelNode->setVisible(true);
    if (hero->starLevel != m_level) {
        m_level = hero->starLevel;
        mLevel->setString(std::to_string(m_level).c_str());
    }
    setQuality(hero->quality);
    mElite->setVisible(hero->elite != 0);
    setEnergy(hero->energy);
    back_line->setVisible(false);
}

void HeroBtn::setQuality(int32_t quality) {
    if (quality == m_quality) return;
    m_quality = quality;
    const std::string frame = UIHelpers::qualityFramePath(quality);
    // Each state gets a sprite of its own, because one node cannot hang in two places. If the
    // frame is not found, the state keeps the background it had.
    for (CCControlState state : {CCControlStateNormal, CCControlStateHighlighted})
        if (CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrameName(frame.c_str()))
            m_button->setBackgroundSpriteForState(sprite, state);
    m_button->updateLayout();
    UIHelpers::showFrame(mPad, UIHelpers::itemFramePath(quality));
}

void HeroBtn::setEnergy(int32_t energy) {
    // Energy 3 lights pips 0, 1 and 2 in green and hides pip 3. Zero or less hides the whole row,
    // and more than 4 lights no more than the four pips there are.
    for (int i = 0; i < kPipCount; ++i) {
        const bool shown = i < energy;
        m_pips[i]->setVisible(shown);
        if (!shown) continue;
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pips[i]))
            rgba->setColor(pipColour(energy));
    }
}

// While the bar is enabled, the next update() for a set hero overwrites this with the recovery
// state. The low-energy look therefore lasts only after setEnergyBarEnabled(false). The flag is
// stored even when the bar could not be made.
void HeroBtn::setLowEnergy(bool low) {
    m_energyBarShown = low;
    if (!m_energyBar) return;
    m_energyBar->setPercentage(100.0f);
    m_energyBar->setVisible(low);
}

void HeroBtn::update(float dt) {
    CoverButton::update(dt);
    if (m_type == -1) return;
    mSel->setVisible(selected);
    if (!m_energyBarEnabled || !m_energyBar) return;
    const HeroManager::ReviveProgress progress = HeroManager::instance()->reviveProgress(m_type);
    m_energyBarShown = progress.left > 0;
    m_energyBar->setVisible(m_energyBarShown);
    // The progress is a fraction and the timer takes percent: a part of 0.25 sets the bar to 25.
    if (m_energyBarShown) m_energyBar->setPercentage(progress.part * 100.0f);
}

void HeroBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    LayoutBindings<HeroBtn>::onNodeLoaded(node, nodeLoader);
    // The binding above must have run, since it fills m_levelNode. The same node is kept under two
    // types: as a node to show and hide it, as a label to set its text.
    mLevel = dynamic_cast<CCLabelProtocol*>(m_levelNode);
    if (!mLevel) CC_TRAP("a hero button's level is no label");
    // The outline exists only for a TTF label; another kind of label is accepted and stays without
    // one.
    if (auto* text = dynamic_cast<CCLabelTTF*>(m_levelNode))
        text->enableStroke(kLevelOutline, kLevelOutlineWidth);
    CoverButton::onNodeLoaded(node, nodeLoader);
    m_energyBar = CCProgressTimer::create(CCSprite::createWithSpriteFrameName(kEnergyBarFrame));
    if (m_energyBar) {
        m_energyBar->setType(kCCProgressTimerTypeRadial);
        m_energyBar->setReverseProgress(true);
        const CCSize size = mStarRoot->getContentSize();
        // Centred in its parent: a star root of 60 by 40 puts the bar at (30, 20). It starts
        // hidden until update() or setLowEnergy() shows it.
        m_energyBar->setPosition(CCPoint(size.width / 2, size.height / 2));
        m_energyBar->setVisible(false);
        mStarRoot->addChild(m_energyBar);
    } else {
        CCLog("HeroBtn: no energy bar picture %s", kEnergyBarFrame);
    }
}

const LayoutButton<HeroBtn> HeroBtn::kButtons[] = {
    {"onClickedHero", &HeroBtn::onClickedHero},
};
