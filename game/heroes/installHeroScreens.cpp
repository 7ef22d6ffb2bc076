#include "game/heroes/installHeroScreens.h"

#include <cstring>

#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/foundation/hashName.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/ConvertTwoLayer.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/HeroUpgradeEffectNode.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/OpenBagNoticeLayer.h"
#include "game/heroes/openHeroPanels.h"
#include "game/heroes/openHeroSoulSource.h"
#include "game/heroes/openHeroUpgradePopup.h"
#include "game/heroes/openItemHints.h"
#include "game/heroes/openItemSource.h"
#include "game/ui/CoverButton.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/SlideControl.h"
#include "game/ui/SoulTip.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupUnder.h"
#include "game/ui/readWithLoaders.h"

namespace {

// The compose popups stand in front of the village's other popups but behind notices.
constexpr int kComposeZOrder = 2;
// The console stands with the village's other popups.
constexpr int kConsoleZOrder = 2;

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

bool openHeroConsole(CCNode* parent) {
    // A console already open is shown again rather than read a second time.
    if (findPopup("HeroConsoleLayer", parent)) return true;
    CCBAnimationManager* animations = nullptr;
    auto* console = dynamic_cast<HeroConsoleLayer*>(
        readWithLoaders({{"HeroConsoleLayer", HeroConsoleLayerLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()},
                         {"SoulTip", SoulTipLoader::loader()},
                         {"SlideControl", SlideControlLoader::loader()}},
                        HeroConsoleLayer::kLayout, parent, 0, &animations));
    if (!console) return false;
    parent->addChild(console, kConsoleZOrder, static_cast<int>(hashName("HeroConsoleLayer")));
    console->setClockAnimation(animations);
    return true;
}

CCNode* makeHeroUpgradeEffect(const char* layout, int32_t heroId,
                              CCBAnimationManager** animations) {
    auto* effect = dynamic_cast<HeroUpgradeEffectNode*>(
        readWithLoaders({{"HeroUpgradeEffectNode", HeroUpgradeEffectNodeLoader::loader()}}, layout,
                        nullptr, 0, animations));
    if (effect) effect->setHero(heroId);
    return effect;
}

}  // namespace

void installHeroScreens() {
    HeroManager::HeroScreens heroScreens;
    heroScreens.upgradeKind = &HeroConsoleLayer::upgradeKind;
    heroScreens.openBagNotice = [] { OpenBagNoticeLayer::open(); };
    heroScreens.openUpgradePopup = &openHeroUpgradePopup;
    heroScreens.showHeroInfo = [](CCNode* parent, int32_t heroType, CCNode* companion) {
        showHeroInfo(parent, heroType, companion);
    };
    HeroManager::instance()->setScreens(heroScreens);
    ItemManager::instance()->setComposeScreens({&openComposePopup});
    HeroStoreButton::setSoulSourceOpener(&openHeroSoulSource);
    ScreenOpeners& openers = screenOpeners();
    openers.openHeroConsole = &openHeroConsole;
    openers.openHeroInfo = [](CCNode* parent, int32_t heroId, CCNode* companion) {
        showHeroInfo(parent, heroId, companion);
    };
    openers.openHeroStars = [] { HeroUpStarMainLayer::open(); };
    openers.openBeyondGod = [](CCNode* parent) { openBeyondGodMain(parent); };
    openers.makeHeroUpgradeEffect = &makeHeroUpgradeEffect;
    openers.openItemSource = &openItemSource;
    openers.openSoulSource = &openSoulSource;
    openers.openSpiritHint = [](int32_t itemId) {
        if (ItemHeroSpiritLayer* hint = openItemHeroSpiritLayer(getUIRoot())) hint->setItem(itemId);
    };
}
