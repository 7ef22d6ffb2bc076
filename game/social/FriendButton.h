#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/social/RowSwipe.h"
#include "game/social/showHeroCard.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;
class CCScale9Sprite;

// One friend of the social panel's friend list ("layout/common/friendinfo_btn.ccbi"): his hero
// card, name, signature and unread badge. A tap on the row opens the friend menu beside the
// finger; a swipe across reveals the delete button, and any tap hides it again. The row takes
// its main button's touches (the panel forwards them), so the button's "onClicked" opens the
// chat only when called. Other players' texts are shown as text only. A layout without its
// main button, delete node, badge, name or signature traps.
class FriendButton : public CCLayer, public LayoutBindings<FriendButton> {
public:
    static constexpr char kLayout[] = "layout/common/friendinfo_btn.ccbi";

    static FriendButton* create();

    // Fills the row from the friend's record; an id without a record or without a hero row
    // leaves the layout's content.
    void setFriend(uint32_t friendId);
    uint32_t friendId() const { return m_friendId; }
    // The menu beside the touch, for a friend other than oneself.
    void openMenu(CCTouch* touch);

    void onClicked(CCObject* sender, CCControlEvent event);
    void onClickedMinus(CCObject* sender, CCControlEvent event);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    CCLabelTTF* name() const { return m_name; }
    CCLabelTTF* sign() const { return m_sign; }
    CCLabelTTF* badgeNumber() const { return m_infoNum; }
    CCScale9Sprite* badge() const { return m_infoBack; }
    CCNode* deleteNode() const { return m_delete; }
    CCControlButton* mainButton() const { return m_main; }
    const HeroCard& card() const { return m_card; }

private:
    friend class LayoutBindings<FriendButton>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(FriendButton& o, F&& f);
    static const LayoutButton<FriendButton> kButtons[];
    void onLayoutBound();

    CCLabelTTF* m_name = nullptr;  // the layout's nodes, held by the row's tree
    CCLabelTTF* m_sign = nullptr;
    CCLabelTTF* m_achieve = nullptr;
    CCLabelTTF* m_infoNum = nullptr;
    CCScale9Sprite* m_infoBack = nullptr;
    HeroCard m_card;
    CCNode* m_delete = nullptr;
    CCControlButton* m_main = nullptr;
    RowSwipe m_swipe;
    uint32_t m_friendId = 0xFFFFFFFFu;
};

class FriendButtonLoader : public UILoader<FriendButton, CCLayerLoader, FriendButtonLoader> {};
