#include "game/social/GainHeroLayer.h"

#include <cstring>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/InstructionSystem.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/VillageScene.h"
#include "game/ui/bindMember.h"

namespace {
constexpr int kAppend = 1;
}  // namespace

GainHeroLayer* GainHeroLayer::create() {
    return UIFactory::createInitialised<GainHeroLayer>();
}

void GainHeroLayer::setHero(int32_t heroType) {
    m_heroType = heroType;
    const HeroInfo* row = HeroData::instance()->find(heroType);
    if (row == nullptr) {
        CCLog("GainHeroLayer: hero type %d has no row; nothing is announced", heroType);
        close();
        return;
    }
    UIHelpers::showFrame(mImage, row->pic_name + "1.png");
    mItemName->setString(row->name.c_str());
    show(kDefaultDim);
}

void GainHeroLayer::onClickedOK(CCObject*, CCControlEvent) {
    VillageScene* village = VillageScene::running();
    const int32_t unit = village ? village->heroUnitOf(m_heroType) : -1;
    if (unit < 0)
        CCLog("GainHeroLayer: hero type %d has no unit in the village; no guide to it", m_heroType);
    else
        InstructionSystem::instance()->startScript("get-hero", kAppend, unit);
    close();
}

SEL_CCControlHandler GainHeroLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                  const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedOK") == 0)
        return static_cast<SEL_CCControlHandler>(&GainHeroLayer::onClickedOK);
    return nullptr;
}

bool GainHeroLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                              CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mItemName", node, mItemName) ||
           bindMember(memberVariableName, "mNodeItem", node, mNodeItem) ||
           bindMember(memberVariableName, "mImage", node, mImage) ||
           bindMember(memberVariableName, "mHeroIcon", node, mHeroIcon);
}

void GainHeroLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mItemName || !mNodeItem || !mImage || !mHeroIcon)
        CC_TRAP("the got-hero popup's layout lacks a member");
    setVisible(false);
}
