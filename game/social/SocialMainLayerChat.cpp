// The social panel's world chat: the input, the received lines and the name menu.

#include <algorithm>

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/core/CCAffineTransform.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/social/ChatMenuLayer.h"
#include "game/social/FriendMenuLayer.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/world_chat_text.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/nodeRectInWorld.h"
#include "game/ui/openPopup.h"
#include "game/ui/showSocialCue.h"

namespace {

constexpr int kSocialMainLayerChatPopupZ = 2;
// Where the name menu opens beside a tap, and the room it needs.
constexpr float kMenuDx = 68, kMenuDy = 38, kMenuRoom = 136;
constexpr float kMenuBack = 32;
// Where the friend menu opens beside a tap, and the room it needs.
constexpr float kFriendDx = 56, kFriendDy = 110, kFriendRoom = 124;
constexpr float kFriendBack = 44;

// Moves the popup by what its panel passes the edges of the box (both in world space), so that
// the panel lies within the box where it fits.
void keepPanelWithin(PopLayer* popup, const CCRect& box) {
    CCNode* panel = popup->getChildByTag(PopLayer::kPanelTag);
    CCNode* parent = popup->getParent();
    if (!panel || !parent) return;
    const CCRect own = nodeRectInWorld(panel);
    const auto shift = [](float low, float high, float least, float most) {
        if (low < least) return least - low;
        return high > most ? most - high : 0.0f;
    };
    const CCPoint by(shift(own.getMinX(), own.getMaxX(), box.getMinX(), box.getMaxX()),
                     shift(own.getMinY(), own.getMaxY(), box.getMinY(), box.getMaxY()));
    const CCPoint at = parent->convertToWorldSpace(popup->getPosition());
    popup->setPosition(parent->convertToNodeSpace(CCPoint(at.x + by.x, at.y + by.y)));
}

}  // namespace

void SocialMainLayer::buildChatInput() {
    m_chatBar.build(m_chatInput, 0, [this] { onSendWorldChat(); });
}

void SocialMainLayer::onSendWorldChat() {
    const std::string text = m_chatBar.box()->realText();
    if (text.empty())
        showSocialCue(StringTable::shared().get("input_is_null"));
    else
        SocialStore::instance()->sendWorldChat(text);
    clearChatInput();
}

void SocialMainLayer::clearChatInput() {
    m_chatBar.clear();
}

void SocialMainLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    CCNode* parent = m_chatInput ? m_chatInput->getParent() : nullptr;
    if (!m_chatInput || !m_chatSv || !parent) return;
    const float pb = parent->getPositionY() - parent->getContentSize().height / 2;
    if (pb < 0) return;
    const float ib = m_chatInput->getPositionY() - m_chatInput->getContentSize().height / 2;
    if (ib < 0) return;
    // The input's lower edge, pb + ib on the screen, rises to the keyboard's top.
    const float shift = info.end.getMaxY() - (pb + ib);
    m_keyboardShift = shift;
    if (shift < 0) return;
    m_chatInput->runAction(
        CCMoveTo::create(info.duration, CCPoint(m_chatInputSaved.x, m_chatInputSaved.y + shift)));
}

void SocialMainLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    if (!m_chatInput) return;
    m_chatInput->runAction(CCMoveTo::create(info.duration, m_chatInputSaved));
}

void SocialMainLayer::addWorldChatLine(const std::string& name, const std::string& text,
                                       uint32_t playerId) {
    auto* line = dynamic_cast<world_chat_text*>(
        readRow(world_chat_text::kLayout, "world_chat_text", WorldChatTextLoader::loader()));
    if (!line) return;
    line->setLine(name, text, playerId);
    CCNode* container = m_chatSv->getContainer();
    container->addChild(line);
    while (container->getChildrenCount() > kMaxWorldChatLines)
        static_cast<CCNode*>(container->getChildren()->objectAtIndex(0))
            ->removeFromParentAndCleanup(true);
    placeWorldChatLines();
}

void SocialMainLayer::placeWorldChatLines() {
    CCNode* container = m_chatSv->getContainer();
    CCArray* lines = container->getChildren();
    float total = 0;
    for (unsigned i = 0; i < lines->count(); ++i)
        total += static_cast<CCNode*>(lines->objectAtIndex(i))->getContentSize().height;
    const float view = m_chatSv->getViewSize().height;
    float y;
    if (total <= view) {
        container->setContentSize(m_chatSv->getViewSize());
        y = view;
    } else {
        container->setContentSize(CCSize(container->getContentSize().width, total));
        y = total;
    }
    for (unsigned i = 0; i < lines->count(); ++i) {
        auto* line = static_cast<CCNode*>(lines->objectAtIndex(i));
        line->setPositionY(y);
        y -= line->getContentSize().height;
    }
}

// The list's band of the screen, edges included: the rows of its view where the view stands in
// the world, whatever the window's shape puts above or below the panel.
bool SocialMainLayer::isTapInList(CCScrollView* list, const CCPoint& point) {
    const CCSize view = list->getViewSize();
    const CCRect band = CCRectApplyAffineTransform(CCRect(0, 0, view.width, view.height),
                                                   list->nodeToWorldTransform());
    return point.y >= band.getMinY() && point.y <= band.getMaxY();
}

void SocialMainLayer::openChatMenu(uint32_t playerId, const CCPoint& point) {
    if (!isTapInList(m_chatSv, point)) return;
    CCLayer* root = getUIRoot();
    if (!root) return;
    const CCPoint at(point.x + kMenuRoom > root->getContentSize().width ? point.x - kMenuBack
                                                                        : point.x + kMenuDx,
                     point.y - kMenuDy);
    auto* menu = dynamic_cast<ChatMenuLayer*>(openPopup(ChatMenuLayer::kLayout, "ChatMenuLayer",
                                                        ChatMenuLayerLoader::loader(), root, root,
                                                        1, 1, 1, kSocialMainLayerChatPopupZ, 0));
    if (!menu) return;
    menu->setPlayerId(playerId);
    menu->setPosition(at);
    menu->show(0);
}

void SocialMainLayer::openFriendMenu(uint32_t friendId, const CCPoint& point) {
    if (!isTapInList(m_friendSv, point)) return;
    CCLayer* root = getUIRoot();
    if (!root) return;
    const CCSize room = root->getContentSize();
    const CCPoint at(
        point.x + kFriendRoom > room.width ? point.x - kFriendBack : point.x + kFriendDx,
        point.y - kFriendDy);
    if (findPopup("FriendMenuLayer", root)) return;
    auto* menu = dynamic_cast<FriendMenuLayer*>(
        openPopup(FriendMenuLayer::kLayout, "FriendMenuLayer", FriendMenuLayerLoader::loader(),
                  root, root, 1, 1, 1, kSocialMainLayerChatPopupZ, 0));
    if (!menu) return;
    // Above the panel and every other popup of the root.
    root->reorderChild(menu, FriendMenuLayer::kMenuZ);
    menu->setFriendId(friendId);
    menu->setPosition(at);
    // Beside a row near the panel's edge the menu would stand past it, over the village: it
    // stays on the panel.
    if (CCNode* panel = getChildByTag(kPanelTag)) keepPanelWithin(menu, nodeRectInWorld(panel));
    menu->show(0);
}
