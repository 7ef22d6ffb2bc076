#include "game/heroes/SkillInfoLayer.h"

#include <cstring>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/bindMember.h"

namespace {

constexpr int32_t kSkillInfoLayerBuff = 0;
constexpr int32_t kSkillInfoLayerSkill = 1;
// The last skill level, which is the top quality.
constexpr int32_t kLastLevel = 4;

}  // namespace

SEL_CCControlHandler SkillInfoLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                   const char* selectorName) {
    if (target != this || std::strcmp(selectorName, "onClickedClose") != 0) return nullptr;
    return static_cast<SEL_CCControlHandler>(&SkillInfoLayer::onClickedClose);
}

bool SkillInfoLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mSkillName", node, mSkillName) ||
           bindMember(name, "mIcon", node, mIcon) || bindMember(name, "mDesc", node, mDesc) ||
           bindMember(name, "mEffectDesc", node, mEffectDesc) ||
           bindMember(name, "mEffectDescNext", node, mEffectDescNext) ||
           bindMember(name, "mdn", node, mdn) || bindMember(name, "mNotice", node, mNotice) ||
           bindMember(name, "mDouble", node, mDouble) ||
           bindMember(name, "mSingle", node, mSingle) || bindMember(name, "mNext", node, mNext);
}

void SkillInfoLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!(mSkillName && mIcon && mDesc && mEffectDesc && mEffectDescNext && mdn && mNotice &&
          mDouble && mSingle && mNext))
        CC_TRAP("the skill popup's layout lacks a node");
}

void SkillInfoLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void SkillInfoLayer::setHero(int32_t type, int32_t kind) {
    if (type == -1) {
        close();
        return;
    }
    const heroPanelText::AbilityLabels labels{mSkillName, mIcon, mDesc, mEffectDesc};
    if (const tagHero* hero = HeroManager::instance()->findHero(type)) {
        const int32_t quality = hero->quality;
        if (kind == kSkillInfoLayerSkill) {
            heroPanelText::describeSkill(labels, type, quality);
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
        heroPanelText::describeSkill(labels, type, 1);
        mEffectDescNext->setString(heroPanelText::skillEffect(type, 2).c_str());
        mNext->setVisible(true);
        showLevelNotice(1, kind);
    }
    show(kDefaultDim);
}

void SkillInfoLayer::showLevelNotice(int32_t quality, int32_t kind) {
    const bool last = quality == kLastLevel;
    mDouble->setVisible(last);
    mSingle->setVisible(!last);
    if (last)
        mdn->setString(StringTable::shared().get(kind == kSkillInfoLayerBuff ? "buff_notice_max"
                                                                             : "skill_notice_max"));
    else
        mNotice->setString(heroPanelText::keyed("skill_notice_", quality).c_str());
}
