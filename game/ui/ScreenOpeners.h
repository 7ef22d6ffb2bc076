#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/CCCommon.h"

class CCLayer;
class CCNode;
class CCObject;

// How one screen opens another. Screens are peers: none includes another, and each screen
// library fills the entries of its own screens in its install function, which the program
// calls once at start-up. An entry that nobody filled logs its name and does nothing, so a test
// that links one screen library runs without the others. Main thread only.
struct ScreenOpeners {
    // The settings panel over the main HUD, the HUD its owner (account).
    std::function<void(CCObject* owner)> openGameSettings;
    // The backfill guide after a lost battle under the parent at the z-order: the one for a
    // player who has paid (or the other); the popup, or null when it cannot be shown (guide).
    std::function<CCLayer*(CCNode* parent, int z, bool paid)> openBackfillGuide;
    // Where an item comes from, by its row: a spirit's hint, a soul's source (heroes).
    std::function<void(int32_t itemId)> openItemSource;
    // Where a soul comes from: its get-item hint or the compose of what composes into it
    // (heroes).
    std::function<void(int32_t itemId)> openSoulSource;
    // The hint of a hero spirit, filled for the item, under the UI root (heroes).
    std::function<void(int32_t itemId)> openSpiritHint;
    // The score ranking board under the parent, which asks for the contest ranking (social).
    std::function<void(CCNode* parent)> openScoreRanking;
};

// The one table: filled by the install functions, read by every screen. A test that fills an
// entry empties the table again when it ends (resetScreenOpeners).
ScreenOpeners& screenOpeners();
void resetScreenOpeners();

// Runs the entry with the arguments; an entry that nobody filled logs what was asked.
template <class Opener, class... Args>
void openScreen(const Opener& opener, const char* what, Args&&... args) {
    if (opener)
        opener(std::forward<Args>(args)...);
    else
        CCLog("no %s installed", what);
}
