#pragma once
#include <functional>
#include <string>

#include "engine/core/CCGeometry.h"

class BattleSearchLayer;
class CCBAnimationManager;

// The battle hub's layouts as the tests write them, on the 96 x 64 test window: the hub with
// every member its parts bind, the chapter list of three cells, the stage map of ten stages on
// a road and its chest, with the pictures they name (10 x 10) and the bitmap font
// "fonts/box.fnt". The search, door and exit buttons are 8 x 8 controls in the bottom band; the
// hunt's pictures hold one particle system; the effects' roots are empty and their layouts
// are not written.
namespace hub_layouts {

inline const CCPoint kSearch(8, 6);
inline const CCPoint kDoor(24, 6);
inline const CCPoint kExit(40, 6);
// The door pages' buttons: the other doors in the first row, the hunt's and yinglingdian's in
// the second (the hunt button centred: at x 48).
inline const CCPoint kYinglingdianDoor(56, 6);
inline const CCPoint kContestDoor(72, 6);
inline const CCPoint kChange(88, 6);
inline const CCPoint kHunt(8, 14);
inline const CCPoint kHuntRefresh(24, 14);
inline const CCPoint kHuntOpen(40, 14);
inline const CCPoint kScourge(64, 14);
inline const CCPoint kSentinel(80, 14);

// Writes the layouts through write(path, bytes), paths under the resource directory.
void writeHubLayouts(const std::function<void(const std::string&, const std::string&)>& write);

// The hub read from the written layouts with the loaders of its parts, autoreleased, its
// layout's animation manager through animations when asked; null when it cannot be read.
BattleSearchLayer* readHub(CCBAnimationManager** animations = nullptr);

}  // namespace hub_layouts
