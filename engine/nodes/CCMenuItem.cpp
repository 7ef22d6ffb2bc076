/*
 * Implements the item's side of a menu press: highlighting through selected and unselected, and
 * the call-back through activate. The sprite item keeps its images as children and switches
 * between them by visibility, with image changes going through replaceImage and then
 * updateImagesVisibility. Colour and opacity are not stored in the item but passed to the images
 * and read back from the normal one. The image item adds setters that build those images from
 * sprite frames.
 */
#include "engine/nodes/CCMenuItem.h"

#include <initializer_list>

#include "engine/nodes/CCSprite.h"

// ---- CCMenuItem ----

bool CCMenuItem::initWithTarget(CCObject* listener, SEL_MenuHandler selector) {
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pListener = listener;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

void CCMenuItem::setTarget(CCObject* listener, SEL_MenuHandler selector) {
    m_pListener = listener;
    m_pfnSelector = selector;
}

CCRect CCMenuItem::rect() const {
    // The anchor is a fraction of the size: position (100, 50), size 40 by 20 and anchor (0.5,
    // 0.5) give a corner at (80, 40). Scale and rotation are not counted.
    return CCRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y,
                  m_obContentSize.width, m_obContentSize.height);
}

void CCMenuItem::activate() {
    // The enabled test also covers an item disabled during a press, after the menu selected it.
    // The handler receives the item, so one handler can serve several.
    if (m_bEnabled && m_pListener && m_pfnSelector) (m_pListener->*m_pfnSelector)(this);
}

// ---- CCMenuItemSprite ----

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled,
                                            CCObject* listener, SEL_MenuHandler selector) {
    // Has to come first: it sets m_bEnabled, which the image setters read to choose the visible
    // image.
    initWithTarget(listener, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // When the same normal image is given to a second init, setNormalImage returns early, so the
    // size is taken here.
    if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
    return true;
}

// slot refers to the member itself, so the assignment at the end updates the item's pointer. A
// null image just empties the role.
void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image, int tag) {
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(CCPoint(0, 0));  // covers the item's rectangle from its corner
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void CCMenuItemSprite::setNormalImage(CCNode* image) {
    if (image == m_pNormalImage) return;
    replaceImage(m_pNormalImage, image, kNormalTag);
    // Removing the normal image leaves the item at its last size.
    if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
    updateImagesVisibility();
}

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
    // A node serves one role only: the normal image is never taken as another.
    if (image == m_pSelectedImage || (image && image == m_pNormalImage)) return;
    replaceImage(m_pSelectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
    if (image == m_pDisabledImage || (image && image == m_pNormalImage)) return;
    replaceImage(m_pDisabledImage, image, kDisabledTag);
    updateImagesVisibility();
}

void CCMenuItemSprite::setColor(const ccColor3B& color) {
    // An empty role is null, and dynamic_cast of null gives null, so it is skipped like an image
    // without colour support.
    for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage})
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(image)) rgba->setColor(color);
}

ccColor3B CCMenuItemSprite::getColor() const {
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pNormalImage);
    // White stands in when there is no normal image or it has no colour.
    return rgba ? rgba->getColor() : ccc3(255, 255, 255);
}

void CCMenuItemSprite::setOpacity(uint8_t opacity) {
    for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage})
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(image)) rgba->setOpacity(opacity);
}

uint8_t CCMenuItemSprite::getOpacity() const {
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pNormalImage);
    return rgba ? rgba->getOpacity() : 255;
}

void CCMenuItemSprite::selected() {
    CCMenuItem::selected();
    if (!m_pNormalImage) return;
    if (m_pDisabledImage) m_pDisabledImage->setVisible(false);
    // Without a selected image the normal one stays as it is, so a press does not blank the item.
    if (m_pSelectedImage) {
        m_pNormalImage->setVisible(false);
        m_pSelectedImage->setVisible(true);
    }
}

void CCMenuItemSprite::unselected() {
    CCMenuItem::unselected();
    if (!m_pNormalImage) return;
    m_pNormalImage->setVisible(true);
    if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
    if (m_pDisabledImage) m_pDisabledImage->setVisible(false);
}

void CCMenuItemSprite::setEnabled(bool enabled) {
    // Enabling an enabled item stops here; going on would hide the selected image in the middle of
    // a press.
    if (m_bEnabled == enabled) return;
    CCMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void CCMenuItemSprite::updateImagesVisibility() {
    // Enabled: the normal image. Disabled: the disabled image when there is one, else still
    // the normal image. The selected image shows only while pressed.
    const bool showDisabled = !m_bEnabled && m_pDisabledImage;
    if (m_pNormalImage) m_pNormalImage->setVisible(!showDisabled);
    // Hidden even if m_bSelected is set, so replacing an image during a press ends the pressed
    // look until selected() runs again.
    if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
    if (m_pDisabledImage) m_pDisabledImage->setVisible(showDisabled);
}

// ---- CCMenuItemImage ----

CCMenuItemImage* CCMenuItemImage::create() {
    auto* item = new CCMenuItemImage();
    // The result is not checked because initWithNormalSprite returns true on its only path. The
    // null images match the empty roles, so no child is added.
    item->initWithNormalSprite(nullptr, nullptr, nullptr, nullptr, nullptr);
    item->autorelease();
    return item;
}

void CCMenuItemImage::setNormalSpriteFrame(CCSpriteFrame* frame) {
    // Each call makes a new sprite, so even the same frame replaces the current image, and the
    // item takes the new sprite's size.
    if (frame) setNormalImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setSelectedSpriteFrame(CCSpriteFrame* frame) {
    if (frame) setSelectedImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setDisabledSpriteFrame(CCSpriteFrame* frame) {
    if (frame) setDisabledImage(CCSprite::createWithSpriteFrame(frame));
}
