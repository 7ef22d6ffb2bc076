#pragma once
#include <functional>
#include <string>

#include "engine/core/CCGeometry.h"

// The battle HUD's layouts as the tests write them, on the 96 x 64 test window. The HUD's
// touch area "mSwallow" is the band y 0..30; the soldier and dispatch buttons sit in the
// places of "msv" (four, tagged 1 to 4, 12 points apart at y 2) and the hero buttons run from
// x 0 in "msv_ex" (y 16). Every button is 10 x 10 with its control over all of it. Labels are
// text labels but the soldier button's, which are bitmap-font labels of "fonts/box.fnt".
namespace battle_hud_layouts {

// A point inside "mSwallow" and one of the map above it.
inline const CCPoint kInsideHud(90, 5);
inline const CCPoint kOnMap(48, 50);
// The next-opponent panel's OK and cancel.
inline const CCPoint kConfirmOk(20, 55);
inline const CCPoint kConfirmCancel(40, 55);

// Writes the HUD, its panel, the three buttons, a star effect and the pictures they name
// (each 10 x 10) through write(path, bytes); withSoldierMarks false leaves "mp" out of the
// soldier button.
void writeBattleHudLayouts(const std::function<void(const std::string&, const std::string&)>& write,
                           bool withSoldierMarks = true);

}  // namespace battle_hud_layouts
