#pragma once
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/SocialRecords.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/social/RowSwipe.h"
#include "game/social/showHeroCard.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;
class CCScale9Sprite;

// One friend request of the request list ("layout/common/newamigo_btn.ccbi"): the requester's
// hero card and name, the layout's request text and the add button that accepts; a swipe across
// reveals the delete button that discards the request, and any tap hides it again. The list
// forwards its touches by hand; the parent of the add node is the row's touch area. The name is
// shown as text only. A layout without its name, request text, add or delete node traps.
class NewFriendButton : public CCLayer, public LayoutBindings<NewFriendButton> {
public:
    static constexpr char kLayout[] = "layout/common/newamigo_btn.ccbi";

    static NewFriendButton* create();
    // A row read with the owner, null when it cannot be read.
    static NewFriendButton* createRow(CCObject* owner);

    // Fills the row; a hero type below 1 shows hero 1, quality 1, not elite. A hero without a
    // table row leaves the layout's content.
    void setRequest(uint32_t requesterId, int32_t heroType, uint8_t quality, uint8_t stars,
                    uint8_t elite, const std::string& name, bool accepted,
                    const tagDWORDTime& time);

    void onClickAdd(CCObject* sender, CCControlEvent event);
    void onClickDelete(CCObject* sender, CCControlEvent event);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    uint32_t requesterId() const { return m_requesterId; }
    const tagDWORDTime& time() const { return m_time; }
    CCLabelTTF* name() const { return m_name; }
    CCLabelTTF* sign() const { return m_sign; }
    CCNode* addNode() const { return m_add; }
    CCNode* deleteNode() const { return m_delete; }
    const HeroCard& card() const { return m_card; }

private:
    friend class LayoutBindings<NewFriendButton>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(NewFriendButton& o, F&& f);
    static const LayoutButton<NewFriendButton> kButtons[];
    void onLayoutBound();

    CCNode* touchArea() const { return m_add->getParent(); }

    CCLabelTTF* m_name = nullptr;  // the layout's nodes, held by the row's tree
    CCLabelTTF* m_sign = nullptr;
    HeroCard m_card;
    CCNode* m_delete = nullptr;
    CCNode* m_add = nullptr;
    CCScale9Sprite* m_infoBack = nullptr;
    CCControlButton* m_deleteButton = nullptr;
    RowSwipe m_swipe;
    uint32_t m_requesterId = 0xFFFFFFFFu;
    tagDWORDTime m_time = tagDWORDTime::fromValue(0xFFFFFFFFu);
};

class NewFriendButtonLoader
    : public UILoader<NewFriendButton, CCLayerLoader, NewFriendButtonLoader> {};
