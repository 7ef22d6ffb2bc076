/*
 * Switches the dialogue between three arrangements, each with three portrait pictures and one
 * place for the speech bubble. setLayout changes the pictures and then hands the current bubble to
 * attachBubble, which puts it under the new layout's place; called alone, attachBubble uses the
 * layout in force. A missing portrait, picture or place is logged and passed over, so the rest
 * still changes.
 */
#include "game/guide/InstructionLayer.h"

#include <cstdio>

#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/ui/UIFactory.h"

namespace {

// The portrait pictures: three per layout, numbered from 1.
constexpr char kPortraitFrame[] = "layout/layoutpic/xsyd_zd%d.png";
// The user default of the starting hero the player chose, and the one whose portraits differ.
constexpr char kSelectedHeroKey[] = "selected-hero";
constexpr int kSecondHero = 2;

// The second starting hero's portraits in place of the first's.
int secondHeroPortrait(int n) {
    switch (n) {
        case 2: return 12;
        case 4: return 11;
        case 7: return 10;
        default: return n;
    }
}

}  // namespace

InstructionLayer* InstructionLayer::create() {
    return UIFactory::createInitialised<InstructionLayer>();
}

std::array<std::string, 3> InstructionLayer::portraitFrameNames(int32_t layoutIndex) {
    // Without a stored choice the default of 1 keeps the first hero's pictures.
    const bool second =
        CCUserDefault::sharedUserDefault()->getIntegerForKey(kSelectedHeroKey, 1) == kSecondHero;
    std::array<std::string, 3> names;
    for (int i = 0; i < 3; ++i) {
        // Layout 1 takes pictures 4, 5 and 6; for the second hero 4 becomes 11.
        int n = layoutIndex * 3 + i + 1;
        if (second) n = secondHeroPortrait(n);
        char name[64];
        std::snprintf(name, sizeof name, kPortraitFrame, n);
        names[static_cast<size_t>(i)] = name;
    }
    return names;
}

void InstructionLayer::setLayout(int32_t layoutIndex) {
    if (layoutIndex < 0 || layoutIndex >= kLayoutCount) {
        CCLog("InstructionLayer: no layout %d; the dialogue keeps layout %d", layoutIndex,
              m_layoutIndex);
        return;
    }
    // Stored before the bubble is moved, because attachBubble finds the place by this index.
    m_layoutIndex = layoutIndex;
    const std::array<std::string, 3> names = portraitFrameNames(layoutIndex);
    for (size_t i = 0; i < charSprites.size(); ++i) {
        CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(names[i].c_str());
        if (!charSprites[i] || !frame) {
            CCLog("InstructionLayer: portrait %zu or its picture %s is missing", i + 1,
                  names[i].c_str());
            continue;
        }
        charSprites[i]->setDisplayFrame(frame);
    }
    attachBubble(m_currentBubble);
}

void InstructionLayer::attachBubble(CCNode* bubble) {
    if (!bubble) return;
    CCNode* place = bubbleNodes[static_cast<size_t>(m_layoutIndex)];
    if (!place) {
        CCLog("InstructionLayer: bubble place %d is missing; the bubble stays", m_layoutIndex + 1);
        return;
    }
    // The parent may hold the only reference, so this one keeps the bubble alive between the two
    // parents. Removing it without cleanup lets its actions go on under the new place.
    bubble->retain();
    bubble->removeFromParentAndCleanup(false);
    m_currentBubble = bubble;
    place->addChild(bubble);
    bubble->release();
}
