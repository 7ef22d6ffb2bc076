#pragma once
#include "engine/nodes/CCTextFieldTTF.h"

// The game's text field: it always keeps the real input, and in password mode shows one "*"
// per byte of it instead. The cursor text box of the UI derives from it.
class TextFieldTTFEx : public CCTextFieldTTF {
public:
    // The input (null is empty): the placeholder shows while it is empty, the stars in
    // password mode, the input itself otherwise.
    void setString(const char* text) override;

    // Takes effect at the next setString.
    void setPasswordMode(bool password) { m_bPasswordMode = password; }
    bool isPasswordMode() const { return m_bPasswordMode; }

private:
    bool m_bPasswordMode = false;
};
