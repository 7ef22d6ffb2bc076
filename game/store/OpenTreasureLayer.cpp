/*
 * Offers one paid chest and turns the player's choice into a call on the treasure manager. Opening
 * finds or builds the popup, then setTreasure stores the chest's id and fills the nodes from one
 * of two fixed looks. The id is all that the buttons use later: OK posts it on the event bus,
 * while cancelling or tapping outside gives it to the manager as abandoned.
 */
#include "game/store/OpenTreasureLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopupAs.h"

namespace {

constexpr int kOfferZ = 2;
constexpr int32_t kSilver = 1;

// What differs between the two chests. The title and text are keys into the string table, not the
// words shown.
struct ChestLook {
    const char* title;
    const char* text;
    const char* picture;
    int32_t price;
};

constexpr ChestLook kSilverChest = {"treature_title_silver", "treature_context_silver",
                                    "layout/layoutpic/c_baoxiang1.png",
                                    TreasureManager::kSilverPrice};
constexpr ChestLook kGoldChest = {"treature_title_gold", "treature_context_gold",
                                  "layout/layoutpic/c_baoxiang.png", TreasureManager::kGoldPrice};

}  // namespace

OpenTreasureLayer* OpenTreasureLayer::create() {
    return UIFactory::createInitialised<OpenTreasureLayer>();
}

OpenTreasureLayer* OpenTreasureLayer::open(int32_t treasureId, int32_t kind) {
    auto* offer = openPopupAs<OpenTreasureLayer, OpenTreasureLayerLoader>(
        kLayout, "OpenTreasureLayer", getUIRoot(), kOfferZ);
    // With no popup nothing is set, and the caller gets the null back.
    if (offer) offer->setTreasure(treasureId, kind);
    return offer;
}

void OpenTreasureLayer::setTreasure(int32_t id, int32_t kind) {
    m_treasureId = id;
    const ChestLook& look = kind == kSilver ? kSilverChest : kGoldChest;
    StringTable& texts = StringTable::shared();
    mTitle->setString(texts.get(look.title));
    mTTF->setString(texts.get(look.text));
    UIHelpers::showFrame(mIcon, look.picture);
    mCost->setString(std::to_string(look.price).c_str());
    // The colour is fixed when the chest is set; diamonds gained while the offer is open do not
    // change it.
    mCost->setColor(
        GoodsCard::priceColour(PlayerState::instance()->record().diamonds() >= look.price));
    show(kDefaultDim);
}

void OpenTreasureLayer::onOK(CCObject*, CCControlEvent) {
    // The map may have lost the chest since the offer opened (a new login, a refresh); the
    // manager opens only chests it holds.
    if (TreasureManager::instance()->find(m_treasureId) == nullptr) {
        CCLog("OpenTreasureLayer: chest %d is no longer on the map; nothing opened", m_treasureId);
        // The offer closes here without posting, so a vanished chest leads to no payment.
        close();
        return;
    }
    GameEventBus::instance()->post(GambleTreasureEvent(m_treasureId));
    close();
}

void OpenTreasureLayer::onCancel(CCObject*, CCControlEvent) {
    // The id is copied first because closing may free this popup, and the manager is told only
    // afterwards.
    const int32_t id = m_treasureId;
    close();
    TreasureManager::instance()->cancelPaidOpen(id);
}

void OpenTreasureLayer::onTouchOutside() {
    // Neither argument is read by onCancel, so a null sender and event 0 will do.
    onCancel(nullptr, 0);
}

const LayoutButton<OpenTreasureLayer> OpenTreasureLayer::kButtons[] = {
    {"onOK", &OpenTreasureLayer::onOK},
    {"hongbtn", &OpenTreasureLayer::onCancel},
};
