#pragma once
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/social/showHeroCard.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

// One bubble of the friend chat: the text, its time and a hero card. The friend's bubbles
// (FriendChatTextOne) show the friend's shown hero, the player's (FriendChatTextTwo) his own.
// Texts are shown as text only. A layout without its text, bubble or time trap; the hero card's
// nodes are optional.
class FriendChatText : public CCLayer, public LayoutBindings<FriendChatText> {
public:
    // How far a loaded bubble moves right of its layout place.
    static constexpr float kIndent = 12;

    // The other party of the message, its text and time.
    void setMessage(uint32_t otherId, const std::string& text, const tagDWORDTime& time);

    uint32_t otherId() const { return m_otherId; }
    CCLabelTTF* text() const { return m_text; }
    CCLabelTTF* time() const { return m_time; }
    const HeroCard& card() const { return m_card; }

protected:
    // +1: the bubble background lies right of its layout point (the friend's side), -1: left.
    explicit FriendChatText(int side) : m_side(side) {}
    // The shown hero of the card; false when there is none to show.
    virtual bool shownHero(ShownHero& hero) const = 0;

private:
    friend class LayoutBindings<FriendChatText>;
    // Every member the layout binds, with its name. Defined here: every file that makes a bubble
    // (its loader) makes the binding code too.
    template <class F>
    static void forEachMember(FriendChatText& o, F&& f) {
        f("text", o.m_text);
        f("text_back", o.m_back);
        f("time", o.m_time);
        f("mLevel", o.m_card.stars, LayoutMember::kOptional);
        f("mIcon", o.m_card.icon, LayoutMember::kOptional);
        f("hero_level_back", o.m_card.qualityBack, LayoutMember::kOptional);
        f("mPad", o.m_card.pad, LayoutMember::kOptional);
        f("mElite", o.m_card.elite, LayoutMember::kOptional);
    }
    void onLayoutBound();

    const int m_side;
    CCLabelTTF* m_text = nullptr;  // the nodes are held by the row's tree
    CCScale9Sprite* m_back = nullptr;
    CCLabelTTF* m_time = nullptr;
    HeroCard m_card;
    uint32_t m_otherId = 0;
};

// A message of the friend ("layout/common/patchat_lvhooter.ccbi").
class FriendChatTextOne : public FriendChatText {
public:
    static constexpr char kLayout[] = "layout/common/patchat_lvhooter.ccbi";
    static FriendChatTextOne* create();
    FriendChatTextOne() : FriendChatText(1) {}

private:
    bool shownHero(ShownHero& hero) const override;
};

// A message of the player ("layout/common/patchat_huihooter.ccbi").
class FriendChatTextTwo : public FriendChatText {
public:
    static constexpr char kLayout[] = "layout/common/patchat_huihooter.ccbi";
    static FriendChatTextTwo* create();
    FriendChatTextTwo() : FriendChatText(-1) {}

private:
    bool shownHero(ShownHero& hero) const override;
};

class FriendChatTextOneLoader
    : public UILoader<FriendChatTextOne, CCLayerLoader, FriendChatTextOneLoader> {};
class FriendChatTextTwoLoader
    : public UILoader<FriendChatTextTwo, CCLayerLoader, FriendChatTextTwoLoader> {};
