/*
 * Builds a push button from four tables that hold a title, title colour, label and background per
 * control state, where a state without an entry borrows the normal one. The setters change the
 * tables and call updateLayout, which picks the entries of the current state, sizes the button
 * round them and shows them. The touch methods set the state first, then the highlight, which lays
 * out and zooms, and then send the event to the handlers. The setters use the tables unchecked, so
 * an init must have succeeded before they are called.
 */
#include "engine/extension/CCControlButton.h"

#include <algorithm>
#include <cstdlib>

#include "engine/CCActionInterval.h"
#include "engine/CCTouch.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelTTF.h"

namespace {

// The tag of the button's own zoom action.
constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001u);
// How long the pressed zoom takes, and the scale of a pressed button.
constexpr float kZoomDuration = 0.05f;
constexpr float kPressedScale = 1.1f;
// How far (points, per axis) a finger may move from where it went down for a tap to count.
constexpr int kTapSlop = 10;

const ccColor3B kWhite = {255, 255, 255};

// One callback for the whole process, shared by all buttons; null means none.
CCControlButton::ClickCallback s_clickCallback = nullptr;

// The entry of the state, else that of the normal state, else null.
CCObject* forStateOrNormal(CCDictionary* table, CCControlState state) {
    // A disabled button without a disabled title, for example, gets the normal title. The entry
    // stays the table's; the caller must retain it to keep it.
    if (!table) return nullptr;
    if (CCObject* own = table->objectForIntKey(state)) return own;
    return table->objectForIntKey(CCControlStateNormal);
}

// Retains the new object, releases the old one.
template <typename T>
void replace(T*& slot, T* object) {
    // Retaining first matters when both are the same object, as when a layout picks the label it
    // already shows.
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

// Calls the operation on every background of the table.
template <typename Apply>
void forEachBackground(CCDictionary* table, Apply apply) {
    if (!table) return;
    CCDICT_FOREACH(table, element) {
        apply(static_cast<CCScale9Sprite*>(element->getObject()));
    }
}

// The smallest rectangle holding both.
CCRect enclosing(const CCRect& a, const CCRect& b) {
    // With both centred on one point, a label 40 wide and a background 60 wide give 60. A label
    // anchored at its left edge runs from the centre to +40 against -30 to +30, which gives 70.
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    const float right = std::max(a.getMaxX(), b.getMaxX());
    const float top = std::max(a.getMaxY(), b.getMaxY());
    return CCRect(left, bottom, right - left, top - bottom);
}

}  // namespace

// The current label, background and title carry references of their own besides those of the
// tables, so both kinds are released. The casts give the list a single element type.
CCControlButton::~CCControlButton() {
    for (CCObject* owned :
         {static_cast<CCObject*>(m_backgroundSpriteDispatchTable),
          static_cast<CCObject*>(m_titleLabelDispatchTable),
          static_cast<CCObject*>(m_titleColorDispatchTable),
          static_cast<CCObject*>(m_titleDispatchTable), static_cast<CCObject*>(m_backgroundSprite),
          static_cast<CCObject*>(m_titleLabel), static_cast<CCObject*>(m_currentTitle)})
        if (owned) owned->release();
}

