#include "game/world/village/GameView.h"

// Stand-ins until the overlays come: no marks, and every storage shows empty.

void GameView::refreshBuildingMarks() {}

float GameView::storageFillRatio(int32_t) const {
    return 0.0f;
}
