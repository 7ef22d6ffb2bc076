#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The list of battle records. So far what the main HUD asks of it: showing a page (0 defence,
// 1 attack), which makes it visible and shows it with the ordinary dim; the list itself comes
// with the battle screens. The main HUD keeps one list for the whole run of the program
// (sharedBattleRecords), across logins: a new login resets it.
class BattleRecordLayer : public PopLayer, public ClientStateHolder {
public:
    // A new autoreleased list, or null.
    static BattleRecordLayer* create();
    BattleRecordLayer() : PopLayer(true) {}

    // Must come after the list entered the running scene.
    void showPage(int page);
    int page() const { return m_page; }
    // No page shown yet.
    void reset() override { m_page = -1; }

private:
    int m_page = -1;  // the page last shown, -1 before any
};

class BattleRecordLayerLoader
    : public UILoader<BattleRecordLayer, CCLayerLoader, BattleRecordLayerLoader> {};
