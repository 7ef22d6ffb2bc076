#pragma once
#include <array>
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class BattleHeroBtn;
class CCScrollView;
struct GameEvent;

// The seven slots of the heroes taken into battle ("layout/interface/czyx_xg.ccbi"), in two rows
// filled column by column: the dispatched heroes first, then the slots the hero camp's level
// opens (3, 5 or 7 for levels 1 to 3), then locked ones. It follows every change into or out of
// a battle slot while it exists. The slots are children of the scroll view's container.
class BattleHeroLayer : public PopLayer, public LayoutBindings<BattleHeroLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/czyx_xg.ccbi";
    static constexpr int kSlots = 7;
    // A slot's column pitch and its distance from the container's left edge.
    static constexpr float kColumnWidth = 260;
    static constexpr float kLeftMargin = 20;
    // A slot's height: the row pitch is this and the row gap.
    static constexpr float kSlotHeight = 220;

    static BattleHeroLayer* create();
    BattleHeroLayer();
    ~BattleHeroLayer() override;

    // Fills the slots from the hero camp and the dispatched heroes; nothing without a hero
    // camp or a table entry for its kind.
    void refresh();
    // The slot at the index, null outside 0 to 6 or when its layout could not be read.
    BattleHeroBtn* slot(int index) const;
    // Where slot i stands, from the container's top-left corner.
    CCPoint slotOffset(int index) const;

    void mOnClickedClose(CCObject* sender, CCControlEvent event);

    // The list of slots.
    CCScrollView* list() const { return mSV; }

private:
    friend class LayoutBindings<BattleHeroLayer>;
    template <class F>
    static void forEachMember(BattleHeroLayer& p, F&& f) {
        f("mSV", p.mSV);
    }
    static const LayoutButton<BattleHeroLayer> kButtons[];
    void onLayoutBound();

    void onDefenceSlotChanged(const GameEvent& event);

    std::array<BattleHeroBtn*, kSlots> m_slots{};  // children of the container
    float m_rowGap = 40;
    float m_topMargin = 20;

    CCScrollView* mSV = nullptr;  // a node of the layout
};

class BattleHeroLayerLoader
    : public UILoader<BattleHeroLayer, CCLayerLoader, BattleHeroLayerLoader> {};
