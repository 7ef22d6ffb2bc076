#pragma once

class CCLabelBMFont;

// Gives the battle-search caption the current channel's variant of "battle_search_battle_btn"
// when the string table has one; leaves it as it is otherwise.
void setSearchBattleButtonText(CCLabelBMFont* label);
