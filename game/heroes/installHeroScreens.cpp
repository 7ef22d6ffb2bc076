/*
 * Connects the hero screens to the managers, the opener table and the guide, which reach them
 * through function pointers and lambdas. installHeroScreens runs the whole wiring and ends with
 * installGuide. The functions above it do the later work: they open a popup, read an effect node,
 * or search the UI root for a node or card at the time of the call. Because nothing found is kept
 * between calls, a screen that is closed or opened anew needs no new registration.
 */
#include "game/heroes/installHeroScreens.h"

#include <cstring>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ItemManager.h"
#include "game/data/ResourceMgr.h"
#include "game/data/guideGeometry.h"
#include "game/foundation/hashName.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/ConvertTwoLayer.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoLayer.h"
#include "game/heroes/HeroTip.h"
#include "game/heroes/HeroUpStarLayer.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/HeroUpgradeEffectNode.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/OpenBagNoticeLayer.h"
#include "game/heroes/UpHeroBtn.h"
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
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupUnder.h"
#include "game/ui/readWithLoaders.h"

namespace {

// The compose popups stand in front of the village's other popups but behind notices.
constexpr int kComposeZOrder = 2;
// The console stands with the village's other popups.
constexpr int kConsoleZOrder = 2;

// Both compose popups are handled through their common base ConvertLayer, so the caller needs only
// the class name. True means that the popup stands and has been given its item.
bool openComposePopup(const char* layout, const char* className, int32_t itemId) {
    // Any name other than ConvertOneLayer gets the ConvertTwoLayer loader. The casts give both
    // branches of the conditional one type.
    const bool one = std::strcmp(className, "ConvertOneLayer") == 0;
    CCNodeLoader* loader = one ? static_cast<CCNodeLoader*>(ComposeNoticeLayerLoader::loader())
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
    // The read hands back the layout's animation manager here, and the console receives it once it
    // has been added to the parent.
    CCBAnimationManager* animations = nullptr;
    auto* console = dynamic_cast<HeroConsoleLayer*>(
        readWithLoaders({{"HeroConsoleLayer", HeroConsoleLayerLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()},
                         {"SoulTip", SoulTipLoader::loader()},
                         {"SlideControl", SlideControlLoader::loader()}},
                        HeroConsoleLayer::kLayout, parent, 0, &animations));
    // A root that is not a HeroConsoleLayer fails the cast just as an unreadable layout does, and
    // nothing is added.
    if (!console) return false;
    parent->addChild(console, kConsoleZOrder, static_cast<int>(hashName("HeroConsoleLayer")));
    console->setClockAnimation(animations);
    return true;
}

// Reads an effect node without an owner and leaves adding it to the caller, whose pointer receives
// the animation manager.
CCNode* makeHeroUpgradeEffect(const char* layout, int32_t heroId,
                              CCBAnimationManager** animations) {
    auto* effect = dynamic_cast<HeroUpgradeEffectNode*>(
        readWithLoaders({{"HeroUpgradeEffectNode", HeroUpgradeEffectNodeLoader::loader()}}, layout,
                        nullptr, 0, animations));
    if (effect) effect->setHero(heroId);
    return effect;
}

// The star steps the hero table prices.
constexpr int32_t kFirstStarStep = 1;
// Levels 1 to 9 have a next step to price; a hero at 0 or 10 gets no pointer.
constexpr int32_t kLastStarStep = 9;
// Where a star pointer points: the middle of the card's right edge.
const CCPoint kCardRightEdge(1.0f, 0.5f);

HeroTip* heroCard(int32_t type) {
    auto* console = findChild<HeroConsoleLayer>(getUIRoot());
    return console ? console->cardFor(type) : nullptr;
}

// Goes through the held heroes and keeps a point for each one that passes three tests: a priced
// star level, a cost within the player's meat, and a card edge inside the visible width.
std::vector<CCPoint> starUpgradePoints() {
    std::vector<CCPoint> points;
    // This search takes findShownChild where the name lookups take findChild; without a match the
    // list is empty.
    auto* console = findShownChild<HeroConsoleLayer>(getUIRoot());
    if (!console) return points;
    const int32_t meat = ResourceMgr::instance()->meat();
    const CCDirector* director = CCDirector::sharedDirector();
    const float left = director->getVisibleOrigin().x;
    const float right = left + director->getVisibleSize().width;
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) {
        if (hero.starLevel < kFirstStarStep || hero.starLevel > kLastStarStep) continue;
        // A cost equal to the meat still passes: 500 meat pays a cost of 500 but not 501.
        if (HeroData::instance()->upStarCost(type, hero.starLevel) > meat) continue;
        const CCPoint point = guide::nodeWorldPoint(console->cardFor(type), kCardRightEdge);
        // Only x is compared, and strictly, so a point exactly on a screen edge is dropped.
        if (point.x > left && point.x < right) points.push_back(point);
    }
    return points;
}

