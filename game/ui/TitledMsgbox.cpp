/*
 * Writes a message box's title and text into labels that the layout must have bound beforehand.
 */
#include "game/ui/TitledMsgbox.h"

#include "engine/nodes/CCLabelTTF.h"

void TitledMsgbox::setTexts(const std::string& title, const std::string& text) {
    mTitle->setString(title.c_str());
    mContext->setString(text.c_str());
}
