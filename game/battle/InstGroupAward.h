#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCSprite;
struct InstanceGroupRow;

// The award box of a campaign group ("layout/interface/storehousehortation.ccbi"): lists the
// group's rewards (or, for the meat hill hunt, its meat) and claims them from the game server.
// An id the campaign progress knows as a group is always a group, whatever stage shares its
// number; only an id that names no group and whose stage is a hunt is the hunt. Hidden after
// loading until setup shows it.
class InstGroupAward : public PopLayer, public LayoutBindings<InstGroupAward> {
public:
    static constexpr char kLayout[] = "layout/interface/storehousehortation.ccbi";
    static constexpr char kEffectLayout[] = "layout/interface/eff_fbbox_open.ccbi";
    // The tag of the opening effect inside "mRootNode".
    static constexpr int kEffectTag = 2013;
    // The opening glow's low opacity and the seconds of each half of its pulse.
    static constexpr uint8_t kGlowLow = 170;
    static constexpr float kGlowSeconds = 1.1f;
    // How far the hunt's meat moves right, and its amount right of the icon.
    static constexpr float kHuntShift = 40.0f;
    // The least room between the resource icon's right edge and its amount: a figure placed from
    // the icon's middle alone lies over the icon once it is a few digits long.
    static constexpr float kFigureGap = 6.0f;

    InstGroupAward();
    static InstGroupAward* create();
    // Reads the box onto the parent (the popup root) at z-order 0 and sets it up for the group;
    // null (logged) when its layout cannot be read.
    static InstGroupAward* open(CCNode* parent, int32_t group);

    // Fills the box for the group (or hunt) id and shows it.
    void setup(int32_t group);
    // Shows an item reward; an item without a row leaves the item place hidden (logged).
    void setItem(int32_t itemId, int32_t count);
    // Sends the claim of the group or hunt (nothing for another id) and closes.
    void onClickedOK(CCObject* sender, CCControlEvent event);
    // The box closes only through its claim: the chest that opened it is spent already, so a
    // box closed otherwise would lose the award.
    void onTouchOutside() override {}

    int32_t group() const { return m_group; }

private:
    friend class LayoutBindings<InstGroupAward>;
    template <class F>
    static void forEachMember(InstGroupAward& p, F&& f) {
        f("mResNum", p.m_resNum);
        f("mItemNum", p.m_itemNum);
        f("mResType", p.m_resType);
        f("mItemBG", p.m_itemBG);
        f("mItemCover", p.m_itemCover);
        f("mItemIcon", p.m_itemIcon);
        f("mBtn2", p.m_btn2);
        f("mItemNode", p.m_itemNode);
        f("mRootNode", p.m_rootNode);
    }
    static const LayoutButton<InstGroupAward> kButtons[];
    void onLayoutBound();

    void setEffect(bool on);
    void fillGroup(const InstanceGroupRow& row);
    void fillHunt();
    // Moves the resource amount right until it stands clear of its icon.
    void keepAmountClearOfIcon();
    // Whether the id names no group but a hunt stage.
    bool isHunt() const;

    int32_t m_group = -1;
    CCSprite* m_resType = nullptr;  // children of the layout, held by it
    CCSprite* m_itemBG = nullptr;
    CCSprite* m_itemIcon = nullptr;
    CCSprite* m_itemCover = nullptr;
    CCLabelBMFont* m_resNum = nullptr;
    CCLabelBMFont* m_itemNum = nullptr;
    CCControlButton* m_btn2 = nullptr;
    CCNode* m_itemNode = nullptr;
    CCNode* m_rootNode = nullptr;
};

class InstGroupAwardLoader : public UILoader<InstGroupAward, CCLayerLoader, InstGroupAwardLoader> {
};