CCControlButton* CCControlButton::create() {
    auto* button = new CCControlButton();
    if (!button->init()) {
        // Deleted directly, because the button is not yet in the autorelease pool.
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

CCControlButton* CCControlButton::create(CCScale9Sprite* background) {
    auto* button = new CCControlButton();
    if (!button->initWithBackgroundSprite(background)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

void CCControlButton::setClickCallback(ClickCallback callback) {
    s_clickCallback = callback;
}

bool CCControlButton::init() {
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Helvetica", 12),
                                            CCScale9Sprite::create());
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(const std::string& title,
                                                          const char* fontName, float fontSize) {
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create(title.c_str(), fontName, fontSize),
                                            CCScale9Sprite::create());
}

bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* background) {
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Arial", 30), background);
}

// Every other init ends here. A null label or background fails before the base is touched.
bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* background) {
    if (!label || !background || !CCControl::init()) return false;
    // Until this flag is set updateLayout returns at once. The base init lays out through its flag
    // setters before the tables below are made, so the flag must come after it.
    m_parentInited = true;
    setTitleDispatchTable(CCDictionary::create());
    setTitleColorDispatchTable(CCDictionary::create());
    setTitleLabelDispatchTable(CCDictionary::create());
    setBackgroundSpriteDispatchTable(CCDictionary::create());
    setTouchEnabled(true);

    m_isPushed = false;
    m_tapStillValid = false;
    m_zoomOnTouchDown = true;
    replace(m_currentTitle, static_cast<CCString*>(nullptr));
    m_doesAdjustBackgroundImage = true;
    updateLayout();
    // A zero size selects the mode in which the background follows the title.
    setPreferredSize(CCSizeZero);
    m_zoomOnTouchDown = true;

    // Makes the button's position its centre, so that it stays in place when the layout changes
    // its size.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setTitleLabel(label);
    setBackgroundSprite(background);

    // The label is not yet a child of a new button, so this white does not reach it and its own
    // colour can still be read below.
    setColor(kWhite);
    setOpacity(255);
    setOpacityModifyRGB(true);

    // Title and colour go into their tables before the label does. Each of these calls lays out,
    // and a label laid out without a colour entry would be painted white before its own colour was
    // read.
    if (auto* text = dynamic_cast<CCLabelProtocol*>(label))
        setTitleForState(CCString::create(text->getString()), CCControlStateNormal);
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(label))
        setTitleColorForState(rgba->getColor(), CCControlStateNormal);
    setTitleLabelForState(label, CCControlStateNormal);
    setBackgroundSpriteForState(background, CCControlStateNormal);

    setLabelAnchorPoint(CCPoint(0.5f, 0.5f));
    updateLayout();
    return true;
}

// ---- settings ----

void CCControlButton::setTitleLabel(CCNode* label) {
    replace(m_titleLabel, label);
}

void CCControlButton::setBackgroundSprite(CCScale9Sprite* sprite) {
    replace(m_backgroundSprite, sprite);
}

void CCControlButton::setTitleDispatchTable(CCDictionary* table) {
    replace(m_titleDispatchTable, table);
}

void CCControlButton::setTitleColorDispatchTable(CCDictionary* table) {
    replace(m_titleColorDispatchTable, table);
}

void CCControlButton::setTitleLabelDispatchTable(CCDictionary* table) {
    replace(m_titleLabelDispatchTable, table);
}

void CCControlButton::setBackgroundSpriteDispatchTable(CCDictionary* table) {
    replace(m_backgroundSpriteDispatchTable, table);
}

// Only 0 x 0 means fitting the title. A size such as 100 x 0 counts as fixed, and the layout fills
// the missing height from the title.
void CCControlButton::setPreferredSize(const CCSize& size) {
    if (size.width == 0 && size.height == 0) {
        m_doesAdjustBackgroundImage = true;
    } else {
        m_doesAdjustBackgroundImage = false;
        forEachBackground(m_backgroundSpriteDispatchTable,
                          [&size](CCScale9Sprite* sprite) { sprite->setPreferredSize(size); });
    }
    m_preferredSize = size;
    updateLayout();
}

// Reaches the current label only; labels of other states get the point when a layout picks them.
// The button's size is not worked out anew here.
void CCControlButton::setLabelAnchorPoint(const CCPoint& point) {
    m_labelAnchorPoint = point;
    if (m_titleLabel) m_titleLabel->setAnchorPoint(point);
}

void CCControlButton::setMargins(int marginH, int marginV) {
    m_marginV = marginV;
    m_marginH = marginH;
    updateLayout();
}

// The base passes the opacity to the direct children, hidden labels of other states included, so a
// change of state does not bring back an older value.
void CCControlButton::setOpacity(uint8_t opacity) {
    CCControl::setOpacity(opacity);
    forEachBackground(m_backgroundSpriteDispatchTable,
                      [opacity](CCScale9Sprite* sprite) { sprite->setOpacity(opacity); });
}

// Answers for the background now shown, while setGrayScale changes those of all states.
bool CCControlButton::isGrayScale() const {
    return m_backgroundSprite && m_backgroundSprite->isGrayScale();
}

