/*
 * Turns a widget name into the live node on screen, or null. The constructor fills two tables of
 * finders, one for exact names and one for prefixes followed by a number; locate tries the first,
 * then the second, and runs the finder it picks. Finders search the village's UI root, the combat
 * root, the scene view, the popups or the running scene at that moment, so they keep no node and
 * the answer follows whatever is open. The helpers before the constructor share these searches and
 * pass a missing screen on as null.
 */
#include "game/guidescreens/UILocator.h"

#include <cstdlib>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "game/account/ChangeNameLayer.h"
#include "game/battle/BattleHeroBtn.h"
#include "game/battle/BattleHeroLayer.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/ChooseHeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/HeroBtn.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/buildings/BarrackInfoLayer.h"
#include "game/buildings/BarrackInfoSoldierBtn.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/buildings/LobbyUpgradeLayer.h"
#include "game/buildings/TowerInfoLayer.h"
#include "game/guidescreens/findChild.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoLayer.h"
#include "game/heroes/HeroTip.h"
#include "game/heroes/HeroUpStarLayer.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/HeroUpgradeEffectNode.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/social/AchievementLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/GoodLuckPrizeLayer.h"
#include "game/ui/BubbleLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/HeroDefenceBtn.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/SoldierBtn.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameView.h"
#include "game/village/SelectHeroLayer.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"
#include "game/world/hasPrefix.h"

namespace {

// The store's category holders the guide points at.
constexpr int kClassRoot2 = 1;
constexpr int kClassRoot3 = 2;
constexpr int kClassRoot4 = 3;

// Gives null when no T is found, so callers test the result before they read a member.
template <class T>
T* openOnUIRoot() {
    return findChild<T>(getUIRoot());
}

// The result screen and the deploy buttons are sought under this root, while the hero lists behind
// xzyx- and sel-czyx- are sought with openOnUIRoot, although they are battle classes too.
template <class T>
T* openOnCombatRoot() {
    return findChild<T>(getCombatUIRoot());
}

// Needs the UI root to be a GameView; under another root the cast gives null and no menu is asked.
CCNode* menuButton(BuildingMenuLayer::Button which) {
    auto* village = dynamic_cast<GameView*>(getUIRoot());
    BuildingMenuLayer* menu = village ? village->buildingMenu() : nullptr;
    return menu ? menu->button(which) : nullptr;
}

// The index goes into mRoot as it is, so pass only the constants above.
CCNode* storeRoot(int index) {
    StoreLayer* store = openOnUIRoot<StoreLayer>();
    return store ? store->mRoot[index] : nullptr;
}

// The cards of the open store's page, in child order.
CCArray* storeCards() {
    // The scroll view and its container are tested in order before the children are read; a store
    // that lacks either looks the same to callers as no store.
    StoreLayer* store = openOnUIRoot<StoreLayer>();
    if (!store || !store->mScrollView || !store->mScrollView->getContainer()) return nullptr;
    return store->mScrollView->getContainer()->getChildren();
}

// The big speech bubble's action button: the bubble is the one with that button, wherever the
// guide's overlays stand in the running scene.
CCNode* bubbleActionButton(CCNode* node) {
    if (!node) return nullptr;
    // The first bubble with a button wins, depth first in child order. One without a button does
    // not end the search: its own children and then its siblings are still visited.
    if (auto* bubble = dynamic_cast<BubbleLayer*>(node); bubble && bubble->mActBtn)
        return bubble->mActBtn;
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (CCNode* found = bubbleActionButton(static_cast<CCNode*>(child))) return found;
    return nullptr;
}

// Gives the button at a position among the army buttons, counted from 0. With 5 buttons, 0 to 4
// give one, while 5, -1 or a missing combat HUD give null.
CoverButton* deployButton(int32_t index) {
    BattleZeroLayer* hud = openOnCombatRoot<BattleZeroLayer>();
    if (!hud || index < 0 || static_cast<size_t>(index) >= hud->armyButtons().size())
        return nullptr;
    return hud->armyButtons()[static_cast<size_t>(index)];
}

// Looks by the button's type instead of its position, so it does not depend on the order of the
// buttons.
CoverButton* deployButtonOfType(int32_t type) {
    BattleZeroLayer* hud = openOnCombatRoot<BattleZeroLayer>();
    return hud ? hud->findButton(type) : nullptr;
}

// A deploy button's selection marker; a hero's only while it is the selected one.
CCNode* selectionMarker(CoverButton* button) {
    // A null button fails both casts and ends as null, so finders pass the result of deployButton
    // straight in. A soldier's marker is returned whether or not that soldier is selected; only
    // heroes are filtered by selection here.
    if (auto* hero = dynamic_cast<HeroBtn*>(button))
        return hero->selected ? hero->selectionMark() : nullptr;
    if (auto* soldier = dynamic_cast<SoldierBtn*>(button)) return soldier->selectionMark();
    return nullptr;
}

// Instance entry N of the chapter the hub shows; none (logged) outside its entries.
InstEnterItem* instanceEntry(int32_t index) {
    BattleSearchLayer* hub = openOnUIRoot<BattleSearchLayer>();
    InstEntranceNode* chapter = hub ? hub->entranceNode() : nullptr;
    // No hub or no chapter is a quiet null; the log below is only for a chapter that is there but
    // lacks the entry.
    if (!chapter) return nullptr;
    InstEnterItem* entry =
        index >= 0 && index < InstEntranceNode::kItems ? chapter->item(index) : nullptr;
    // An entry with no instance (id below 0) or a hidden one counts as missing, so a caller is not
    // pointed at an empty place.
    if (!entry || entry->instanceId() < 0 || !entry->isVisible()) {
        CCLog("UILocator: the chapter shows no instance entry %d", index);
        return nullptr;
    }
    return entry;
}

AchvItem* achievementRow(int32_t id) {
    AchievementLayer* list = openOnUIRoot<AchievementLayer>();
    return list ? list->row(id) : nullptr;
}

HeroTip* heroCard(int32_t type) {
    HeroConsoleLayer* console = openOnUIRoot<HeroConsoleLayer>();
    return console ? console->cardFor(type) : nullptr;
}

CCNode* storeCardOf(int32_t goodsId) {
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", nullptr));
    return store ? store->cardOf(goodsId) : nullptr;
}

}  // namespace

