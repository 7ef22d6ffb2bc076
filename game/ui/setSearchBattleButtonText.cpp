/*
 * Replaces a button caption only when the channel has a text for it, so an empty text never blanks
 * the label.
 */
#include "game/ui/setSearchBattleButtonText.h"

#include "engine/nodes/CCLabelBMFont.h"
#include "game/ui/UIHelpers.h"

void setSearchBattleButtonText(CCLabelBMFont* label) {
    const std::string text = UIHelpers::channelText("battle_search_battle_btn", -1);
    if (label && !text.empty()) label->setString(text.c_str());
}
