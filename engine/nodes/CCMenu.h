#pragma once
#include <cstdarg>
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/CCProtocols.h"

class CCArray;
class CCMenuItem;

// A full-screen layer holding clickable items as children, placed in screen coordinates from
// its lower left corner. It tracks one touch at a time as a swallowing targeted receiver of
// priority -128: the item under the finger is highlighted, and the item under the finger when
// it lifts fires its call-back. The selected item is one of the menu's children and is not
// retained.
class CCMenu : public CCLayer, public CCRGBAProtocol {
public:
    enum State { kCCMenuStateWaiting = 0, kCCMenuStateTrackingTouch = 1 };

    // A menu without items; layout files add them as children.
    static CCMenu* create();
    // A menu of the items of a null-terminated list, each at the z-order of its place.
    static CCMenu* create(CCMenuItem* item, ...);
    bool initWithItems(CCMenuItem* item, va_list args);
    // A null array gives a menu without items.
    bool initWithArray(CCArray* items);

    // The first visible, enabled item under the touch in children order, or null.
    CCMenuItem* itemForTouch(CCTouch* touch);

    ccColor3B getColor() const override { return m_tColor; }
    // Stores the colour and hands it to every child with a colour.
    void setColor(const ccColor3B& color) override;
    uint8_t getOpacity() const override { return m_cOpacity; }
    // Stores the opacity and hands it to every child with an opacity.
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool value) override {}
    bool isOpacityModifyRGB() const override { return false; }
    // A disabled menu claims no new touch.
    virtual bool isEnabled() const { return m_bEnabled; }
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }

    State getState() const { return m_eState; }
    CCMenuItem* getSelectedItem() const { return m_pSelectedItem; }

    void onExit() override;
    // A removed item is no longer the selected one.
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

private:
    ccColor3B m_tColor = {0, 0, 0};
    uint8_t m_cOpacity = 0;
    bool m_bEnabled = false;
    State m_eState = kCCMenuStateWaiting;
    CCMenuItem* m_pSelectedItem = nullptr;  // a child, not retained
};
