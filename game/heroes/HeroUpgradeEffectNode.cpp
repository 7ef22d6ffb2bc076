/*
 * Puts a hero's portrait into the upgrade effect and keeps touches from the screens below while
 * the effect is visible. The portrait can be set only after the layout has bound the picture node;
 * touch handling starts when the layer enters the scene.
 */
#include "game/heroes/HeroUpgradeEffectNode.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/HeroData.h"
#include "game/ui/UIFactory.h"

HeroUpgradeEffectNode* HeroUpgradeEffectNode::create() {
    return UIFactory::createUninitialised<HeroUpgradeEffectNode>();
}

void HeroUpgradeEffectNode::setHero(int32_t heroId) {
    // The id is kept before the checks, so heroId answers with it even when the portrait cannot be
    // shown.
    m_heroId = heroId;
    const HeroInfo* hero = HeroData::instance()->find(heroId);
    if (!hero || !mIcon) {
        CCLog("HeroUpgradeEffectNode: hero %d has no row or no picture to show it in", heroId);
        return;
    }
    const std::string frameName = hero->pic_name + "2.png";
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    if (!frame) {
        CCLog("HeroUpgradeEffectNode: no frame %s; the portrait stays as it is", frameName.c_str());
        return;
    }
    mIcon->setDisplayFrame(frame);
}

void HeroUpgradeEffectNode::onEnter() {
    // The base's onEnter registers the layer for touches with the mode and priority it finds, so
    // all three are set before it is called.
    setTouchEnabled(true);
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kTouchPriority);
    CCLayer::onEnter();
}

bool HeroUpgradeEffectNode::ccTouchBegan(CCTouch*, CCEvent*) {
    // A node's visible flag says nothing about its ancestors, so the whole chain is walked; one
    // hidden node lets the touch pass.
    for (const CCNode* node = this; node != nullptr; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

template <class F>
void HeroUpgradeEffectNode::forEachMember(HeroUpgradeEffectNode& o, F&& f) {
    f("mIcon", o.mIcon, LayoutMember::kOptional);
}
