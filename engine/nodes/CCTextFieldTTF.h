#pragma once
#include <string>

#include "engine/CCIMEDelegate.h"
#include "engine/core/ccTypes.h"
#include "engine/nodes/CCLabelTTF.h"

class CCTextFieldTTF;

// Lets the owner of a text field veto each step of input: every operation answers true to
// stop the step and false (the default) to let it happen.
class CCTextFieldDelegate {
public:
    virtual bool onTextFieldAttachWithIME(CCTextFieldTTF* sender) { return false; }
    virtual bool onTextFieldDetachWithIME(CCTextFieldTTF* sender) { return false; }
    // The text to be inserted (UTF-8, `length` bytes); a return key comes alone as "\n".
    virtual bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int length) {
        return false;
    }
    // The bytes of the last character, about to be deleted.
    virtual bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* deleted,
                                           int length) {
        return false;
    }
    // True: the field draws nothing this frame.
    virtual bool onDraw(CCTextFieldTTF* sender) { return false; }

protected:
    ~CCTextFieldDelegate() = default;
};

// The engine's single-line text field: a text label that receives typed text from the IME
// dispatcher. It keeps its input as UTF-8 and counts its characters, shows a placeholder in
// the placeholder colour while the input is empty, ends input at a newline (the return key)
// and opens the keyboard while it holds it. The delegate (not owned) may veto every step.
class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate {
public:
    // Gets the keyboard from the dispatcher and opens it; false when the dispatcher refuses.
    bool attachWithIME() override;
    // Gives the keyboard back and closes it; false when the dispatcher refuses.
    bool detachWithIME() override;

    CCTextFieldDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }
    // UTF-8 characters of the input.
    int getCharCount() const { return m_nCharCount; }
    const ccColor3B& getColorSpaceHolder() const { return m_ColorSpaceHolder; }
    void setColorSpaceHolder(const ccColor3B& color) { m_ColorSpaceHolder = color; }
    // Null is empty; shown at once while the input is empty.
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return m_pPlaceHolder.c_str(); }

    // The input (null is empty): shows it, or the placeholder when it is empty.
    void setString(const char* text) override;
    // The input, never the placeholder.
    const char* getString() const override { return m_pInputText.c_str(); }

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // Appends the text up to its first newline; a newline then ends input (detaches).
    void insertText(const char* text, int length) override;
    // Removes the last UTF-8 character.
    void deleteBackward() override;
    const char* getContentText() override { return m_pInputText.c_str(); }

    // The placeholder is drawn in the placeholder colour.
    void draw() override;

protected:
    // Replaces the input and recounts its characters; shows nothing.
    void storeInput(const char* text);

    CCTextFieldDelegate* m_pDelegate = nullptr;  // not owned
    int m_nCharCount = 0;
    ccColor3B m_ColorSpaceHolder = {127, 127, 127};
    std::string m_pInputText;
    std::string m_pPlaceHolder;
};

// The number of UTF-8 characters of the bytes: those that are not continuation bytes.
int ccUtf8CharCount(const char* text, size_t length);
