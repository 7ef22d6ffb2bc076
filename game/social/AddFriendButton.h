#pragma once
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/social/showHeroCard.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;

// One player found by the add-friend search ("layout/common/appendfellow_btn.ccbi"): his hero
// card, name (in green) and signature, and the add button that sends him one friend request.
// Name and signature are shown as text only.
class AddFriendButton : public CCLayer, public LayoutBindings<AddFriendButton> {
public:
    static constexpr char kLayout[] = "layout/common/appendfellow_btn.ccbi";

    static AddFriendButton* create();

    // Fills the row; a hero type of 0 or -1 shows hero 1, quality 1, one star, not elite. A hero
    // without a table row keeps the layout's texts.
    void setPlayer(uint32_t playerId, int32_t heroType, uint8_t quality, uint8_t stars,
                   uint8_t elite, const std::string& name, const std::string& signature);
    // The friend request, while the add button shows; the button and "achieve" hide once it
    // was sent.
    void onClicked(CCObject* sender, CCControlEvent event);

    uint32_t playerId() const { return m_playerId; }
    CCLabelTTF* name() const { return m_name; }
    CCLabelTTF* sign() const { return m_sign; }
    CCLabelTTF* achieve() const { return m_achieve; }
    CCControlButton* addButton() const { return m_add; }
    const HeroCard& card() const { return m_card; }

private:
    friend class LayoutBindings<AddFriendButton>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(AddFriendButton& o, F&& f);
    static const LayoutButton<AddFriendButton> kButtons[];
    void onLayoutBound();

    CCLabelTTF* m_name = nullptr;  // the layout's nodes, held by the row's tree
    CCLabelTTF* m_sign = nullptr;
    CCLabelTTF* m_achieve = nullptr;
    HeroCard m_card;
    CCControlButton* m_add = nullptr;
    uint32_t m_playerId = 0xFFFFFFFFu;
};

class AddFriendButtonLoader
    : public UILoader<AddFriendButton, CCLayerLoader, AddFriendButtonLoader> {};
