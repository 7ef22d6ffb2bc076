// The hero console's function area: the selected hero's next upgrade with its item and meat, the
// function button that opens its panel, and the get button that leads to the store.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/data/heroPurchaseRequirements.h"
#include "game/data/tagHero.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/HeroItemPanel.h"
#include "game/heroes/HeroUpGodLayer.h"
#include "game/heroes/HeroUpQuanlityLayer.h"
#include "game/heroes/HeroUpStarLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"
#include "game/ui/readCCBIFitted.h"

namespace {

// The kinds that upgradeKind returns and the switches below compare. They must stay consecutive,
// because showHero subtracts the first one from the kind to index its captions.
constexpr int32_t kHeroConsoleLayerActionsStar = 1;
constexpr int32_t kHeroConsoleLayerActionsBeyondGod = 2;
constexpr int32_t kHeroConsoleLayerActionsPromote = 3;
// The heroes that have no beyond-god step from quality 2, and the star level where it would be.
constexpr int32_t kNoBeyondHeroes[] = {14, 51};
constexpr int16_t kNoBeyondStars = 6;
// The store's page of hero goods.
constexpr int kHeroGoodsPage = 2;
// The upgrade panels stand in front of the console; their dim.
constexpr int kPanelZ = 2;
constexpr uint8_t kPanelDim = 240;
constexpr int32_t kNoticeWarning = 0;

const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kRed = {255, 0, 0};

// The string is posted as it is given, with no lookup here, so a key such as
// not_open_hero_up_beyond can be passed.
void notice(const std::string& heroConsoleLayerActionsText) {
    GameEventBus::instance()->post(NoticeTextEvent(heroConsoleLayerActionsText, kNoticeWarning));
}

const char* heroConsoleLayerActionsText(const char* key) {
    return StringTable::shared().get(key);
}

// What openUpgradePanel needs to build one popup. The class name serves twice: as the name under
// which the loader is registered and, hashed, as the tag of the panel on the UI root.
struct UpgradePanel {
    const char* className;
    const char* layout;
    CCNodeLoader* (*loader)();
};

// An unknown kind falls to the promote panel, so callers must rule such kinds out first. The
// lambdas capture nothing, which lets three different loader classes share one function pointer
// type, and loader() does not run until that pointer is called.
UpgradePanel panelOf(int32_t kind) {
    switch (kind) {
        case kHeroConsoleLayerActionsStar:
            return {"HeroUpStarLayer", "layout/interface/heroconsole_herogod.ccbi",
                    [] { return static_cast<CCNodeLoader*>(HeroUpStarLayerLoader::loader()); }};
        case kHeroConsoleLayerActionsBeyondGod:
            return {"HeroUpQuanlityLayer", "layout/interface/heroconsole_character.ccbi",
                    [] { return static_cast<CCNodeLoader*>(HeroUpQuanlityLayerLoader::loader()); }};
        default:
            return {"HeroUpGodLayer", "layout/interface/heroconsole_remove.ccbi",
                    [] { return static_cast<CCNodeLoader*>(HeroUpGodLayerLoader::loader()); }};
    }
}

}  // namespace

void HeroConsoleLayer::showHero(int32_t type, bool force) {
    // Showing the same hero again costs nothing unless force is set. Force is needed when the
    // hero's stars, quality or items have changed, and after setupPages has made new panels, since
    // they get their hero here.
    if (!force && type == m_shownHero) return;
    const HeroInfo* info = HeroData::instance()->find(type);
    if (info == nullptr) CC_TRAP("the hero console shows a hero without a row");
    HeroManager* heroes = HeroManager::instance();
    m_shownHero = type;
    mTitle->setString(info->name.c_str());
    if (const tagHero* hero = heroes->findHero(type)) {
        mItemPad->setVisible(true);
        mCostBtn->setVisible(true);
        mGetBtn->setVisible(false);
        const int32_t kind = upgradeKind(*hero);
        const char* captions[] = {"func_star", "func_beyong", "func_promote"};
        // The range test guards the array index as well as the choice. Kind 3 reads captions[2],
        // func_promote; a kind outside 1 to 3 means that no upgrade is offered, so both the item
        // line and the cost button go.
        if (kind >= kHeroConsoleLayerActionsStar && kind <= kHeroConsoleLayerActionsPromote) {
            mChange->setString(
                heroConsoleLayerActionsText(captions[kind - kHeroConsoleLayerActionsStar]));
            showItemLine(*hero, kind);
            showCost(*hero, kind);
        } else {
            mItemPad->setVisible(false);
            mCostBtn->setVisible(false);
        }
    } else {
        mItemPad->setVisible(false);
        mCostBtn->setVisible(false);
        mGetBtn->setVisible(true);
    }
    mGetBtn->setGray(!heroes->canBuy);
    // Either page may be missing: readPage gives null for an unreadable layout, and the item page
    // is not made while the page count is 1.
    if (m_infoPanel) m_infoPanel->setHero(type);
    if (m_itemPanel) m_itemPanel->setHero(type);
}

// The step is found by where the hero stands now: the star step is looked up by the present star
// level, the other two by the present quality.
void HeroConsoleLayer::showItemLine(const tagHero& hero, int32_t kind) {
    mItemPad->setVisible(true);
    std::optional<HeroItemCount> need;
    if (kind == kHeroConsoleLayerActionsStar)
        need = HeroData::instance()->upStarItem(hero.type, hero.starLevel);
    else if (kind == kHeroConsoleLayerActionsBeyondGod)
        need = HeroManager::instance()->heroLevelCost(hero.type, hero.quality);
    else
        need = HeroData::instance()->eliteUpItem(hero.type, hero.quality);
    if (!need) return;
    // A step without an item (id -1, or no count) hides the line, whichever the step: there is
    // no item row to show.
    if (need->item_id == -1 || need->num < 1) {
        mItemPad->setVisible(false);
        return;
    }
    mSoulTip->setItem(need->item_id);
    const int32_t held = ItemManager::instance()->itemCount(need->item_id);
    // With 3 held and 5 needed the label reads 3/5 in red. From 5 held on it is black, because the
    // test is strictly less than.
    mItemNum->setString((std::to_string(held) + "/" + std::to_string(need->num)).c_str());
    mItemNum->setColor(held < need->num ? kRed : kBlack);
}

