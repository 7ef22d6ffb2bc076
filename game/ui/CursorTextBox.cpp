/*
 * Runs a text field whose edited text lives in m_realText, beside the label that the base class
 * draws. Touches become begin or end requests, which go through the mutex when there is one and
 * otherwise act at once. While editing, the box is its own text field delegate: the insert and
 * delete callbacks update m_realText and tell the base whether to make the same change. onDraw
 * then places the box and its cursor to suit the new width.
 */
#include "game/ui/CursorTextBox.h"

#include <cstdlib>

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/StringTable.h"
#include "game/foundation/CharsetConversion.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/ImeMutex.h"
#include "game/ui/addChildAligned.h"

namespace {
bool isNarrow(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'.' || c == U'@' || c == U'_';
}
}  // namespace

// "ab 1" measures 1 + 1 + 2 + 1 = 5, the space counting as wide.
int textUnits(const std::string& utf8) {
    int units = 0;
    for (char32_t c : utf8ToUcs4(utf8.c_str())) units += isNarrow(c) ? 1 : 2;
    return units;
}

CursorTextBox* createCursorTextBox(const char* text, const char* placeholder, const char* fontName,
                                   float fontSize, int, bool masked) {
    auto* box = new CursorTextBox();
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    if (!box->initWithString("", fontName, fontSize * scale)) {
        delete box;
        CC_TRAP("a text box's label cannot be made");
    }
    box->autorelease();
    box->setPasswordMode(masked);
    box->m_placeholder = placeholder ? placeholder : "";
    box->m_realText = text ? text : "";
    if (!box->m_realText.empty()) box->setString(box->m_realText.c_str());

    box->m_cursor = CCSprite::createWithSpriteFrameName(CursorTextBox::kCursorFrame);
    if (box->m_cursor) {
        addChildAligned(box, box->m_cursor, 1, 1, CCPointZero);
        // The blink runs forever, even while hidden; beginInput and endInput merely switch the
        // cursor's visibility.
        box->m_cursor->runAction(CCRepeatForever::create(
            CCSequence::createWithTwoActions(CCFadeOut::create(CursorTextBox::kBlinkPhase),
                                             CCFadeIn::create(CursorTextBox::kBlinkPhase))));
        box->m_cursor->setVisible(false);
    }
    box->setPlaceHolder(box->m_realText.empty() ? box->m_placeholder.c_str() : "");
    box->setHorizontalAlignment(0);
    box->setVerticalAlignment(1);
    return box;
}

// Makes the mutex forget this box and gives back the reference held on it.
CursorTextBox::~CursorTextBox() {
    setImeMutex(nullptr);
}

void CursorTextBox::setImeMutex(ImeMutex* mutex) {
    if (mutex == m_imeMutex) return;
    if (mutex) mutex->retain();
    if (m_imeMutex) {
        // The old mutex must forget the box before the release, which may destroy it.
        m_imeMutex->forget(this);
        m_imeMutex->release();
    }
    m_imeMutex = mutex;
}

void CursorTextBox::onEnter() {
    TextFieldTTFEx::onEnter();
    // The last argument turns swallowing off, so one tap reaches all the boxes on stage: the
    // tapped one begins while the others end.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
    setDelegate(this);
}

void CursorTextBox::onExit() {
    TextFieldTTFEx::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

// Claims touches wherever they land, because a tap outside must still reach ccTouchEnded to end
// the editing.
bool CursorTextBox::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isShownOnStage()) return false;
    m_touchBegin = touch->getLocation();
    return true;
}

void CursorTextBox::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!isShownOnStage()) return;
    const CCPoint p = touch->getLocation();
    const int dx = static_cast<int>(p.x - m_touchBegin.x);
    const int dy = static_cast<int>(p.y - m_touchBegin.y);
    // The differences were cut to whole points: a move of 15.9 counts as 15 and is still a tap,
    // one of 16 is a drag and changes nothing.
    if (std::abs(dx) > kTapSlop || std::abs(dy) > kTapSlop) {
        m_touchBegin = CCPoint(-1, -1);
        return;
    }
    if (isTouchInside(touch))
        requestBeginInput();
    else
        requestEndInput();
}

