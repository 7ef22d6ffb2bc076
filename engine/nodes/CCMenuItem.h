#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"

class CCSpriteFrame;

// A menu item's call-back: a member function of the listener taking the item.
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
#define menu_selector(_SELECTOR) static_cast<SEL_MenuHandler>(&_SELECTOR)

// A clickable child of a menu. It fires its call-back on its listener (not retained) when the
// menu reports a press released over it, unless it is disabled. Centred on its position.
class CCMenuItem : public CCNode {
public:
    bool initWithTarget(CCObject* listener, SEL_MenuHandler selector);
    // Replaces listener and call-back; a null call-back fires nothing.
    void setTarget(CCObject* listener, SEL_MenuHandler selector);
    // The item's rectangle in its parent's space.
    CCRect rect() const;

    // Calls the call-back when the item is enabled and has one.
    virtual void activate();
    virtual void selected() { m_bSelected = true; }
    virtual void unselected() { m_bSelected = false; }
    virtual bool isEnabled() const { return m_bEnabled; }
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool isSelected() const { return m_bSelected; }

protected:
    bool m_bSelected = false;
    bool m_bEnabled = false;
    CCObject* m_pListener = nullptr;  // not retained
    SEL_MenuHandler m_pfnSelector = nullptr;
};

// An item drawn by up to three image nodes, one per state: normal, selected (shown while
// pressed) and disabled. The images are the item's children (tags 1, 2 and 3) and the item
// takes its size from the normal image, which must exist, and implement CCRGBAProtocol, before
// the item's colour or opacity is used.
class CCMenuItemSprite : public CCMenuItem, public CCRGBAProtocol {
public:
    // Tags of the image children.
    enum { kNormalTag = 1, kSelectedTag = 2, kDisabledTag = 3 };

    bool initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled,
                              CCObject* listener, SEL_MenuHandler selector);

    virtual CCNode* getNormalImage() const { return m_pNormalImage; }
    virtual void setNormalImage(CCNode* image);
    virtual CCNode* getSelectedImage() const { return m_pSelectedImage; }
    virtual void setSelectedImage(CCNode* image);
    virtual CCNode* getDisabledImage() const { return m_pDisabledImage; }
    virtual void setDisabledImage(CCNode* image);

    void setColor(const ccColor3B& color) override;
    ccColor3B getColor() const override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;
    void setOpacityModifyRGB(bool value) override {}
    bool isOpacityModifyRGB() const override { return false; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    // Shows the image of the enabled state; see the source for the cases.
    virtual void updateImagesVisibility();

private:
    // Replaces the image of a role: the new one becomes a child under the role's tag.
    void replaceImage(CCNode*& slot, CCNode* image, int tag);

    CCNode* m_pNormalImage = nullptr;    // a child of the item, or null
    CCNode* m_pSelectedImage = nullptr;  // a child of the item, or null
    CCNode* m_pDisabledImage = nullptr;  // a child of the item, or null
};

// The image item that menus and layout files create; its images are set one role at a time.
class CCMenuItemImage : public CCMenuItemSprite {
public:
    // An item with no images, listener or call-back.
    static CCMenuItemImage* create();

    // The image of the role becomes a new sprite of the frame; a null frame changes nothing.
    void setNormalSpriteFrame(CCSpriteFrame* frame);
    void setSelectedSpriteFrame(CCSpriteFrame* frame);
    void setDisabledSpriteFrame(CCSpriteFrame* frame);
};
