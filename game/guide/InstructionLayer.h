#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCSprite;

// The guide's dialogue ("layout/common/dh.ccbi"): three character portraits and three places
// for the speech bubble, one of each per layout. The bubbles are the guide's own overlays; the
// current one is held by the place of the current layout. The nodes are the layer's tree.
class InstructionLayer : public CCLayer, public LayoutBindings<InstructionLayer> {
public:
    // The layouts the dialogue has.
    static constexpr int32_t kLayoutCount = 3;

    // A new autoreleased layer, or null.
    static InstructionLayer* create();

    // Shows the layout's portraits and moves the current bubble to its place; an index outside
    // 0..2 keeps the layout as it is (logged).
    void setLayout(int32_t layoutIndex);
    // The sprite frames of the layout's three portraits; the starting hero the player chose
    // ("selected-hero" 2) shows in other portraits.
    static std::array<std::string, 3> portraitFrameNames(int32_t layoutIndex);
    // Moves the bubble under the current layout's place and makes it current; nothing for none.
    void attachBubble(CCNode* bubble);

    int32_t layoutIndex() const { return m_layoutIndex; }
    CCNode* currentBubble() const { return m_currentBubble; }
    // The bubble's place of a layout; null outside 0..2 or where the layout has none.
    CCNode* bubblePlace(int32_t layoutIndex) const {
        return layoutIndex >= 0 && layoutIndex < kLayoutCount
                   ? bubbleNodes[static_cast<size_t>(layoutIndex)]
                   : nullptr;
    }

private:
    friend class LayoutBindings<InstructionLayer>;
    // Each is optional: a layout without one is logged where the member is used.
    template <class F>
    static void forEachMember(InstructionLayer& o, F&& f) {
        f("mCharSprite1", o.charSprites[0], LayoutMember::kOptional);
        f("mCharSprite2", o.charSprites[1], LayoutMember::kOptional);
        f("mCharSprite3", o.charSprites[2], LayoutMember::kOptional);
        f("mBubbleNode1", o.bubbleNodes[0], LayoutMember::kOptional);
        f("mBubbleNode2", o.bubbleNodes[1], LayoutMember::kOptional);
        f("mBubbleNode3", o.bubbleNodes[2], LayoutMember::kOptional);
    }

    int32_t m_layoutIndex = 0;
    CCNode* m_currentBubble = nullptr;  // a child of a bubble place

    std::array<CCSprite*, 3> charSprites{};
    std::array<CCNode*, 3> bubbleNodes{};
};

class InstructionLayerLoader
    : public UILoader<InstructionLayer, CCLayerLoader, InstructionLayerLoader> {};
