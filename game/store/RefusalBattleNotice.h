#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The confirmation of a peace-shield purchase ("layout/interface/mzgm.ccbi"). Stands in until
// the store is built: an empty popup; the goods, price and purchase come with the store.
class RefusalBattleNotice : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static RefusalBattleNotice* create() {
        return UIFactory::createInitialised<RefusalBattleNotice>();
    }
};

class RefusalBattleNoticeLoader
    : public UILoader<RefusalBattleNotice, CCLayerLoader, RefusalBattleNoticeLoader> {};
