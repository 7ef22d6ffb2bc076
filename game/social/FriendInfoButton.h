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

// One row of the social panel's conversations ("layout/common/wordinfo_btn.ccbi"): a friend
// with unread messages (kind 0) or a server notice (kinds 1 to 4), with the other player's hero
// card and name in green, the last message or the notice's state text, the time and the unread
// badge. The last message keeps to one line, from its start to the badge: a longer one is cut
// at a character and ends in an ellipsis (the whole text stays in the entry). A tap opens the chat
// with the player; on a deletable row a swipe across reveals the delete button, which deletes the
// notice. Texts are shown as text only. A layout without its labels, badge or delete node traps.
class FriendInfoButton : public CCLayer, public LayoutBindings<FriendInfoButton> {
public:
    static constexpr char kLayout[] = "layout/common/wordinfo_btn.ccbi";

    struct Entry {
        uint32_t playerId = 0;
        ShownHero hero;
        std::string name;
        uint32_t kind = 0;  // 0 a conversation, 1..4 the kind of a server notice
        tagDWORDTime time;
        std::string text;
        int32_t count = 0;
        bool hasLastMessage = false;  // false: no record has arrived, no time or text shown
    };

    static FriendInfoButton* create();

    // Fills the row; a hero without a HeroData row sets only the id and the time.
    void setEntry(const Entry& entry);
    void setDeletable(bool deletable) { m_deletable = deletable; }
    // The badge, and the last stored message of the player as text and time.
    void refreshLastMessage(int32_t count);

    void onClickDelete(CCObject* sender, CCControlEvent event);
    void onClickAdd(CCObject* sender, CCControlEvent event);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    const Entry& entry() const { return m_entry; }
    bool deletable() const { return m_deletable; }
    CCLabelTTF* name() const { return m_name; }
    CCLabelTTF* sign() const { return m_sign; }
    CCLabelTTF* time() const { return m_achieve; }
    CCLabelTTF* badgeNumber() const { return m_infoNum; }
    CCScale9Sprite* badge() const { return m_infoBack; }
    CCNode* deleteNode() const { return m_deleteBack; }

private:
    friend class LayoutBindings<FriendInfoButton>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(FriendInfoButton& o, F&& f);
    static const LayoutButton<FriendInfoButton> kButtons[];
    void onLayoutBound();

    void showBadge(int32_t count);
    // The message or state text in "sign", cut to the row's room for it.
    void showSign(const std::string& text);
    CCNode* touchArea() const { return m_deleteBack->getParent(); }

    CCLabelTTF* m_name = nullptr;  // the layout's nodes, held by the row's tree
    CCLabelTTF* m_sign = nullptr;
    CCLabelTTF* m_achieve = nullptr;
    CCScale9Sprite* m_infoBack = nullptr;
    CCLabelTTF* m_infoNum = nullptr;
    CCControlButton* m_deleteButton = nullptr;
    CCNode* m_deleteBack = nullptr;
    HeroCard m_card;
    RowSwipe m_swipe;
    Entry m_entry;
    float m_signRoom = 0;  // from the text's start to the badge, less a gap
    bool m_deletable = true;
};

class FriendInfoButtonLoader
    : public UILoader<FriendInfoButton, CCLayerLoader, FriendInfoButtonLoader> {};
