#pragma once
#include <cstdint>

#include "game/ui/CoverButton.h"

class CCLabelTTF;
class CCNode;
class CCSprite;
class CardFliper;
struct ccColor3B;

// What every goods card of the store grid shares: a cover button read from its own layout,
// hidden until its goods are set, with the price colour, the frames by quality and, for the
// two-faced cards, the turn between the goods and their description. A refusal is a centre
// notice; nothing is sent and the store stays open.
class GoodsCard : public CoverButton {
public:
    ~GoodsCard() override;

    // Fills the card with the goods of the store table and shows it.
    virtual void setGoods(int32_t goodsId) = 0;
    int32_t goodsId() const { return m_goodsId; }

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Shadow (0, -3), black stroke of 2 and white fill.
    static void styleCardLabel(CCLabelTTF* label);
    static void styleLabelsBelow(CCNode* node);
    static void setGrayChildren(CCNode* node, bool gray);
    // Shrinks a title (never enlarges it) about its centre until it lies inside its parent with
    // a margin at the nearer side: a long name stays whole, clear of the card's edge and of what
    // the layout places beyond that side (the turn button).
    static void fitTitle(CCNode* title);
    // White when the player can pay, red when not.
    static ccColor3B priceColour(bool canPay);
    // The control's background for its normal and highlighted states.
    void setBackground(const char* frameName);
    // Background by quality 1 to 4; nothing for other values.
    void setQualityBackground(int quality);
    void setQualityBox(int quality);
    // Shows the glow of the quality, or hides it for other values.
    static void setGlow(CCSprite* glow, int quality);

    // Two-faced cards: the fliper over "mFront" and "mBack", front up.
    void makeFlippable(CCNode* front, CCNode* back);
    // Turns the card when it holds goods and no turn runs.
    void flip();
    // The buy press: turns a card showing its back back; true when the front is up and idle.
    bool pressReachesFront();
    CardFliper* fliper() const { return m_fliper; }

protected:
    // Posts the centre notice of the string-table text of the key.
    static void notice(const char* key);
    // Closes the store that holds the card, after a purchase that changes the village.
    void closeStore();

    int32_t m_goodsId = -1;

private:
    CardFliper* m_fliper = nullptr;  // retained
};