void CCControlButton::setGrayScale(bool grayScale) {
    forEachBackground(m_backgroundSpriteDispatchTable,
                      [grayScale](CCScale9Sprite* sprite) { sprite->setGrayScale(grayScale); });
}

// ---- per-state content ----

CCString* CCControlButton::getTitleForState(CCControlState state) {
    // The empty text stands in only for a missing table. With a table the answer is null when
    // neither the state nor the normal state has a title.
    if (!m_titleDispatchTable) return CCString::create("");
    return static_cast<CCString*>(forStateOrNormal(m_titleDispatchTable, state));
}

// A null title removes the entry, after which the state borrows the normal title again.
void CCControlButton::setTitleForState(CCString* title, CCControlState state) {
    m_titleDispatchTable->removeObjectForIntKey(state);
    if (title) m_titleDispatchTable->setObjectForIntKey(title, state);
    // Lays out only for the state the button is in. A highlighted button that borrows the normal
    // title takes up a new normal title at its next layout.
    if (getState() == state) updateLayout();
}

ccColor3B CCControlButton::getTitleColorForState(CCControlState state) {
    auto* colour =
        static_cast<CCColor3bObject*>(forStateOrNormal(m_titleColorDispatchTable, state));
    // White when neither the state nor the normal state has a colour.
    return colour ? colour->value : kWhite;
}

void CCControlButton::setTitleColorForState(const ccColor3B& color, CCControlState state) {
    m_titleColorDispatchTable->removeObjectForIntKey(state);
    auto* colour = new CCColor3bObject(color);
    colour->autorelease();
    m_titleColorDispatchTable->setObjectForIntKey(colour, state);
    if (getState() == state) updateLayout();
}

CCNode* CCControlButton::getTitleLabelForState(CCControlState state) {
    return static_cast<CCNode*>(forStateOrNormal(m_titleLabelDispatchTable, state));
}

// Takes the state's old label off the button, then adds the new one hidden; only updateLayout
// makes a label visible. A null label just removes the old one.
void CCControlButton::setTitleLabelForState(CCNode* label, CCControlState state) {
    if (auto* previous = static_cast<CCNode*>(m_titleLabelDispatchTable->objectForIntKey(state))) {
        removeChild(previous, true);
        m_titleLabelDispatchTable->removeObjectForIntKey(state);
    }
    if (label) {
        m_titleLabelDispatchTable->setObjectForIntKey(label, state);
        label->setVisible(false);
        label->setAnchorPoint(CCPoint(0.5f, 0.5f));
        // Order 1 draws labels above the backgrounds, which are added at the default order 0.
        addChild(label, 1);
    }
    if (getState() == state) updateLayout();
}

// Puts a new label in the state's place, with the text the state would show. It starts at size 12
// whatever the old label had, so a size must be set after the font.
void CCControlButton::setTitleTTFForState(const char* fontName, CCControlState state) {
    CCString* title = getTitleForState(state);
    setTitleLabelForState(CCLabelTTF::create(title ? title->getCString() : "", fontName, 12),
                          state);
}

const char* CCControlButton::getTitleTTFForState(CCControlState state) {
    auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontName() : "";
}

// A state without a label of its own resizes the normal state's label, which other states may
// share. No layout follows, so the button's size catches up at the next one.
void CCControlButton::setTitleTTFSizeForState(float size, CCControlState state) {
    if (auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state)))
        label->setFontSize(size);
}

float CCControlButton::getTitleTTFSizeForState(CCControlState state) {
    auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontSize() : 0;
}

CCScale9Sprite* CCControlButton::getBackgroundSpriteForState(CCControlState state) {
    return static_cast<CCScale9Sprite*>(forStateOrNormal(m_backgroundSpriteDispatchTable, state));
}

