/*
 * Runs a two-state touch machine over the menu's items. ccTouchBegan claims a touch only while
 * waiting and over a usable item, ccTouchMoved shifts the highlight, and the end or cancel returns
 * to waiting, with only the end firing the item. The hit test is shared by began and moved, and
 * m_pSelectedItem carries its result to the next call. Because that pointer is not retained, the
 * removal overrides clear it before the child goes.
 */
#include "engine/nodes/CCMenu.h"

#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCMenuItem.h"

CCMenu* CCMenu::create() {
    auto* menu = new CCMenu();
    if (!menu->initWithArray(nullptr)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

CCMenu* CCMenu::create(CCMenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    auto* menu = new CCMenu();
    const bool initialised = menu->initWithItems(item, args);
    // The result is held in a flag so that va_end runs on both ways out.
    va_end(args);
    if (!initialised) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool CCMenu::initWithItems(CCMenuItem* item, va_list args) {
    CCArray* items = CCArray::create();
    // Only a null stops the loop, so the caller's list must end with one. A null first item gives
    // an empty menu.
    for (CCMenuItem* next = item; next; next = va_arg(args, CCMenuItem*)) items->addObject(next);
    return initWithArray(items);
}

bool CCMenu::initWithArray(CCArray* items) {
    if (!CCLayer::init()) return false;
    setTouchEnabled(true);
    m_bEnabled = true;

    // The menu covers the screen; its children sit in screen coordinates.
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(size);
    setPosition(CCPoint(size.width / 2, size.height / 2));

    if (items) {
        int z = 0;
        // The cast is unchecked: the array may hold only menu items. Three items get z-orders 0, 1
        // and 2.
        for (CCObject* object : *items) addChild(static_cast<CCMenuItem*>(object), z++);
    }
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    return true;
}

void CCMenu::registerWithTouchDispatcher() {
    // The menu's rank is fixed: the layer's touch priority plays no part.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, kCCMenuHandlerPriority, true);
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    if (!m_pChildren) return nullptr;
    const CCPoint location = touch->getLocation();
    for (CCObject* object : *m_pChildren) {
        auto* item = dynamic_cast<CCMenuItem*>(object);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space lets the rectangle start at (0, 0). In a 100 by 40 item
        // the local point (30, 10) hits and (-5, 10) misses.
        const CCPoint local = item->convertToNodeSpace(location);
        const CCSize& size = item->getContentSize();
        if (CCRect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // The state test refuses a second finger while one is being tracked.
    if (m_eState != kCCMenuStateWaiting || !m_bVisible || !m_bEnabled || !areAncestorsVisible())
        return false;
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem) return false;
    m_pSelectedItem->selected();
    m_eState = kCCMenuStateTrackingTouch;
    return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    // Null once the finger slides off the items: the highlight goes, but tracking continues, so
    // sliding back onto an item selects it again.
    CCMenuItem* current = itemForTouch(touch);
    if (current == m_pSelectedItem) return;
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_pSelectedItem = current;
    if (m_pSelectedItem) m_pSelectedItem->selected();
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    // Null when the finger lifts away from every item; then nothing fires.
    if (m_pSelectedItem) {
        m_pSelectedItem->unselected();
        m_pSelectedItem->activate();
    }
    // m_pSelectedItem is left set, so getSelectedItem still gives the last item until the next
    // ccTouchBegan overwrites it.
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::onExit() {
    // A press in progress ends without firing.
    if (m_eState == kCCMenuStateTrackingTouch) {
        if (m_pSelectedItem) m_pSelectedItem->unselected();
        m_pSelectedItem = nullptr;
        // Without this the menu would refuse each new touch after entering again, as ccTouchBegan
        // needs the waiting state.
        m_eState = kCCMenuStateWaiting;
    }
    CCLayer::onExit();
}

void CCMenu::removeChild(CCNode* child, bool cleanup) {
    // Cleared first, since the removal may destroy the item. A press in progress goes on without a
    // selected item.
    if (child == m_pSelectedItem) m_pSelectedItem = nullptr;
    CCLayer::removeChild(child, cleanup);
}

void CCMenu::removeAllChildrenWithCleanup(bool cleanup) {
    m_pSelectedItem = nullptr;
    CCLayer::removeAllChildrenWithCleanup(cleanup);
}

void CCMenu::setColor(const ccColor3B& color) {
    m_tColor = color;
    if (!m_pChildren) return;
    // Only the present children are reached; one added later keeps its own colour.
    for (CCObject* child : *m_pChildren)
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setColor(color);
}

void CCMenu::setOpacity(uint8_t opacity) {
    m_cOpacity = opacity;
    if (!m_pChildren) return;
    for (CCObject* child : *m_pChildren)
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacity(opacity);
}