void installGuide() {
    InstructionSystem* guide = InstructionSystem::instance();
    // The lambdas capture nothing and search again whenever they are asked, so no pointer to a
    // closed popup is held. A null answer means that the node is not there now.
    guide->guideNames().add({
        {"yxsx_cost",
         []() -> CCNode* {
             auto* star = findChild<HeroUpgradeStarLayer>(getUIRoot());
             return star ? star->costButton() : nullptr;
         }},
        {"yxsx_imme", []() -> CCNode* { return nullptr; }},
        {"yxsx_close",
         []() -> CCNode* {
             auto* star = findChild<HeroUpgradeStarLayer>(getUIRoot());
             return star ? star->closeButton() : nullptr;
         }},
        {"yxsx_effect", []() -> CCNode* { return findChild<HeroUpgradeEffectNode>(getUIRoot()); }},
        {"yxxx_close",
         []() -> CCNode* {
             auto* info = findChild<HeroInfoLayer>(getUIRoot());
             return info ? info->closeButton() : nullptr;
         }},
        {"hero_console", []() -> CCNode* { return findChild<HeroConsoleLayer>(getUIRoot()); }},
        {"hero_upgrade_cost",
         []() -> CCNode* {
             auto* console = findChild<HeroConsoleLayer>(getUIRoot());
             return console ? console->costButton() : nullptr;
         }},
        {"hero_upgrade_close",
         []() -> CCNode* {
             auto* console = findChild<HeroConsoleLayer>(getUIRoot());
             return console ? console->closeButton() : nullptr;
         }},
        {"hero_upstar_cost",
         []() -> CCNode* {
             auto* star = findChild<HeroUpStarLayer>(getUIRoot());
             return star ? star->costButton() : nullptr;
         }},
    });
    // For these names the number goes to the lookup: a row index for the star list, a hero type
    // for the card slots.
    guide->guideNames().addNumbered({
        {"sel-yxsx-",
         [](int32_t index) -> CCNode* {
             auto* list = findChild<HeroUpStarMainLayer>(getUIRoot());
             return list && list->list() ? list->buttonAt(index) : nullptr;
         }},
        {"hero-slot-", [](int32_t type) -> CCNode* { return heroCard(type); }},
        {"sel-hero-slot-",
         [](int32_t type) -> CCNode* {
             HeroTip* card = heroCard(type);
             // The card counts only while selected, so this name gives null for a card that
             // hero-slot- finds unselected.
             return card && card->isSelected() ? card : nullptr;
         }},
    });

    // The guide's whole set is copied, one entry changed and the set put back, so entries
    // installed by others survive.
    InstructionSystem::Screens screens = guide->screens();
    screens.starUpgradePoints = &starUpgradePoints;
    guide->setScreens(std::move(screens));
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
    // A reference, so the assignments below change the shared table itself; a copy would lose
    // them.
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
        // The hint can fail to open, and the item is set only when it did open.
        if (ItemHeroSpiritLayer* hint = openItemHeroSpiritLayer(getUIRoot())) hint->setItem(itemId);
    };
    installGuide();
}
