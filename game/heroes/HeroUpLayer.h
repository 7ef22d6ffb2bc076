#pragma once
#include <cstdint>
#include <optional>

#include "game/data/HeroData.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class CoverButton;
class SoulTip;
struct tagHero;

// The base of the hero upgrade panels (star, quality and promotion steps), shown without the
// pop-in bounce: the hero's name and picture, the item and the meat the step costs, and the
// button that asks the hero manager to take the step. The console sets the hero and refreshes
// the panel once; it stays open after the request and closes when the game view has played
// the upgrade effect (CloseHeroUpgradeEvent, subscribed from construction to destruction).
// The layout's nodes are held by its node tree; each listed one is required. Each panel binds
// them from its own declaration (forEachMember, kButtons), which starts with the base's.
class HeroUpLayer : public PopLayer {
public:
    // A new autoreleased panel, or null.
    static HeroUpLayer* create();
    HeroUpLayer();
    ~HeroUpLayer() override;

    void onCloseHeroUpgrade(const GameEvent& event);

    void setHeroId(int32_t type) { m_heroId = type; }
    int32_t heroId() const { return m_heroId; }
    // Fills the panel for its hero; closes it while it has none.
    virtual void refresh();

    void onClose(CCObject* sender, CCControlEvent event);
    // Asks for the hero's next step, grey or not; the panel stays open whatever the answer.
    void onFunc(CCObject* sender, CCControlEvent event);

    // The held and needed count of the item, white when enough and red when short, and the
    // item's tile; the line hidden for item id -1.
    void showItemNeed(int32_t held, int32_t needed, int32_t itemId);
    // The meat cost, red when the player's meat is below it.
    void showCost(int32_t cost);

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CoverButton* costButton() const { return mCostBtn; }
    CCNode* itemPad() const { return mItemPad; }
    CCLabelTTF* itemCountLabel() const { return mItemNum; }
    SoulTip* soulTip() const { return mSoulTip; }

protected:
    // The nodes every panel's layout binds.
    template <class F>
    static void forEachMember(HeroUpLayer& o, F&& f) {
        f("mTitle", o.mTitle);
        f("mCost", o.mCost);
        f("mIcon", o.mIcon);
        f("mCostBtn", o.mCostBtn);
        f("mItemPad", o.mItemPad);
        f("mItemNum", o.mItemNum);
        f("mSoulTip", o.mSoulTip);
    }
    // Makes the soul tip a picture only (its info control hidden).
    void onLayoutBound();

    // The part every panel fills first: the hero's picture and name. Null, the panel closed,
    // while it has no hero; a hero not held or without a row is a programming error (the
    // console opens a panel only for a held hero).
    const tagHero* refreshBase();
    // The item line of a step whose item is optional: hidden when there is none, its id is -1
    // or its count below 1. Whether the bag holds too few.
    bool showStepItem(const std::optional<HeroItemCount>& need);

private:
    int32_t m_heroId = -1;

protected:
    CCLabelBMFont* mTitle = nullptr;  // nodes of the layout
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mIcon = nullptr;
    CoverButton* mCostBtn = nullptr;
    CCNode* mItemPad = nullptr;
    CCLabelTTF* mItemNum = nullptr;
    SoulTip* mSoulTip = nullptr;
};
