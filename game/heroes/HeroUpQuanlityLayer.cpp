/*
 * Compares a hero at its present quality with the same hero one quality higher. The refresh takes
 * the hero from the base, fills the two sides from the same formulas with quality and quality + 1,
 * then sets the price, the button and the buff labels. The member list and the button table at
 * file level tie the layout's names to the fields and handlers, so a name must match the layout
 * exactly.
 */
#include "game/heroes/HeroUpQuanlityLayer.h"

#include <string>

#include "engine/core/CCArray.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/data/tagHero.h"
#include "game/foundation/TextFormat.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"

using heroPanelText::keyed;
using heroPanelText::setNumber;
using heroPanelText::withLevel;

namespace {

// The quality from which a hero's buff no longer changes with the step.
constexpr int32_t kBuffStepsBelow = 2;

// Reaches only the direct children that are CCLabelTTF; pictures, bitmap labels and labels nested
// deeper keep their colour. A node that never had a child may have no array at all, hence the null
// test.
void colourLabels(CCNode* pad, int32_t quality) {
    const ccColor3B colour = qualityColor(quality);
    CCArray* children = pad->getChildren();
    if (children == nullptr) return;
    for (unsigned i = 0; i < children->count(); ++i)
        if (auto* label = dynamic_cast<CCLabelTTF*>(children->objectAtIndex(i)))
            label->setColor(colour);
}

}  // namespace

HeroUpQuanlityLayer* HeroUpQuanlityLayer::create() {
    return UIFactory::createInitialised<HeroUpQuanlityLayer>();
}

template <class F>
void HeroUpQuanlityLayer::forEachMember(HeroUpQuanlityLayer& o, F&& f) {
    // The callable is passed on as an lvalue, not forwarded, because it is called again for the
    // panel's own nodes below.
    HeroUpLayer::forEachMember(o, f);
    f("mQtNum", o.mQtNum);
    f("mQtNumNext", o.mQtNumNext);
    f("mAtkNum", o.mAtkNum);
    f("mAtkNumNext", o.mAtkNumNext);
    f("mHPNum", o.mHPNum);
    f("mHPNumNext", o.mHPNumNext);
    f("mSkill", o.mSkill);
    f("mSkillNext", o.mSkillNext);
    f("mBuff", o.mBuff);
    f("mBuffNext", o.mBuffNext);
    f("mCurPad", o.mCurPad);
    f("mNextPad", o.mNextPad);
    f("mBuffL", o.mBuffL);
    f("mBuffR", o.mBuffR);
}

const LayoutButton<HeroUpQuanlityLayer> HeroUpQuanlityLayer::kButtons[] = {
    {"onClose", &HeroUpLayer::onClose},
    {"onFunc", &HeroUpLayer::onFunc},
};

void HeroUpQuanlityLayer::refresh() {
    const tagHero* hero = refreshBase();
    if (hero == nullptr) return;
    const int32_t type = hero->type;
    const int32_t stars = hero->starLevel;
    const int32_t quality = hero->quality;
    const bool elite = hero->elite != 0;
    mQtNum->setString(keyed("qt_title_", quality).c_str());
    mQtNumNext->setString(keyed("qt_title_", quality + 1).c_str());
    setNumber(mAtkNum, heroDamagePerSecond(type, quality, stars, elite));
    // The side after the step is worked out with elite off, whatever the hero has now, while the
    // present side uses the hero's own flag. An elite hero of quality 1 is thus compared with a
    // non-elite one of quality 2 at the same stars.
    setNumber(mAtkNumNext, heroDamagePerSecond(type, quality + 1, stars, false));
    setNumber(mHPNum, heroMaxHp(type, quality, stars, elite));
    setNumber(mHPNumNext, heroMaxHp(type, quality + 1, stars, false));
    const std::string skill = keyed("skill_", type, "_name");
    mSkill->setString(withLevel(skill, quality).c_str());
    mSkillNext->setString(withLevel(skill, quality + 1).c_str());
    const BuffInfo* buff = heroPanelText::heroBuff(*hero);
    // A hero without a buff gets the text "none" here, so the null pointer is not read.
    mBuff->setString(buff ? withLevel(buff->name, buff->level).c_str()
                          : StringTable::shared().get("none"));
    // Keyed by the present quality, unlike the other texts of this side: a hero of quality 1 uses
    // "buff_rand_1".
    mBuffNext->setString(keyed("buff_rand_", quality).c_str());
    colourLabels(mCurPad, quality);
    colourLabels(mNextPad, quality + 1);
    HeroManager* heroes = HeroManager::instance();
    // The result is dropped: here the grey state rests on checkBeyondGod alone.
    showStepItem(heroes->heroLevelCost(type, quality));
    showCost(heroes->heroLevelValue(type, quality));
    mCostBtn->setGray(!heroes->checkBeyondGod(type, false));
    // Quality 1 shows the four buff labels and quality 2 or more hides them. They are set on each
    // refresh, so a panel filled again for another hero does not keep the old state.
    const bool buffSteps = quality < kBuffStepsBelow;
    for (CCNode* label : {static_cast<CCNode*>(mBuff), static_cast<CCNode*>(mBuffNext),
                          static_cast<CCNode*>(mBuffL), static_cast<CCNode*>(mBuffR)})
        label->setVisible(buffSteps);
}
