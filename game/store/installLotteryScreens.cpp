/*
 * Gives the lottery store callbacks that open the dice, hero and resource lotteries and the
 * refresh box.
 */
#include "game/store/installLotteryScreens.h"

#include "game/data/LotteryStore.h"
#include "game/store/GambleMsgbox.h"
#include "game/store/openGambleLayer.h"
#include "game/store/openNewGambleLayer.h"
#include "game/store/openResGambleLayer.h"
#include "game/ui/openPopup.h"

void installLotteryScreens() {
    LotteryStore::Screens screens;
    screens.openRefreshBox = [](bool paid, int32_t price) {
        // The UI root is looked up when the box opens, so it need not exist at installation.
        GambleMsgbox::open(getUIRoot(), paid, price);
    };
    screens.openDice = [] { openNewGambleLayer(); };
    screens.openHero = [] { openGambleLayer(); };
    screens.openResource = [] { openResGambleLayer(); };
    LotteryStore::instance()->setScreens(std::move(screens));
}
