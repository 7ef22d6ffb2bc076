#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class SoldierUpBtn;

// The soldier research panel of a research lab ("layout/interface/sbsx_01.ccbi"): six research
// slots, one per soldier type 0 to 5, and while a research runs its time left and the
// finish-now price, written again every frame. The research itself belongs to
// SoldierUpManager; the panel follows its start and end.
class SoldierUpgradeLayer : public PopLayer, public LayoutBindings<SoldierUpgradeLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/sbsx_01.ccbi";
    static constexpr int kSlotCount = 6;

    static SoldierUpgradeLayer* create();
    SoldierUpgradeLayer();
    ~SoldierUpgradeLayer() override;

    // Keeps the lab the panel belongs to, fills it and shows it.
    void showFor(int32_t labId);
    int32_t labId() const { return m_labId; }
    // The idle or the researching display, as the research stands.
    void refresh();
    void update(float dt) override;

    // The finish-now box of the running research; nothing when none runs.
    void onClickedImme(CCObject* sender, CCControlEvent event);
    void onClickedClose(CCObject* sender, CCControlEvent event);

    // The slot of a soldier type; null when its layout could not be read.
    SoldierUpBtn* slot(int type) const { return m_slots[type]; }

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCNode* finishNowPad() const { return mImmePad; }
    CCControlButton* finishNowButton() const { return mImmeBtn; }
    CCLabelBMFont* timeLeftLabel() const { return mLeftTime; }
    CCLabelBMFont* diamondCostLabel() const { return mCostDiam; }
    CCLabelTTF* beforeLabel() const { return mBefore; }
    CCLabelTTF* afterLabel() const { return mAfter; }
    CCNode* selectNotice() const { return mSelNotice; }
    CCSprite* padIcon(int index) const {
        return index >= 0 && index < kSlotCount ? mPadIcon[index] : nullptr;
    }

private:
    friend class LayoutBindings<SoldierUpgradeLayer>;
    template <class F>
    static void forEachMember(SoldierUpgradeLayer& p, F&& f) {
        for (int i = 0; i < kSlotCount; ++i) {
            const std::string n = std::to_string(i + 1);
            f(("mSBRoot" + n).c_str(), p.mSBRoot[i], LayoutMember::kOptional);
            f(("mPadIcon" + n).c_str(), p.mPadIcon[i], LayoutMember::kOptional);
        }
        f("mImmePad", p.mImmePad, LayoutMember::kOptional);
        f("mImmeBtn", p.mImmeBtn, LayoutMember::kOptional);
        f("mSelNotice", p.mSelNotice, LayoutMember::kOptional);
        f("mLeftTime", p.mLeftTime, LayoutMember::kOptional);
        f("mCostDiam", p.mCostDiam, LayoutMember::kOptional);
        f("mBefore", p.mBefore, LayoutMember::kOptional);
        f("mAfter", p.mAfter, LayoutMember::kOptional);
    }
    static const LayoutButton<SoldierUpgradeLayer> kButtons[];
    void onLayoutBound();

    void showTimeLeft();
    void onResearchEvent(const GameEvent& event);
    void subscribeAll(bool on);

    SoldierUpBtn* m_slots[kSlotCount] = {};  // children of the slot holders
    int32_t m_labId = -1;

    // The layout's nodes (its node tree holds them).
    CCNode* mSBRoot[kSlotCount] = {};
    CCSprite* mPadIcon[kSlotCount] = {};
    CCNode* mImmePad = nullptr;
    CCControlButton* mImmeBtn = nullptr;
    CCNode* mSelNotice = nullptr;
    CCLabelBMFont* mLeftTime = nullptr;
    CCLabelBMFont* mCostDiam = nullptr;
    CCLabelTTF* mBefore = nullptr;
    CCLabelTTF* mAfter = nullptr;
};

class SoldierUpgradeLayerLoader
    : public UILoader<SoldierUpgradeLayer, CCLayerLoader, SoldierUpgradeLayerLoader> {};