// The cast skips children of other kinds, and the first match in child order wins if a goods id
// appears twice. The pointer is not retained here.
ConsGoodsButton* findStoreGoodsCard(int32_t goodsId) {
    if (CCArray* cards = storeCards())
        for (CCObject* child : *cards)
            if (auto* card = dynamic_cast<ConsGoodsButton*>(child);
                card && card->goodsId() == goodsId)
                return card;
    return nullptr;
}

HeroStoreButton* findHeroStoreButton(int32_t heroType) {
    if (CCArray* cards = storeCards())
        for (CCObject* child : *cards)
            if (auto* card = dynamic_cast<HeroStoreButton*>(child);
                card && card->heroType() == heroType)
                return card;
    return nullptr;
}

// Only stores the finders, so no screen has to be open yet. The lambdas capture nothing, which
// means they hold no pointer that closing a screen could leave stale.
UILocator::UILocator() {
    m_fixed = {
        {"upgrade", [] { return menuButton(BuildingMenuLayer::kUpgrade); }},
        {"imme", [] { return menuButton(BuildingMenuLayer::kFinishNow); }},
        {"func", [] { return menuButton(BuildingMenuLayer::kFunction); }},
        {"dtsj_ok",
         []() -> CCNode* {
             auto* panel = openOnUIRoot<LobbyUpgradeLayer>();
             return panel ? panel->upgradeButton() : nullptr;
         }},
        {"jksj_ok",
         []() -> CCNode* {
             auto* panel = openOnUIRoot<GoldStorageUpgradeLayer>();
             return panel ? panel->mBtn : nullptr;
         }},
        {"jtsj_ok",
         []() -> CCNode* {
             auto* panel = openOnUIRoot<TowerUpgradeLayer>();
             return panel ? panel->mBtn : nullptr;
         }},
        {"ljwc",
         []() -> CCNode* {
             auto* box = openOnUIRoot<FinishNowLayer>();
             return box ? box->mBtn : nullptr;
         }},
        {"sd_ok",
         []() -> CCNode* {
             auto* hud = openOnUIRoot<ZeroLayer>();
             return hud ? hud->mStoreBtn : nullptr;
         }},
        {"sd", []() -> CCNode* { return openOnUIRoot<StoreLayer>(); }},
        {"sd_fy", [] { return storeRoot(kClassRoot4); }},
        {"sd_bd", [] { return storeRoot(kClassRoot4); }},
        {"sd_cj", [] { return storeRoot(kClassRoot2); }},
        {"sd_yx", [] { return storeRoot(kClassRoot3); }},
        {"sd_jt", []() -> CCNode* { return findStoreGoodsCard(60001); }},
        {"sd_kj", []() -> CCNode* { return findStoreGoodsCard(20001); }},
        {"sd_fmc", []() -> CCNode* { return findStoreGoodsCard(20003); }},
        {"sd_yxjt", []() -> CCNode* { return findStoreGoodsCard(50004); }},
        {"sd_lwt", []() -> CCNode* { return findStoreGoodsCard(50005); }},
        {"sd_sbyd", []() -> CCNode* { return findStoreGoodsCard(50002); }},
        {"sd_by", []() -> CCNode* { return findStoreGoodsCard(50001); }},
        {"sd_xmr", []() -> CCNode* { return findHeroStoreButton(4); }},
        {"sd_dk", []() -> CCNode* { return findHeroStoreButton(2); }},
        {"sd_js", []() -> CCNode* { return findHeroStoreButton(1); }},
        {"bf_ok",
         []() -> CCNode* {
             SceneView* view = currentSceneView();
             return view ? view->confirmButton() : nullptr;
         }},
        {"fight",
         []() -> CCNode* {
             auto* hud = openOnUIRoot<ZeroLayer>();
             // The node handed out is the button's control, and mBattleBtn may be null while the
             // HUD is open, so both are tested before getControl.
             return hud && hud->mBattleBtn ? hud->mBattleBtn->getControl() : nullptr;
         }},
        {"zdtc",
         []() -> CCNode* {
             auto* hud = openOnCombatRoot<BattleZeroLayer>();
             // The member is asked for by a string, so a misspelt or renamed one is not caught at
             // compile time.
             return hud ? hud->member("mEndBtn") : nullptr;
         }},
        {"battle_result", []() -> CCNode* { return openOnCombatRoot<BattleResultLayer>(); }},
        {"battle_result_ok",
         []() -> CCNode* {
             auto* result = openOnCombatRoot<BattleResultLayer>();
             return result ? result->mOKBtn : nullptr;
         }},
        {"yxsx_cost",
         []() -> CCNode* {
             auto* star = openOnUIRoot<HeroUpgradeStarLayer>();
             return star ? star->mCostBtn : nullptr;
         }},
        {"yxsx_imme", []() -> CCNode* { return nullptr; }},
        {"yxsx_close",
         []() -> CCNode* {
             auto* star = openOnUIRoot<HeroUpgradeStarLayer>();
             return star ? star->mCloseBtn : nullptr;
         }},
        {"yxsx_effect", []() -> CCNode* { return openOnUIRoot<HeroUpgradeEffectNode>(); }},
        {"yxxx_close",
         []() -> CCNode* {
             auto* info = openOnUIRoot<HeroInfoLayer>();
             return info ? info->mClose : nullptr;
         }},
        {"zybz_ok",
         []() -> CCNode* {
             auto* box = openOnUIRoot<ExchangeMsgbox>();
             return box ? box->mOKBtn : nullptr;
         }},
        {"achievement_btn",
         []() -> CCNode* {
             auto* hud = openOnUIRoot<ZeroLayer>();
             return hud ? hud->mAchievementBtn : nullptr;
         }},
        {"achievement_close",
         []() -> CCNode* {
             auto* list = openOnUIRoot<AchievementLayer>();
             return list ? list->closeButton() : nullptr;
         }},
        {"change_name", []() -> CCNode* { return openOnUIRoot<ChangeNameLayer>(); }},
        {"pvp_btn",
         []() -> CCNode* {
             // pvp_btn, roushan and pk share this hub and differ only in the member name they ask
             // for: mPVPBtn, mDoorBtn and mMatchEnterBtn.
             auto* hub = openOnUIRoot<BattleSearchLayer>();
             return hub ? hub->member("mPVPBtn") : nullptr;
         }},
        {"roushan",
         []() -> CCNode* {
             auto* hub = openOnUIRoot<BattleSearchLayer>();
             return hub ? hub->member("mDoorBtn") : nullptr;
         }},
        {"pk",
         []() -> CCNode* {
             auto* hub = openOnUIRoot<BattleSearchLayer>();
             return hub ? hub->member("mMatchEnterBtn") : nullptr;
         }},
        {"select-hero-js",
         []() -> CCNode* {
             auto* choice = openOnUIRoot<SelectHeroLayer>();
             return choice ? choice->jsButton() : nullptr;
         }},
        {"select-hero-dk",
         []() -> CCNode* {
             auto* choice = openOnUIRoot<SelectHeroLayer>();
             return choice ? choice->dkButton() : nullptr;
         }},
        {"hero",
         []() -> CCNode* {
             auto* hud = openOnUIRoot<ZeroLayer>();
             return hud ? hud->mHeroBtn : nullptr;
         }},
        {"hero_console", []() -> CCNode* { return openOnUIRoot<HeroConsoleLayer>(); }},
        {"hero_upgrade_cost",
         []() -> CCNode* {
             auto* console = openOnUIRoot<HeroConsoleLayer>();
             return console ? console->mCostBtn : nullptr;
         }},
        {"hero_upgrade_close",
         []() -> CCNode* {
             auto* console = openOnUIRoot<HeroConsoleLayer>();
             return console ? console->mCloseBtn : nullptr;
         }},
        {"hero_upstar_cost",
         []() -> CCNode* {
             auto* star = openOnUIRoot<HeroUpStarLayer>();
             return star ? star->mCostBtn : nullptr;
         }},
        {"goodluck", []() -> CCNode* { return openOnUIRoot<GoodLuckPrizeLayer>(); }},
        {"shop_vs_id", [] { return storeCardOf(10006); }},
        {"shop_kgf_id", [] { return storeCardOf(10007); }},
        {"shop_rou_id", [] { return storeCardOf(10008); }},
        {"shop_nj_id", [] { return storeCardOf(10009); }},
        {"bubble_ok",
         [] { return bubbleActionButton(CCDirector::sharedDirector()->getRunningScene()); }},
    };
    // Each finder gets the number after the prefix. No prefix here begins another: xzyx- does not
    // begin xzyxinfo-0, because the dash comes later there. The order of the rows therefore does
    // not matter, and a new prefix should keep it so.
    m_numbered = {
        {"select-chapter-",
         [](int32_t group) -> CCNode* {
             auto* hub = openOnUIRoot<BattleSearchLayer>();
             return hub && hub->chapterNode() ? hub->chapterNode()->itemOf(group) : nullptr;
         }},
        {"select-instance-",
         [](int32_t index) -> CCNode* {
             InstEnterItem* entry = instanceEntry(index);
             return entry ? entry->selectButton() : nullptr;
         }},
        {"fight-instance-",
         [](int32_t index) -> CCNode* {
             InstEnterItem* entry = instanceEntry(index);
             return entry ? entry->enterButton() : nullptr;
         }},
        {"army-slot-", [](int32_t index) -> CCNode* { return deployButton(index); }},
        {"sel-army-slot-", [](int32_t index) { return selectionMarker(deployButton(index)); }},
        {"army-id-slot-", [](int32_t type) -> CCNode* { return deployButtonOfType(type); }},
        {"sel-army-id-slot-",
         [](int32_t type) { return selectionMarker(deployButtonOfType(type)); }},
        {"sel-yxsx-",
         [](int32_t index) -> CCNode* {
             auto* list = openOnUIRoot<HeroUpStarMainLayer>();
             return list && list->mSV ? list->buttonAt(index) : nullptr;
         }},
        {"xzyx-",
         [](int32_t index) -> CCNode* {
             auto* choice = openOnUIRoot<ChooseHeroLayer>();
             return choice ? choice->buttonAt(index) : nullptr;
         }},
        {"xzyxinfo-",
         [](int32_t index) -> CCNode* {
             auto* choice = openOnUIRoot<ChooseHeroLayer>();
             // The row is the node that xzyx- gives for the same index; here only its info button
             // is wanted, and a missing row gives null.
             HeroDefenceBtn* row = choice ? choice->buttonAt(index) : nullptr;
             return row ? row->mInfoBtn : nullptr;
         }},
        {"sel-czyx-",
         [](int32_t index) -> CCNode* {
             auto* slots = openOnUIRoot<BattleHeroLayer>();
             // The bounds are tested before slot is asked: 0 to kSlots - 1 are accepted, anything
             // else is null.
             if (!slots || index < 0 || index >= BattleHeroLayer::kSlots) return nullptr;
             return slots->slot(index);
         }},
        {"achievement-", [](int32_t id) -> CCNode* { return achievementRow(id); }},
        {"get-achievement-",
         [](int32_t id) -> CCNode* {
             AchvItem* row = achievementRow(id);
             return row ? row->mBtn : nullptr;
         }},
        {"hero-slot-", [](int32_t type) -> CCNode* { return heroCard(type); }},
        {"sel-hero-slot-",
         [](int32_t type) -> CCNode* {
             HeroTip* card = heroCard(type);
             // Gives the card only while it is selected, so a null can also mean that the card is
             // there but another state holds.
             return card && card->isSelected() ? card : nullptr;
         }},
        // The heads of the barracks' information panel, each opening a soldier's panel.
        {"jzdl-",
         [](int32_t index) -> CCNode* {
             auto* barrack = openOnUIRoot<BarrackInfoLayer>();
             // mHeadRoot is indexed directly, so the range is tested before; the button is then
             // sought below that head's root.
             if (!barrack || index < 0 || index >= BarrackInfoLayer::kHeadCount) return nullptr;
             return findChild<BarrackInfoSoldierBtn>(barrack->mHeadRoot[index]);
         }},
    };
}

// Runs the finder on each call and keeps nothing, so call again after a screen opens or closes.
// Null can mean an unknown name or a closed screen; the two are not told apart.
CCNode* UILocator::locate(const std::string& name) const {
    // Exact names are tried first, so a fixed name wins over a prefix that would also fit it.
    if (auto found = m_fixed.find(name); found != m_fixed.end()) return found->second();
    // The first fitting prefix answers, even with null; later rows are then not tried.
    for (const auto& [prefix, node] : m_numbered)
        if (hasPrefix(name.c_str(), prefix.c_str(), 1))
            return node(std::atoi(name.c_str() + prefix.size()));
    return nullptr;
}
