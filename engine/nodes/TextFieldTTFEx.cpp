/*
 * Keeps the real input but gives the label stars in password mode: a two-byte "é" shows two.
 */
#include "engine/nodes/TextFieldTTFEx.h"

#include <string>

void TextFieldTTFEx::setString(const char* text) {
    const bool empty = !text || !*text;
    if (!m_bPasswordMode || empty) {
        CCTextFieldTTF::setString(text);
        return;
    }
    storeInput(text);
    CCLabelTTF::setString(std::string(m_pInputText.size(), '*').c_str());
}
