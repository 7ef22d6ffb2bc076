/*
 * Fills one popup with either a hero's skill or its buff and decides which parts of the layout are
 * visible. Callers go through setHero, which takes the level from the held hero's quality, has
 * heroPanelText write the labels and icon, sets the next-level group, and lets showLevelNotice
 * swap the two notice groups before the popup is shown. Paths that close the popup return before
 * any label is written, so nothing half filled is shown.
 */
#include "game/heroes/SkillInfoLayer.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/UIFactory.h"

namespace {

constexpr int32_t kSkillInfoLayerBuff = 0;
constexpr int32_t kSkillInfoLayerSkill = 1;
// The last skill level, which is the top quality.
constexpr int32_t kLastLevel = 4;

}  // namespace

SkillInfoLayer* SkillInfoLayer::create() {
    return UIFactory::createInitialised<SkillInfoLayer>();
}

template <class F>
void SkillInfoLayer::forEachMember(SkillInfoLayer& o, F&& f) {
    f("mSkillName", o.mSkillName);
    f("mIcon", o.mIcon);
    f("mDesc", o.mDesc);
    f("mEffectDesc", o.mEffectDesc);
    f("mEffectDescNext", o.mEffectDescNext);
    f("mdn", o.mdn);
    f("mNotice", o.mNotice);
    f("mDouble", o.mDouble);
    f("mSingle", o.mSingle);
    f("mNext", o.mNext);
}

const LayoutButton<SkillInfoLayer> SkillInfoLayer::kButtons[] = {
    {"onClickedClose", &SkillInfoLayer::onClickedClose},
};

void SkillInfoLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void SkillInfoLayer::setHero(int32_t type, int32_t kind) {
    if (type == -1) {
        close();
        return;
    }
    // Both describe calls write through these pointers, so the layout must be bound before setHero
    // runs.
    const heroPanelText::AbilityLabels labels{mSkillName, mIcon, mDesc, mEffectDesc};
    if (const tagHero* hero = HeroManager::instance()->findHero(type)) {
        const int32_t quality = hero->quality;
        if (kind == kSkillInfoLayerSkill) {
            heroPanelText::describeSkill(labels, type, quality);
            // Quality 3 shows the effect of level 4 as the next one. Quality 4 hides the group, so
            // the text left in its label is not seen.
            mNext->setVisible(quality < kLastLevel);
            if (quality < kLastLevel)
                mEffectDescNext->setString(heroPanelText::skillEffect(type, quality + 1).c_str());
        } else {
            const BuffInfo* buff = heroPanelText::heroBuff(*hero);
            if (buff == nullptr) {
                CCLog("SkillInfoLayer: hero %d has no buff to describe", type);
                close();
                return;
            }
            heroPanelText::describeBuff(labels, *buff);
            mNext->setVisible(false);
        }
        showLevelNotice(quality, kind);
    } else if (kind == kSkillInfoLayerSkill) {
        // A hero not held is previewed from the start of its skill: level 1 as the current effect
        // and level 2 as the next, with the text of "skill_notice_1" below.
        heroPanelText::describeSkill(labels, type, 1);
        mEffectDescNext->setString(heroPanelText::skillEffect(type, 2).c_str());
        mNext->setVisible(true);
        showLevelNotice(1, kind);
    }
    show(kDefaultDim);
}

void SkillInfoLayer::showLevelNotice(int32_t quality, int32_t kind) {
    // The two groups exclude each other, and only the visible one gets new text. Below the last
    // level the key depends on the quality alone: quality 2 reads "skill_notice_2" for a skill and
    // a buff alike, while at the last level the kind picks the key.
    const bool last = quality == kLastLevel;
    mDouble->setVisible(last);
    mSingle->setVisible(!last);
    if (last)
        mdn->setString(StringTable::shared().get(kind == kSkillInfoLayerBuff ? "buff_notice_max"
                                                                             : "skill_notice_max"));
    else
        mNotice->setString(heroPanelText::keyed("skill_notice_", quality).c_str());
}
