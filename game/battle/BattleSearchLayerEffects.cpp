#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCParticleSystem.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/StoreHouseLayer.h"
#include "game/battle/setBattleButtonBackground.h"
#include "game/ui/readWithLoaders.h"

// The hub's effects: the glow behind each door button, the hunt's own effect, the search
// button's effect and the hunt's chest.

namespace {

constexpr char kSunEffect[] = "eff/eff_rs_sun.ccbi";
constexpr char kHuntEffect[] = "eff/eff_rs_selffx_02.ccbi";
constexpr char kButtonEffect[] = "layout/common/zdss_btn01.ccbi";

}  // namespace

void BattleSearchLayer::loadEffects() {
    if (CCArray* children = mRoshanPic->getChildren())
        for (CCObject* child : *children)
            if (auto* particles = dynamic_cast<CCParticleSystem*>(child))
                m_roshanParticles.push_back(particles);
    addEffect(kSunEffect, mBtnEffectRoot, "mBtnEffectRoot");
    addEffect(kSunEffect, mSPEftRoot, "mSPEftRoot");
    addEffect(kSunEffect, mMatchEftRoot, "mMatchEftRoot");
    addEffect(kHuntEffect, mHuntEffectRoot, "mfr");
    addEffect(kButtonEffect, mSearchEffectRoot, "show_effect");

    CCNode* chest = readWithLoaders({{"StoreHouseLayer", StoreHouseLayerLoader::loader()}},
                                    StoreHouseLayer::kLayout, nullptr, 0, &m_chestAnimations);
    if (chest) {
        mChestRoot->addChild(chest);
        if (m_chestAnimations) m_chestAnimations->retain();
    } else {
        CCLog("BattleSearchLayer: the hunt's chest cannot be read from %s",
              StoreHouseLayer::kLayout);
    }

    setBattleButtonBackground(mRoshan);
    setBattleButtonBackground(mImpact1);
}

// A root the layout left out is a fault only where its effect can be read.
void BattleSearchLayer::addEffect(const char* layout, CCNode* root, const char* rootName) {
    CCBAnimationManager* animations = nullptr;
    CCNode* effect = readWithLoaders({}, layout, nullptr, 0, &animations);
    if (!effect) {
        CCLog("BattleSearchLayer: the effect %s cannot be read", layout);
        return;
    }
    if (!root) {
        CCLog("BattleSearchLayer: no member \"%s\"", rootName);
        CC_TRAP("the battle hub's layout lacks a member");
    }
    root->addChild(effect);
    if (!animations) return;
    animations->retain();
    m_effectAnimations.push_back(animations);
}

void BattleSearchLayer::restartEffects() {
    for (CCParticleSystem* particles : m_roshanParticles) particles->resetSystem();
    for (CCBAnimationManager* animations : m_effectAnimations)
        if (animations->getAutoPlaySequenceId() >= 0)
            animations->runAnimations(animations->getAutoPlaySequenceId(), 0);
}

// An effect's running timeline holds its manager (the completion call) and its nodes (the
// action manager) while the manager holds the effect's root: a hub dropped without being cleaned
// up (read but never shown, or taken off without cleanup) must stop them, or neither is freed.
void BattleSearchLayer::dropEffect(CCBAnimationManager* animations) {
    if (!animations) return;
    if (CCNode* effect = animations->getRootNode()) effect->cleanup();
    animations->release();
}