bool CursorTextBox::isTouchInside(CCTouch* touch) {
    // The area's own rectangle, wherever its anchor lies: a layout's plain node is anchored at
    // its bottom left, and a rectangle centred on that anchor would take only a quarter of it.
    CCNode* area = m_touchArea ? m_touchArea : this;
    const CCSize& size = area->getContentSize();
    const CCRect box(0, 0, size.width, size.height);
    return box.containsPoint(area->convertTouchToNodeSpace(touch));
}

void CursorTextBox::beginInput() {
    if (m_cursor) m_cursor->setVisible(true);
    setPlaceHolder("");
    if (m_realText.empty()) setString(m_realText.c_str());
    // Set before the keyboard is attached and the callback runs, so that both find isEditing()
    // true.
    m_editing = true;
    attachWithIME();
    if (m_onBeginInput) m_onBeginInput(this);
}

void CursorTextBox::endInput() {
    if (m_cursor) m_cursor->setVisible(false);
    m_editing = false;
    detachWithIME();
    setPlaceHolder(m_realText.empty() ? m_placeholder.c_str() : "");
}

void CursorTextBox::setText(const std::string& text) {
    m_realText = text;
    setString(m_realText.c_str());
    // During editing the placeholder stays blank, as beginInput left it; endInput restores it if
    // the text is still empty.
    if (!m_editing) setPlaceHolder(m_realText.empty() ? m_placeholder.c_str() : "");
}

void CursorTextBox::requestBeginInput() {
    if (m_imeMutex)
        m_imeMutex->requestBegin(this);
    else
        beginInput();
}

void CursorTextBox::requestEndInput() {
    if (m_imeMutex)
        m_imeMutex->requestEnd(this);
    else
        endInput();
}

// Returning true keeps the text out of the base field; false lets the base insert what was just
// added to m_realText. A lone line break ends the editing before m_onReturn runs, so the callback
// finds the box closed.
bool CursorTextBox::onTextFieldInsertText(CCTextFieldTTF*, const char* text, int length) {
    const std::string typed(text, static_cast<size_t>(length));
    if (typed == "\n" || typed == "\r") {
        endInput();
        if (m_onReturn) m_onReturn();
        return true;
    }
    if (m_inputFilter && !m_inputFilter(typed)) return true;
    // With a limit of 10 and 9 units held, a Latin letter makes 10 and is taken; a wide character
    // makes 11 and is refused whole, with a notice.
    if (textUnits(m_realText) + textUnits(typed) > m_maxUnits) {
        GameEventBus::instance()->post(
            NoticeTextEvent(StringTable::shared().get("input_reach_max"), 0));
        return true;
    }
    m_realText += typed;
    return false;
}

bool CursorTextBox::onTextFieldDeleteBackward(CCTextFieldTTF*, const char*, int length) {
    const size_t count = length > 0 ? static_cast<size_t>(length) : 0;
    // The length is in bytes and is clamped: 1 takes "abc" to "ab", 5 empties it, and a negative
    // length removes nothing.
    m_realText.resize(count < m_realText.size() ? m_realText.size() - count : 0);
    return false;
}

bool CursorTextBox::onDraw(CCTextFieldTTF*) {
    const CCSize& size = getContentSize();
    if (CCNode* parent = getParent()) {
        const float w = size.width;
        const float pw = parent->getContentSize().width;
        float x;
        // Text wider than the parent is aligned to its right edge, which keeps the cursor in view.
        // In a parent 200 wide, a text of 260 goes to x = -60 when left anchored, or to 200 - 130
        // = 70 when centred. The flag picks only the formula, so the node's anchor must match it.
        if (m_leftAnchored)
            x = w > pw ? pw - w : 0;
        else
            x = w > pw ? pw - w / 2 : pw / 2;
        setPositionX(x);
    }
    if (m_cursor) m_cursor->setPosition(CCPoint(size.width, size.height / 2));
    return false;
}
