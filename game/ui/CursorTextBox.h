#pragma once
#include <functional>
#include <string>

#include "engine/CCTouchDelegateProtocol.h"
#include "engine/nodes/TextFieldTTFEx.h"

class CCSprite;
class ImeMutex;

// A one-line text box with a blinking cursor: the placeholder shows while it is empty and not
// editing, the text is limited by its width in display units (textUnits), a password box shows
// one "*" per byte, and an optional filter may refuse what is typed. A tap inside the box
// begins editing and a tap anywhere else ends it; with a form's ImeMutex both take effect in
// the mutex's next update, so that the tapped box takes the keyboard before the others let
// it go. Its touch part is registered at priority 0 without swallowing while it is on the
// stage. Retains its mutex; the touch area node and the callbacks belong to the owner.
class CursorTextBox : public TextFieldTTFEx, public CCTextFieldDelegate, public CCTouchDelegate {
public:
    static constexpr const char* kCursorFrame = "layout/layoutpic/c_guangbiao.png";
    // Half of one blink of the cursor: fade out, then fade in, in seconds.
    static constexpr float kBlinkPhase = 0.25f;
    // A finger that moves further than this, in whole points along either axis, drags.
    static constexpr int kTapSlop = 15;
    static constexpr int kDefaultMaxUnits = 255;

    ~CursorTextBox() override;

    void onEnter() override;
    void onExit() override;

    // Edit now; the mutex's request forms wait for its next update (at once without a mutex).
    void beginInput();
    void endInput();
    void requestBeginInput();
    void requestEndInput();

    bool onTextFieldAttachWithIME(CCTextFieldTTF*) override { return false; }
    bool onTextFieldDetachWithIME(CCTextFieldTTF*) override { return false; }
    bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* deleted,
                                   int length) override;
    bool onDraw(CCTextFieldTTF* sender) override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

    const std::string& realText() const { return m_realText; }
    // Replaces the text, as typed or shown.
    void setText(const std::string& text);
    bool isEditing() const { return m_editing; }
    CCSprite* cursor() const { return m_cursor; }

    void setTouchArea(CCNode* area) { m_touchArea = area; }
    void setMaxUnits(int units) { m_maxUnits = units; }
    void setOnReturn(std::function<void()> callback) { m_onReturn = std::move(callback); }
    void setOnBeginInput(std::function<void(CursorTextBox*)> callback) {
        m_onBeginInput = std::move(callback);
    }
    void setInputFilter(std::function<bool(const std::string&)> filter) {
        m_inputFilter = std::move(filter);
    }
    void setImeMutex(ImeMutex* mutex);
    void setLeftAnchored(bool left) { m_leftAnchored = left; }

private:
    friend CursorTextBox* createCursorTextBox(const char*, const char*, const char*, float, int,
                                              bool);
    CursorTextBox() = default;
    bool isShownOnStage() const { return isVisible() && areAncestorsVisible(); }
    bool isTouchInside(CCTouch* touch);

    CCPoint m_touchBegin;
    CCSprite* m_cursor = nullptr;  // a child; none when its frame is missing
    std::string m_realText;
    std::string m_placeholder;
    CCNode* m_touchArea = nullptr;  // not retained
    int m_maxUnits = kDefaultMaxUnits;
    std::function<void()> m_onReturn;
    std::function<void(CursorTextBox*)> m_onBeginInput;
    std::function<bool(const std::string&)> m_inputFilter;
    ImeMutex* m_imeMutex = nullptr;  // retained
    bool m_leftAnchored = false;
    bool m_editing = false;
};

// The width of a text in display units: 1 for each code point among "a"-"z", "A"-"Z", "0"-"9",
// ".", "@" and "_", 2 for every other (spaces and every non-Latin character included).
int textUnits(const std::string& utf8);

// A new autoreleased box in the font at the size times the content scale factor, left and
// centre aligned, showing the text (or the placeholder while it is empty). The argument after
// the size is not used. A box whose label cannot be made is a programming error and traps.
CursorTextBox* createCursorTextBox(const char* text, const char* placeholder, const char* fontName,
                                   float fontSize, int ignored, bool masked);
