#pragma once
#include <array>
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;

// The gift popup of an accepted gift code ("layout/interface/gift_02.ccbi"): up to three
// rewards, an item in its quality box or a resource with its amount. Its OK puts the items into
// the bag (the server's own messages bring the resources) and closes it. A reward whose row or
// item is unknown keeps its slot hidden and gives nothing. A tap outside does not close it; a
// missing layout member traps.
class GiftBagLayer : public PopLayer, public LayoutBindings<GiftBagLayer> {
public:
    static constexpr const char* kLayout = "layout/interface/gift_02.ccbi";
    static constexpr size_t kSlots = 3;

    // A new autoreleased popup, or null.
    static GiftBagLayer* create();

    void onTouchOutside() override {}

    // Shows the rewards of the keys (0 an empty slot), slot by slot, with the ordinary dim.
    void showRewards(const std::array<uint32_t, kSlots>& keys);
    // The rewards shown, in slot order, without gaps; 0 after the last.
    const std::array<uint32_t, kSlots>& keptKeys() const { return m_kept; }

    void onClickedOK(CCObject* sender, CCControlEvent event);

    // One slot's members; the popup's tree holds them.
    struct Slot {
        CCNode* item = nullptr;
        CCScale9Sprite* frame = nullptr;
        CCSprite* icon = nullptr;
        CCSprite* overlay = nullptr;
        CCLabelBMFont* count = nullptr;
    };
    const Slot& slot(size_t index) const { return m_slots[index]; }

private:
    friend class LayoutBindings<GiftBagLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(GiftBagLayer& o, F&& f);
    static const LayoutButton<GiftBagLayer> kButtons[];

    // Shows the reward in the slot; false, the slot left hidden, when it is unknown (logged).
    bool showReward(Slot& slot, uint32_t key);

    std::array<Slot, kSlots> m_slots;
    std::array<uint32_t, kSlots> m_kept{};

    CCLabelTTF* mItemName = nullptr;
};

class GiftBagLayerLoader : public UILoader<GiftBagLayer, CCLayerLoader, GiftBagLayerLoader> {};
