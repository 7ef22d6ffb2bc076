#include "game/social/world_chat_text.h"

#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialStore.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/UIFactory.h"

world_chat_text* world_chat_text::create() {
    return UIFactory::createInitialised<world_chat_text>();
}

template <class F>
void world_chat_text::forEachMember(world_chat_text& o, F&& f) {
    f("name", o.m_name);
}

void world_chat_text::onLayoutBound() {
    const CCSize size = m_name->getContentSize();
    const float width = size.width + (isWideScreen() ? kWideMargin : kMargin);
    m_name->setContentSize(CCSize(width, size.height));
    m_name->setColor(ccc3(0, 255, 0));
    m_name->setDimensions(CCSize(width, 0));
}

void world_chat_text::setLine(const std::string& name, const std::string& text, uint32_t playerId) {
    m_playerId = playerId;
    m_name->setString(("[" + name + "]" + ":" + text).c_str());
    const CCSize label = m_name->getContentSize();
    setContentSize(CCSize(label.width, label.height + kLineGap));
}

bool world_chat_text::hits(CCTouch* touch) {
    CCNode* parent = getParent();
    if (!parent) return false;
    CCPoint at = parent->convertToNodeSpace(touch->getLocation());
    at.y += m_name->getContentSize().height;
    return boundingBox().containsPoint(at);
}

bool world_chat_text::ccTouchBegan(CCTouch* touch, CCEvent*) {
    m_touchBegan = hits(touch);
    return m_touchBegan;
}

void world_chat_text::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (m_touchBegan && hits(touch)) onTap(touch);
    m_touchBegan = false;
}

void world_chat_text::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    ccTouchEnded(touch, event);
}

void world_chat_text::onTap(CCTouch* touch) {
    if (m_playerId == PlayerState::instance()->record().playerId()) return;
    const CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    if (auto* panel = dynamic_cast<SocialMainLayer*>(SocialStore::instance()->openPanel()))
        panel->openChatMenu(m_playerId, point);
}