// Uses the same kind and the same star level or quality as showItemLine, so that the item and the
// price describe one step.
void HeroConsoleLayer::showCost(const tagHero& hero, int32_t kind) {
    int32_t cost = 0;
    if (kind == kHeroConsoleLayerActionsStar)
        cost = HeroData::instance()->upStarCost(hero.type, hero.starLevel);
    else if (kind == kHeroConsoleLayerActionsBeyondGod)
        cost = HeroManager::instance()->heroLevelValue(hero.type, hero.quality);
    else
        cost = HeroData::instance()->eliteUpCost(hero.type, hero.quality);
    mCost->setString(std::to_string(cost).c_str());
    // Meat equal to the cost is enough: 500 held against 500 stays white, 499 turns red. This is
    // display alone; onFunc does not consult it.
    mCost->setColor(ResourceMgr::instance()->meat() >= cost ? kWhite : kRed);
    mCostBtn->setVisible(true);
}

// Works out the kind anew instead of relying on what showHero drew, since the hero may have
// changed in between. A hero that is not held ends the tap without a notice.
void HeroConsoleLayer::onFunc(CCObject*, CCControlEvent) {
    const tagHero* hero = HeroManager::instance()->findHero(m_shownHero);
    if (hero == nullptr) return;
    const int32_t kind = upgradeKind(*hero);
    // Comes before checkUpgrade, so that hero 14 or 51 at star level 6 gets the not-open notice
    // and no item check. Other heroes and star levels go on to the normal check.
    if (kind == kHeroConsoleLayerActionsBeyondGod && hero->starLevel == kNoBeyondStars) {
        for (int32_t type : kNoBeyondHeroes)
            if (type == m_shownHero) {
                notice("not_open_hero_up_beyond");
                return;
            }
    }
    if (checkUpgrade(kind)) openUpgradePanel(kind);
}

bool HeroConsoleLayer::checkUpgrade(int32_t kind) {
    HeroManager* heroes = HeroManager::instance();
    switch (kind) {
        case kHeroConsoleLayerActionsStar: return heroes->checkStarItems(m_shownHero, true);
        case kHeroConsoleLayerActionsBeyondGod: return heroes->checkBeyondGod(m_shownHero, true);
        case kHeroConsoleLayerActionsPromote: return heroes->checkEliteItems(m_shownHero, true);
        // Refusing here keeps other kinds away from panelOf, whose default would open the promote
        // panel for them.
        default: return false;
    }
}

void HeroConsoleLayer::openUpgradePanel(int32_t kind) {
    CCLayer* root = getUIRoot();
    if (root == nullptr) return;
    const UpgradePanel panel = panelOf(kind);
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // The reader finds the layout's custom classes by these names, so they must be registered
    // before the layout is read.
    library->registerCCNodeLoader(panel.className, panel.loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    library->registerCCNodeLoader("SoulTip", SoulTipLoader::loader());
    auto* reader = new CCBReader(library);
    // The reference that new leaves is handed to the autorelease pool, so the early return below
    // needs no cleanup.
    reader->autorelease();
    // The cast covers two failures at once: an unreadable layout and a root node of another class
    // both give null. The shared base HeroUpLayer lets the rest of the method treat the three
    // panels alike.
    auto* layer = dynamic_cast<HeroUpLayer*>(readCCBIFitted(reader, panel.layout, this, 1, 0, 0));
    if (layer == nullptr) {
        CCLog("HeroConsoleLayer: no upgrade panel from %s", panel.layout);
        return;
    }
    root->addChild(layer, kPanelZ, static_cast<int>(hashName(panel.className)));
    // The hero id goes in before refresh, which takes no argument and so works from what the panel
    // already holds.
    layer->setHeroId(m_shownHero);
    layer->show(kPanelDim);
    layer->refresh();
}

bool HeroConsoleLayer::checkPurchaseRequirements() {
    const HeroInfo* info = HeroData::instance()->find(m_shownHero);
    if (info == nullptr) CC_TRAP("the hero console sells a hero without a row");
    // The checks do not stop at the first failure, so the player learns of all unmet conditions in
    // one tap. Failing the instance and the sale condition posts two notices and returns false.
    bool passed = true;
    for (const auto& [kind, value] : {std::make_pair(HeroRequirement::kInstance, info->param1),
                                      std::make_pair(HeroRequirement::kLobby, info->param2)}) {
        if (const std::optional<std::string> failure = heroRequirementFailure(kind, value)) {
            notice(*failure);
            passed = false;
        }
    }
    if (const std::optional<std::string> failure = heroSaleRestriction(info->param3)) {
        notice(*failure);
        passed = false;
    }
    return passed;
}

// The console closes last, once the store stands on its page. If a requirement fails or the store
// cannot be opened, the console stays.
void HeroConsoleLayer::onGetBtn(CCObject*, CCControlEvent) {
    if (!checkPurchaseRequirements()) return;
    StoreLayer* store = openStore(getUIRoot());
    if (store == nullptr) return;
    store->showPage(kHeroGoodsPage);
    close();
}
