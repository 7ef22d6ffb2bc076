// The names painted on the map: a building's name (a picture of the pack with words, read where
// the painter lays them, in the middle of the picture) that a tag drawn after it covers cannot be
// read. A tag is a picture marked by a single letter: a soldier's, a hero's or a farmer's plate.
// The map is read whole, where it is scrolled out of the window too, in the order it draws.
// Each fault names the tag and the name by their words and their child paths under the map
// (child numbers from 1, as LiveLegibility.h names nodes).
#pragma once
#include <string>
#include <vector>

#include "tests/app/LiveLegibility.h"

class CCNode;

namespace mapNames {

std::vector<std::string> coveredNames(CCNode* map, const legibility::Pictures& pictures);

// The names on the map whose letters the window shows smaller than the game's smallest labels,
// at the map's zoom now.
std::vector<std::string> smallNames(CCNode* map, const legibility::Pictures& pictures);

// The texts of a layer over the map (a HUD) that lie bare on a name or a tag of the map, with no
// picture of the layer drawn under them: their letters and the map's mix. The layer is read as
// it stands over the map now; each fault names the text and its child path under the layer.
std::vector<std::string> bareTextsOnNames(CCNode* map, CCNode* layer,
                                          const legibility::Pictures& pictures);

// The pictures and texts of a layer over the map (a HUD's hints) that cover a name of the map:
// the name is hidden where they stand. Tints and glows hide nothing. Read as the layer stands
// over the map now; each fault names the layer's node by its child path and the name.
std::vector<std::string> namesUnderLayer(CCNode* map, CCNode* layer,
                                         const legibility::Pictures& pictures);

// The texts of one layer (a notice) that lie partly on a picture of another (a HUD's plates):
// the plate's edge runs through their letters. A text wholly on a plate, or clear of it, is
// read. Each fault names the text and the picture by their child paths under their layers.
std::vector<std::string> textsAcrossPlates(CCNode* texts, CCNode* plates,
                                           const legibility::Pictures& pictures);

}  // namespace mapNames
