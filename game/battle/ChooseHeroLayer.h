#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCScrollView;
class CoverButton;
class HeroDefenceBtn;

// The hero choice for a building's post (defence, mode 1) or a battle slot (dispatch, mode 2)
// ("layout/interface/xzyx_xg.ccbi"): every free hero as a button, in two rows filled column by
// column, and after them a button that removes the present assignment when there is one; "ZT"
// when there is nothing to choose. A choice goes at once through HeroAssignments, which records
// it in the hero manager and tells the server. One layer per parent, reused by a second open.
// The screen it was opened from (the camp's battle slots) may stand aside as its companion:
// hidden while the choice shows, shown again, with the choice made, when it closes.
class ChooseHeroLayer : public PopLayer, public LayoutBindings<ChooseHeroLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/xzyx_xg.ccbi";
    static constexpr char kRemoveLayout[] = "layout/common/xzyx_btn02.ccbi";
    enum Mode : int32_t { kNoMode = 0, kDefence = 1, kDispatch = 2 };
    // A button's column pitch, its distance from the container's left edge and its height.
    static constexpr float kColumnWidth = 260;
    static constexpr float kLeftMargin = 20;
    static constexpr float kButtonHeight = 220;
    // The store's page of the hero goods that "mOnClickedUpgrade" shows.
    static constexpr int kHeroGoodsPage = 2;

    static ChooseHeroLayer* create();
    ChooseHeroLayer();
    ~ChooseHeroLayer() override;

    // Hides the companion until the choice closes; null for none.
    void setCompanion(CCNode* companion);
    // Closes the choice and shows its companion again.
    void close() override;

    // The target: the post's building id in mode 1; in mode 2 the hero now in the battle slot,
    // -1 for an empty slot.
    void setTarget(int32_t targetId, int32_t mode);
    // Empties the container and gives it the view's size at the origin.
    void clear();
    // The free heroes' buttons and the remove button, or "ZT".
    void fill();
    // The hero button at the index among the container's children; null out of range or for
    // a child of another class.
    HeroDefenceBtn* buttonAt(int index) const;
    // The remove button of the present fill, null without one.
    CoverButton* removeButton() const { return m_remove; }
    // Where the button at the index stands, from the container's top-left corner.
    CCPoint buttonOffset(int index) const;

    void mOnClickedClose(CCObject* sender, CCControlEvent event);
    void mOnClickedUpgrade(CCObject* sender, CCControlEvent event);
    // Up inside a hero button's control: the hero is chosen for the target.
    void onHeroChosen(CCObject* sender, CCControlEvent event);
    void onRemove(CCObject* sender, CCControlEvent event);

    int32_t targetId() const { return m_targetId; }
    int32_t mode() const { return m_mode; }

    // The list of heroes, and the notice "ZT" shown when none is free.
    CCScrollView* list() const { return mSV; }
    CCNode* emptyNotice() const { return ZT; }

private:
    friend class LayoutBindings<ChooseHeroLayer>;
    template <class F>
    static void forEachMember(ChooseHeroLayer& p, F&& f) {
        f("mSV", p.mSV);
        f("ZT", p.ZT);
    }
    static const LayoutButton<ChooseHeroLayer> kButtons[];

    void choose(int32_t heroId);
    // The hero at the post, -1 when none or for no post.
    static int32_t defenderOf(int32_t post);
    void place(CCNode* button, int index);

    int32_t m_targetId = -1;
    int32_t m_mode = kNoMode;
    float m_topMargin = 20;
    float m_rowGap = 40;
    CoverButton* m_remove = nullptr;  // a child of the container while it is filled
    CCNode* m_companion = nullptr;    // retained while kept

    CCScrollView* mSV = nullptr;  // nodes of the layout
    CCNode* ZT = nullptr;
};

// Opens the choice under the parent (the layer already there, else one read from its layout)
// for the target and mode, fills it and shows it with its companion aside; null when there is no
// parent or the layout cannot be read (the companion then stays as it was).
ChooseHeroLayer* openChooseHeroLayer(CCNode* parent, int32_t targetId, int32_t mode,
                                     CCNode* companion = nullptr);

class ChooseHeroLayerLayerLoader
    : public UILoader<ChooseHeroLayer, CCLayerLoader, ChooseHeroLayerLayerLoader> {};
