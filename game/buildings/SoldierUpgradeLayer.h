#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/foundation/GameEvent.h"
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
class SoldierUpgradeLayer : public PopLayer,
                            public CCBSelectorResolver,
                            public CCBMemberVariableAssigner,
                            public CCNodeLoaderListener {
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

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // The slot of a soldier type; null when its layout could not be read.
    SoldierUpBtn* slot(int type) const { return m_slots[type]; }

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

private:
    void showTimeLeft();
    void onResearchEvent(const GameEvent& event);
    void subscribeAll(bool on);

    SoldierUpBtn* m_slots[kSlotCount] = {};  // children of the slot holders
    int32_t m_labId = -1;
};

class SoldierUpgradeLayerLoader
    : public UILoader<SoldierUpgradeLayer, CCLayerLoader, SoldierUpgradeLayerLoader> {};
