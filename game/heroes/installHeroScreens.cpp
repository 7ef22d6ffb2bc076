#include "game/heroes/installHeroScreens.h"

#include <cstring>

#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/ConvertTwoLayer.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/OpenBagNoticeLayer.h"
#include "game/heroes/openHeroSoulSource.h"
#include "game/heroes/openHeroUpgradePopup.h"
#include "game/heroes/openItemHints.h"
#include "game/heroes/openItemSource.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupUnder.h"

namespace {

// The compose popups stand in front of the village's other popups but behind notices.
constexpr int kComposeZOrder = 2;

bool openComposePopup(const char* layout, const char* className, int32_t itemId) {
    const bool one = std::strcmp(className, "ConvertOneLayer") == 0;
    CCNodeLoader* loader = one ? static_cast<CCNodeLoader*>(ConvertOneLayerLoader::loader())
                               : static_cast<CCNodeLoader*>(ConvertTwoLayerLoader::loader());
    CCLayer* root = getUIRoot();
    if (root == nullptr) return false;  // no village: nowhere to show it
    auto* popup = dynamic_cast<ConvertLayer*>(
        openPopupUnder(layout, className, loader, root, root, 1, 1, 0, kComposeZOrder));
    if (popup == nullptr) return false;
    popup->showFor(itemId);
    return true;
}

}  // namespace

void installHeroScreens() {
    HeroManager::HeroScreens heroScreens;
    heroScreens.upgradeKind = &HeroConsoleLayer::upgradeKind;
    heroScreens.openBagNotice = [] { OpenBagNoticeLayer::open(); };
    heroScreens.openUpgradePopup = &openHeroUpgradePopup;
    HeroManager::instance()->setScreens(heroScreens);
    ItemManager::instance()->setComposeScreens({&openComposePopup});
    HeroStoreButton::setSoulSourceOpener(&openHeroSoulSource);
    ScreenOpeners& openers = screenOpeners();
    openers.openItemSource = &openItemSource;
    openers.openSoulSource = &openSoulSource;
    openers.openSpiritHint = [](int32_t itemId) {
        if (ItemHeroSpiritLayer* hint = openItemHeroSpiritLayer(getUIRoot())) hint->setItem(itemId);
    };
}
