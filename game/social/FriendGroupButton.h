#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/social/showHeroCard.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;

// One entry of the friend circle ("layout/common/amigocircle_btn.ccbi"): the friend's hero card
// and name, the time, and what he did: the subject (a hero or an item) with its quality frame
// and one sentence of the string table. The sentences take only the arguments their kind gives;
// a sentence whose directives do not match them shows the subject's name alone (logged). Names
// are shown as text only. Takes no touches of its own.
class FriendGroupButton : public CCLayer, public LayoutBindings<FriendGroupButton> {
public:
    static constexpr char kLayout[] = "layout/common/amigocircle_btn.ccbi";

    static FriendGroupButton* create();

    // Fills the row from an entry of the kind with its values a, b and c (their meaning is the
    // kind's); an id that is no friend's leaves the row as loaded.
    void setFeed(uint32_t friendId, uint32_t kind, int32_t a, int32_t b, int32_t c,
                 const tagDWORDTime& time);
    // A friend request to the row's player, while the see button shows.
    void onSee(CCObject* sender, CCControlEvent event);
    void onClicked(CCObject*, CCControlEvent) {}

    uint32_t friendId() const { return m_friendId; }
    CCLabelTTF* name() const { return m_name; }
    CCLabelTTF* sign() const { return m_sign; }
    CCLabelTTF* achieve() const { return m_achieve; }
    CCScale9Sprite* qualityPad() const { return m_qtPad; }
    CCSprite* itemIcon() const { return m_itemIcon; }
    CCSprite* itemBack() const { return m_itemBack; }
    CCNode* seeButton() const { return m_see; }
    const HeroCard& card() const { return m_card; }

private:
    friend class LayoutBindings<FriendGroupButton>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(FriendGroupButton& o, F&& f);
    static const LayoutButton<FriendGroupButton> kButtons[];
    void onLayoutBound();

    void showHeroSubject(uint32_t kind, int32_t a, int32_t b, int32_t c);
    void showItemSubject(uint32_t kind, int32_t b);

    CCLabelTTF* m_name = nullptr;  // the layout's nodes, held by the row's tree
    CCLabelTTF* m_sign = nullptr;
    CCLabelTTF* m_achieve = nullptr;
    HeroCard m_card;
    CCScale9Sprite* m_qtPad = nullptr;
    CCSprite* m_itemIcon = nullptr;
    CCSprite* m_itemBack = nullptr;
    CCNode* m_see = nullptr;
    uint32_t m_friendId = 0xFFFFFFFFu;
};

class FriendGroupButtonLoader
    : public UILoader<FriendGroupButton, CCLayerLoader, FriendGroupButtonLoader> {};
