/*
 * Connects the guide to the live screens by filling its table of callbacks, handing it the
 * overlays, setting the backfill guide's opener and registering named widget finders. No widget is
 * looked up at installation: the lambdas ask for the current UI root, scene view, popup or running
 * scene when they are called. A widget finder therefore gives null while its screen is closed, and
 * the same name can give another node later.
 */
#include "game/guide/installGuideScreens.h"

#include <memory>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/InstructionSystem.h"
#include "game/guide/GuideLayerOne.h"
#include "game/guide/GuideLayerTwo.h"
#include "game/guide/InstructionOverlays.h"
#include "game/guide/findStoreGoodsCard.h"
#include "game/ui/BubbleLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"
#include "game/world/hasBuildingInLevelRange.h"
#include "game/world/scrollSceneViewBy.h"

namespace {

constexpr int32_t kLobbyKind = 1;
constexpr int32_t kOwnTeam = 2;

// The store's category holders the guide points at.
constexpr int kClassRoot2 = 1;
// The number in each name is one above the index it holds: kClassRoot3 is holder 2.
constexpr int kClassRoot3 = 2;
constexpr int kClassRoot4 = 3;

CCNode* storeRoot(int index) {
    auto* store = findChild<StoreLayer>(getUIRoot());
    return store ? store->categoryHolder(index) : nullptr;
}

// Goes through the popup named StoreLayer, not the UI root search that storeRoot uses; the cast
// also carries a missing popup through as null.
CCNode* storeCardOf(int32_t goodsId) {
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", nullptr));
    return store ? store->cardOf(goodsId) : nullptr;
}

// The big speech bubble's action button: the bubble is the one with that button, wherever the
// guide's overlays stand in the running scene.
CCNode* bubbleActionButton(CCNode* node) {
    if (!node) return nullptr;
    // A bubble without an action button does not end the search: it falls through to its children
    // and then to its siblings, so another bubble can still answer.
    if (auto* bubble = dynamic_cast<BubbleLayer*>(node); bubble && bubble->actionButton())
        return bubble->actionButton();
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (CCNode* found = bubbleActionButton(static_cast<CCNode*>(child))) return found;
    return nullptr;
}

}  // namespace

void installGuideScreens() {
    InstructionSystem* guide = InstructionSystem::instance();
    // A copy is edited, starting from what the guide already holds, so callbacks not assigned
    // here, such as setHeroLeadPending, keep their value when the table is set back.
    InstructionSystem::Screens screens = guide->screens();
    screens.hasUIRoot = [] { return getUIRoot() != nullptr; };
    screens.noVisiblePopLayer = &noVisiblePopLayer;
    // Finished levels only: a lobby under upgrade counts at the level it has.
    screens.hasLobbyInLevelRange = [](int32_t minLevel, int32_t maxLevel) {
        return hasBuildingInLevelRange(currentSceneView(), kLobbyKind, kOwnTeam, minLevel, maxLevel,
                                       true);
    };
    screens.unitAtPoint = &unitAtPoint;
    screens.hasUnit = [](int32_t typeId, int32_t side) {
        return sceneHasUnit(currentSceneView(), typeId, side);
    };
    screens.mapToWorld = [](const CCPoint& mapPoint, CCPoint& worldPoint) {
        SceneView* view = currentSceneView();
        if (!view) return false;
        // The casts drop the fraction toward zero, so (12.7, 8.2) is converted as (12, 8). Without
        // a view the result is false and worldPoint keeps what the caller had in it.
        worldPoint = view->mapToWorld(
            cc_engine::cc_point<int>{static_cast<int>(mapPoint.x), static_cast<int>(mapPoint.y)});
        return true;
    };
    screens.scrollScene = [](float dx, float dy, float seconds) {
        // A result of true means that there was a view to scroll, not that it moved.
        SceneView* view = currentSceneView();
        if (view) scrollSceneViewBy(view, dx, dy, seconds);
        return view != nullptr;
    };
    // Must follow the assignments above, since the guide does not see changes to the local copy.
    guide->setScreens(std::move(screens));
    // Ownership passes to the guide. The overlay pointers start as null, so constructing the
    // object here draws nothing yet.
    guide->setOverlays(std::make_unique<InstructionOverlays>());
    screenOpeners().openBackfillGuide = [](CCNode* parent, int z, bool paid) {
        // The numbers cross over: the paid guide uses layout 02 with GuideLayerOne, the other one
        // layout 01 with GuideLayerTwo. Keep each layout with its own loader when changing either.
        return paid ? openPopup("layout/interface/backfill_clew02.ccbi", "GuideLayerOne",
                                GuideLayerOneLoader::loader(), nullptr, parent, 1, 1, 1, z, 0)
                    : openPopup("layout/interface/backfill_clew01.ccbi", "GuideLayerTwo",
                                GuideLayerTwoLoader::loader(), nullptr, parent, 1, 1, 1, z, 0);
    };
    // The names of the widgets every screen shares.
    guide->guideNames().add({
        {"ljwc",
         []() -> CCNode* {
             auto* box = findChild<FinishNowLayer>(getUIRoot());
             return box ? box->okButton() : nullptr;
         }},
        {"sd", []() -> CCNode* { return findChild<StoreLayer>(getUIRoot()); }},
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
             // This button comes from the scene view, so its lookup does not go through the UI
             // root.
             SceneView* view = currentSceneView();
             return view ? view->confirmButton() : nullptr;
         }},
        {"zybz_ok",
         []() -> CCNode* {
             auto* box = findChild<ExchangeMsgbox>(getUIRoot());
             return box ? box->okButton() : nullptr;
         }},
        {"shop_vs_id", [] { return storeCardOf(10006); }},
        {"shop_kgf_id", [] { return storeCardOf(10007); }},
        {"shop_rou_id", [] { return storeCardOf(10008); }},
        {"shop_nj_id", [] { return storeCardOf(10009); }},
        {"bubble_ok",
         [] { return bubbleActionButton(CCDirector::sharedDirector()->getRunningScene()); }},
    });
}
