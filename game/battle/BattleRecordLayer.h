#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The list of battle records. So far what the main HUD asks of it: showing a page (0 defence,
// 1 attack), which makes it visible and shows it with the ordinary dim; the list itself comes
// with the battle screens. The main HUD keeps one list for the whole run of the program
// (sharedBattleRecords).
class BattleRecordLayer : public PopLayer {
public:
    // A new autoreleased list, or null.
    static BattleRecordLayer* create();
    BattleRecordLayer() : PopLayer(true) {}

    // Must come after the list entered the running scene.
    void showPage(int page);
    int page() const { return m_page; }

private:
    int m_page = -1;  // the page last shown, -1 before any
};

class BattleRecordLayerLoader
    : public UILoader<BattleRecordLayer, CCLayerLoader, BattleRecordLayerLoader> {};
