/*
 * Edits a UTF-8 string on IME events and mirrors it in the label. Inserting and deleting ask the
 * delegate first, if there is one, and stop when it answers true. Text that remains after an edit
 * goes through the virtual setString, so a subclass decides what the label shows. The label may
 * hold the placeholder while m_pInputText is empty, so the input is read from that field and not
 * from the label.
 */
#include "engine/nodes/CCTextFieldTTF.h"

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"

namespace {
// A UTF-8 continuation byte: 10xxxxxx.
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void setKeyboardOpen(bool open) {
    if (!CCDirector::directorExists()) return;
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView())
        view->setIMEKeyboardState(open);
}
}  // namespace

// Counts the bytes that start a character: "aé" is 61 C3 A9, where A9 is skipped, giving 2.
int ccUtf8CharCount(const char* text, size_t length) {
    int count = 0;
    for (size_t i = 0; i < length; ++i)
        if (!isContinuation(text[i])) ++count;
    return count;
}

bool CCTextFieldTTF::attachWithIME() {
    if (!CCIMEDelegate::attachWithIME()) return false;
    setKeyboardOpen(true);
    return true;
}

bool CCTextFieldTTF::detachWithIME() {
    if (!CCIMEDelegate::detachWithIME()) return false;
    setKeyboardOpen(false);
    return true;
}

bool CCTextFieldTTF::canAttachWithIME() {
    return !m_pDelegate || !m_pDelegate->onTextFieldAttachWithIME(this);
}

bool CCTextFieldTTF::canDetachWithIME() {
    return !m_pDelegate || !m_pDelegate->onTextFieldDetachWithIME(this);
}

void CCTextFieldTTF::storeInput(const char* text) {
    m_pInputText = text ? text : "";
    m_nCharCount = ccUtf8CharCount(m_pInputText.data(), m_pInputText.size());
}

void CCTextFieldTTF::setString(const char* text) {
    storeInput(text);
    // Reads the stored copy because text itself may be null.
    CCLabelTTF::setString(m_pInputText.empty() ? m_pPlaceHolder.c_str() : m_pInputText.c_str());
}

void CCTextFieldTTF::setPlaceHolder(const char* text) {
    m_pPlaceHolder = text ? text : "";
    if (m_pInputText.empty()) CCLabelTTF::setString(m_pPlaceHolder.c_str());
}

void CCTextFieldTTF::insertText(const char* text, int length) {
    if (!text || length <= 0) return;
    std::string typed(text, static_cast<size_t>(length));
    // Input "ab\ncd" inserts "ab", then the newline ends input and "cd" is dropped.
    const size_t newline = typed.find('\n');
    if (newline != std::string::npos) typed.resize(newline);

    if (!typed.empty()) {
        // A veto of the text also skips the newline behind it, so the field stays attached.
        if (m_pDelegate &&
            m_pDelegate->onTextFieldInsertText(this, typed.c_str(), static_cast<int>(typed.size())))
            return;
        setString((m_pInputText + typed).c_str());
    }
    if (newline == std::string::npos) return;
    // The return key ends input unless the delegate takes it.
    if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void CCTextFieldTTF::deleteBackward() {
    const size_t size = m_pInputText.size();
    if (size == 0) return;
    // Walks back to the character's first byte: in 61 C3 A9 it passes A9, stops at C3 and deletes
    // two bytes.
    size_t deleted = 1;
    while (deleted < size && isContinuation(m_pInputText[size - deleted])) ++deleted;

    if (m_pDelegate && m_pDelegate->onTextFieldDeleteBackward(
                           this, m_pInputText.data() + size - deleted, static_cast<int>(deleted)))
        return;
    if (size > deleted) {
        setString(m_pInputText.substr(0, size - deleted).c_str());
        return;
    }
    m_pInputText.clear();
    m_nCharCount = 0;
    CCLabelTTF::setString(m_pPlaceHolder.c_str());
}

void CCTextFieldTTF::draw() {
    if (m_pDelegate && m_pDelegate->onDraw(this)) return;
    if (!m_pInputText.empty()) {
        CCLabelTTF::draw();
        return;
    }
    // A copy of the field's own colour, put back after the placeholder is drawn.
    const ccColor3B color = getColor();
    setColor(m_ColorSpaceHolder);
    CCLabelTTF::draw();
    setColor(color);
}
