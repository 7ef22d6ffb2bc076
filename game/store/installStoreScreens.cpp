/*
 * Connects two tables of callbacks to the same screen openers: the lottery store's, handed over as
 * a whole, and the general opener table, where two entries are assigned in place. The callbacks
 * drop the layer an opener returns, so whoever calls them is not told when a screen could not be
 * opened.
 */
#include "game/store/installStoreScreens.h"

#include "game/data/LotteryStore.h"
#include "game/store/GambleMsgbox.h"
#include "game/store/OpenTreasureLayer.h"
#include "game/store/openGambleLayer.h"
#include "game/store/openNewGambleLayer.h"
#include "game/store/openResGambleLayer.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/openPopup.h"

void installStoreScreens() {
    LotteryStore::Screens lotteries;
    lotteries.openRefreshBox = [](bool paid, int32_t price) {
        GambleMsgbox::open(getUIRoot(), paid, price);
    };
    lotteries.openDice = [] { openNewGambleLayer(); };
    lotteries.openHero = [] { openGambleLayer(); };
    lotteries.openResource = [] { openResGambleLayer(); };
    LotteryStore::instance()->setScreens(std::move(lotteries));

    // Bound by reference, so the assignments below change the table itself and leave its other
    // entries alone.
    ScreenOpeners& openers = screenOpeners();
    openers.openTreasureOffer = [](int32_t chestId, int32_t kind) {
        OpenTreasureLayer::open(chestId, kind);
    };
    openers.openLottery = [](ScreenOpeners::Lottery lottery) {
        switch (lottery) {
            case ScreenOpeners::Lottery::kHero: openGambleLayer(); break;
            case ScreenOpeners::Lottery::kDice: openNewGambleLayer(); break;
            case ScreenOpeners::Lottery::kResource: openResGambleLayer(); break;
        }
    };
}
