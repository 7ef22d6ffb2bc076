#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CardFliper;
class CCSprite;

// One card of a lottery's reveal: an item of the item table on a two-faced card that turns
// over in 0.3 s. "mCover" is the turning front (hidden after loading), "mBack" the back (shown
// after loading); "mIcon", "mQt" and "mBG" picture the item. The card owns its fliper. A
// layout without one of its members traps when read.
class GambleCard : public CCNode, public LayoutBindings<GambleCard> {
public:
    static constexpr float kTurnSeconds = 0.3f;
    // The item kind whose cards show their colour's glow.
    static constexpr int32_t kGlowingItemType = 2;

    static GambleCard* create();
    GambleCard();
    ~GambleCard() override;

    // Shows the item, or hides the card for -1 and for an item the table lacks (logged).
    void setItem(int32_t itemId);
    // Starts a turn of the card.
    void flip();

    CardFliper* fliper() const { return m_fliper; }
    int32_t itemId() const { return m_itemId; }

    // Nodes of the layout that other screens and the tests read.
    CCSprite* background() const { return mBG; }
    CCNode* back() const { return mBack; }
    CCNode* front() const { return mCover; }
    CCSprite* icon() const { return mIcon; }
    CCSprite* glow() const { return mQt; }

private:
    friend class LayoutBindings<GambleCard>;
    template <class F>
    static void forEachMember(GambleCard& o, F&& f) {
        f("mCover", o.mCover);
        f("mBack", o.mBack);
        f("mIcon", o.mIcon);
        f("mQt", o.mQt);
        f("mBG", o.mBG);
    }
    void onLayoutBound();

    CardFliper* m_fliper = nullptr;  // retained
    int32_t m_itemId = -1;

    CCNode* mCover = nullptr;  // the card's tree holds these
    CCNode* mBack = nullptr;
    CCSprite* mIcon = nullptr;
    CCSprite* mQt = nullptr;
    CCSprite* mBG = nullptr;
};

class GambleCardLoader : public UILoader<GambleCard, CCNodeLoader, GambleCardLoader> {};