// Swaps the child as setTitleLabelForState does, and also gives the new background the button's
// preferred size.
void CCControlButton::setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state) {
    if (auto* previous =
            static_cast<CCNode*>(m_backgroundSpriteDispatchTable->objectForIntKey(state))) {
        removeChild(previous, true);
        m_backgroundSpriteDispatchTable->removeObjectForIntKey(state);
    }
    if (sprite) {
        m_backgroundSpriteDispatchTable->setObjectForIntKey(sprite, state);
        sprite->setVisible(false);
        sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
        addChild(sprite);
        // Without a preferred size on the button the sprite keeps its own. With 100 x 40 it is
        // given 101 x 41 first and then 100 x 40, so that the second call is a real change.
        if (m_preferredSize.width != 0 || m_preferredSize.height != 0) {
            // A size it already has would not lay it out anew.
            sprite->setPreferredSize(CCSize(m_preferredSize.width + 1, m_preferredSize.height + 1));
            sprite->setPreferredSize(m_preferredSize);
        }
    }
    if (getState() == state) updateLayout();
}

// When no sprite can be made from the frame, the state keeps the background it has.
void CCControlButton::setBackgroundSpriteFrameForState(CCSpriteFrame* frame, CCControlState state) {
    if (CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(frame))
        setBackgroundSpriteForState(sprite, state);
}

// ---- state and layout ----

void CCControlButton::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    updateLayout();
}

void CCControlButton::setSelected(bool selected) {
    CCControl::setSelected(selected);
    updateLayout();
}

void CCControlButton::setHighlighted(bool highlighted) {
    CCControl::setHighlighted(highlighted);
    // A zoom still running would pull the scale against the new one.
    if (getActionByTag(kZoomActionTag)) stopActionByTag(kZoomActionTag);
    updateLayout();
    if (!m_zoomOnTouchDown) return;
    // A disabled or selected button goes to the plain scale even while highlighted.
    const bool pressed = isHighlighted() && isEnabled() && !isSelected();
    // The scale is absolute and starts from the present one: a release at 1.05 goes from there to
    // 1.0. A scale set on the button from outside is therefore lost at the next highlight change.
    CCAction* zoom = CCScaleTo::create(kZoomDuration, pressed ? kPressedScale : 1.0f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

// Hides the old label and background, picks those of the current state, gives the label its text
// and colour, sizes the background, then the button, and shows both at its centre.
void CCControlButton::updateLayout() {
    if (!m_parentInited) return;
    // The old pair is hidden before the pick, because the new state may have other nodes and
    // nothing later would hide these.
    if (m_titleLabel) {
        m_titleLabel->setVisible(false);
        m_titleLabel->setAnchorPoint(m_labelAnchorPoint);
    }
    if (m_backgroundSprite) m_backgroundSprite->setVisible(false);

    const CCControlState state = getState();
    replace(m_currentTitle, getTitleForState(state));
    m_currentTitleColor = getTitleColorForState(state);

    // Both nodes go to one point, so that the rectangle round them measured below does not depend
    // on where they stood before.
    const CCPoint centre(m_obContentSize.width / 2, m_obContentSize.height / 2);
    setTitleLabel(getTitleLabelForState(state));
    if (m_titleLabel) {
        auto* text = dynamic_cast<CCLabelProtocol*>(m_titleLabel);
        if (text && m_currentTitle) text->setString(m_currentTitle->getCString());
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_titleLabel))
            rgba->setColor(m_currentTitleColor);
        m_titleLabel->setPosition(centre);
    }
    setBackgroundSprite(getBackgroundSpriteForState(state));
    if (m_backgroundSprite) m_backgroundSprite->setPosition(centre);

    // Measured only after the text is set, since the text decides the label's size.
    const CCSize titleSize = m_titleLabel ? m_titleLabel->boundingBox().size : CCSizeZero;
    if (m_backgroundSprite) {
        // The background wraps the title: a title of 80 x 20 with margins 10 and 5 gives 100 x 30.
        if (m_doesAdjustBackgroundImage) {
            m_backgroundSprite->setContentSize(
                CCSize(titleSize.width + 2 * m_marginH, titleSize.height + 2 * m_marginV));
        } else {
            // A fixed size, in which each side that is zero or less is taken from the title;
            // margins play no part.
            CCSize size = m_backgroundSprite->getPreferredSize();
            if (size.width <= 0) size.width = titleSize.width;
            if (size.height <= 0) size.height = titleSize.height;
            m_backgroundSprite->setContentSize(size);
        }
    }

    const CCRect labelBox = m_titleLabel ? m_titleLabel->boundingBox() : CCRectZero;
    const CCRect backgroundBox =
        m_backgroundSprite ? m_backgroundSprite->boundingBox() : CCRectZero;
    setContentSize(enclosing(labelBox, backgroundBox).size);

    // The content size has just changed, so the centre used above no longer holds.
    const CCPoint newCentre(m_obContentSize.width / 2, m_obContentSize.height / 2);
    if (m_titleLabel) {
        m_titleLabel->setPosition(newCentre);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite) {
        m_backgroundSprite->setPosition(newCentre);
        m_backgroundSprite->setVisible(true);
    }
}

