#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class ConfirmLayer;
class ItemNoticeLayer;
class SoulTip;

// The popup of one yellow point of a hero's attribute (0 damage, 1 hit points)
// ("layout/interface/heroconsole_swell.ccbi"): the next point's effect, the items it takes and
// the two options with their costs and chances. Items short open the item notice; the diamond
// option asks for confirmation first. Both open at most once, bind their nodes and buttons to
// this popup and close with it. Any answer to a yellow point closes it; while a point waits
// for its answer the add buttons do nothing.
class YellowPointLayer : public PopLayer, public LayoutBindings<YellowPointLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/heroconsole_swell.ccbi";
    static constexpr char kNoticeLayout[] = "layout/interface/heroconsole_clew01.ccbi";
    static constexpr char kConfirmLayout[] = "layout/interface/heroconsole_clew02.ccbi";

    static YellowPointLayer* create();
    YellowPointLayer();
    ~YellowPointLayer() override;

    // Fills the popup for the hero's next point of the attribute and shows it. False (logged,
    // nothing shown) for a hero not held or a next point without a level row.
    bool fill(int32_t heroType, int32_t kind);
    int32_t heroType() const { return m_heroType; }
    int32_t kind() const { return m_kind; }
    ItemNoticeLayer* itemNotice() const { return m_notice; }
    ConfirmLayer* confirmation() const { return m_confirm; }

    // Also closes the item notice and the confirmation, whose buttons call this popup.
    void close() override;

    void onClose(CCObject* sender, CCControlEvent event);
    void onNormalAdd(CCObject* sender, CCControlEvent event);
    void onDiamAdd(CCObject* sender, CCControlEvent event);
    void onCloseNotice(CCObject* sender, CCControlEvent event);
    void onGotoItem(CCObject* sender, CCControlEvent event);
    void onCloseConfirm(CCObject* sender, CCControlEvent event);
    void onConfirm(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* descLabel() const { return mDesc; }
    CCLabelBMFont* diamondCostLabel() const { return mDiamCost; }
    CCLabelTTF* diamondChanceLabel() const { return mDiamPro; }
    CCLabelTTF* effectDescLabel() const { return mEffectDesc; }
    CCLabelTTF* itemCountLabel() const { return mItemNum; }
    CCLabelTTF* normalChanceLabel() const { return mNormalPro; }
    CCLabelBMFont* resourceCostLabel() const { return mResCost; }
    SoulTip* soulTip() const { return mSoulTip; }
    CCLabelTTF* titleLabel() const { return mTitle; }
    CCLabelBMFont* diamondCountLabel() const { return nDiamNum; }

private:
    friend class LayoutBindings<YellowPointLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(YellowPointLayer& o, F&& f);
    static const LayoutButton<YellowPointLayer> kButtons[];
    void onLayoutBound();

    // The items and the option: 0 when the items are short (the item notice opens), else 1;
    // the diamond option opens the confirmation when the diamonds suffice.
    int32_t check(bool normal);
    void openItemNotice();
    void openConfirmation();
    void closeItemNotice();
    void closeConfirmation();
    void onYellowPointAdded(const GameEvent& event);

    ItemNoticeLayer* m_notice = nullptr;  // retained while open
    ConfirmLayer* m_confirm = nullptr;    // retained while open
    int32_t m_diamondCost = 0;
    int32_t m_missingItem = -1;
    int32_t m_heroType = -1;
    int32_t m_kind = 0;

    CCLabelTTF* mTitle = nullptr;  // nodes of the layout
    CCLabelTTF* mDesc = nullptr;
    CCSprite* mIcon = nullptr;
    CCLabelTTF* mEffectDesc = nullptr;
    SoulTip* mSoulTip = nullptr;
    CCLabelTTF* mItemNum = nullptr;
    CCSprite* mResIcon = nullptr;
    CCLabelBMFont* mResCost = nullptr;
    CCLabelTTF* mNormalPro = nullptr;
    CCLabelBMFont* mDiamCost = nullptr;
    CCLabelTTF* mDiamPro = nullptr;
    CCLabelBMFont* nDiamNum = nullptr;  // of the confirmation's layout
};

class YellowPointLayerLoader
    : public UILoader<YellowPointLayer, CCLayerLoader, YellowPointLayerLoader> {};
