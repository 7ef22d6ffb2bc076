/*
 * Fills the popup for a hero type and later guides the player to that hero. setHero looks the type
 * up, sets picture and name and shows the popup; onClickedOK uses the stored type to find the unit
 * in the running village and starts the "get-hero" script on it.
 */
#include "game/social/GainHeroLayer.h"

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

namespace {
constexpr int kAppend = 1;
}  // namespace

GainHeroLayer* GainHeroLayer::create() {
    return UIFactory::createInitialised<GainHeroLayer>();
}

void GainHeroLayer::setHero(int32_t heroType) {
    m_heroType = heroType;
    const HeroInfo* row = HeroData::instance()->find(heroType);
    // close() comes before any show(), so the popup, hidden since binding, goes away unseen.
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
    // No running village gives -1, which takes the same logged path as a hero without a unit; the
    // popup closes either way.
    const int32_t unit = village ? village->heroUnitOf(m_heroType) : -1;
    if (unit < 0)
        CCLog("GainHeroLayer: hero type %d has no unit in the village; no guide to it", m_heroType);
    else
        InstructionSystem::instance()->startScript("get-hero", kAppend, unit);
    close();
}

template <class F>
void GainHeroLayer::forEachMember(GainHeroLayer& o, F&& f) {
    f("mItemName", o.mItemName);
    f("mNodeItem", o.mNodeItem);
    f("mImage", o.mImage);
    f("mHeroIcon", o.mHeroIcon);
}

const LayoutButton<GainHeroLayer> GainHeroLayer::kButtons[] = {
    {"onClickedOK", &GainHeroLayer::onClickedOK},
};

void GainHeroLayer::onLayoutBound() {
    setVisible(false);
}