// ---- touches ----

void CCControlButton::sendWithClick(CCControlEvent event) {
    // Read before sending, as a handler may release the button; after the call no member is
    // touched. The click callback runs only if a handler was registered for the event and the
    // event is not the silent one.
    const bool silent = m_silentEvent == static_cast<int>(event);
    if (sendActionsForControlEvents(event) && !silent && s_clickCallback) s_clickCallback();
}

// Answering false leaves the touch to others. Besides the button itself, its ancestors must be
// visible, since a hidden parent does not change the button's own flag.
bool CCControlButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !areAncestorsVisible())
        return false;
    // The state comes before setHighlighted, whose layout picks the entries of the state it finds.
    m_eState = CCControlStateHighlighted;
    m_isPushed = true;
    m_tapStillValid = true;
    // Kept in view coordinates, so a button that scrolls along under the finger still loses its
    // tap.
    m_touchDownLocation = touch->getLocationInView();
    setHighlighted(true);
    sendWithClick(CCControlEventTouchDown);
    return true;
}

void CCControlButton::ccTouchMoved(CCTouch* touch, CCEvent*) {
    // A button disabled or selected during the press loses its highlight and sends no drag events.
    if (!isEnabled() || !m_isPushed || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    // A handler may let the button go: it stays alive to the end of the move.
    retain();
    // The highlight remembers whether the finger was inside at the last move; compared with the
    // present place it tells entering, staying inside, leaving and staying outside apart.
    const bool inside = isTouchInside(touch);
    const bool highlighted = isHighlighted();
    if (inside && !highlighted) {
        m_eState = CCControlStateHighlighted;
        setHighlighted(true);
        sendActionsForControlEvents(CCControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(CCControlEventTouchDragInside);
    } else if (highlighted) {
        m_eState = CCControlStateNormal;
        setHighlighted(false);
        sendActionsForControlEvents(CCControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
    }
    if (m_tapStillValid) {
        const CCPoint location = touch->getLocationInView();
        // The cast cuts off fractions: a move of 10.9 still counts as a tap, one of 11 does not.
        // Once lost, the tap does not come back until the next touch down, even if the finger
        // returns.
        const int dx = static_cast<int>(location.x - m_touchDownLocation.x);
        const int dy = static_cast<int>(location.y - m_touchDownLocation.y);
        if (std::abs(dx) > kTapSlop || std::abs(dy) > kTapSlop) m_tapStillValid = false;
    }
    release();
}

void CCControlButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // Holds the button while handlers run, because a member is still written after them.
    retain();
    m_eState = CCControlStateNormal;
    m_isPushed = false;
    setHighlighted(false);
    if (isTouchInside(touch)) {
        // A tap-only button whose finger strayed too far sends nothing on release inside, not even
        // an outside event.
        if (!m_tapOnly || m_tapStillValid) sendWithClick(CCControlEventTouchUpInside);
    } else {
        sendActionsForControlEvents(CCControlEventTouchUpOutside);
    }
    m_tapStillValid = false;
    release();
}

// Ends the press as a release does, but sends the cancel event wherever the finger is and without
// the click callback.
void CCControlButton::ccTouchCancelled(CCTouch*, CCEvent*) {
    retain();
    m_eState = CCControlStateNormal;
    m_isPushed = false;
    m_tapStillValid = false;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchCancel);
    release();
}
