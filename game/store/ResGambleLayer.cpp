/*
 * Sells a resource draw for gold, wood or diamonds at a price set by the lobby level, and reveals
 * the result on a separate effect node. A tap goes through onDraw, which prices and sends the
 * request; the remaining steps are hooks that take the ids, play the burst and turn the cards. The
 * ids must reach the effect node before the burst is chosen, because the burst depends on how many
 * cards are shown. The effect node may be absent, and the draw then runs without its cards.
 */
#include "game/store/ResGambleLayer.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/BuildingData.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/store/GambleCard.h"
#include "game/store/ResGambleEffectNode.h"
#include "game/ui/UIFactory.h"

namespace {

// The priced lobby levels: 3 to 9; other levels pay the highest prices and get no percentage.
constexpr int32_t kFirstPricedLevel = 3;
constexpr int32_t kPricedLevels = 7;
// The three tables share one index, level minus 3, so a new level needs an entry in each of them.
constexpr int32_t kResourcePrices[kPricedLevels] = {11000,  70000,   140000, 280000,
                                                    550000, 1400000, 2200000};
constexpr int32_t kDiamondPrices[kPricedLevels] = {40, 80, 120, 160, 200, 240, 280};
constexpr int32_t kPercentages[kPricedLevels] = {20, 30, 60, 60, 60, 60, 60};
constexpr int32_t kUnpricedResource = 2200000;
constexpr int32_t kUnpricedDiamonds = 280;
constexpr int32_t kLobbyKind = 1;

// Level 5 gives index 2, so 140000 from the resource prices; levels 2 and 10 give -1 and 7, both
// outside the table, and take the fallback.
int32_t byLevel(const int32_t (&table)[kPricedLevels], int32_t level, int32_t otherwise) {
    const int32_t at = level - kFirstPricedLevel;
    return at >= 0 && at < kPricedLevels ? table[at] : otherwise;
}

void setPercent(CCLabelBMFont* label, int32_t value) {
    label->setString((std::to_string(value) + "%").c_str());
}

}  // namespace

int32_t ResGambleLayer::resourcePrice(int32_t lobbyLevel) {
    return byLevel(kResourcePrices, lobbyLevel, kUnpricedResource);
}

int32_t ResGambleLayer::diamondPrice(int32_t lobbyLevel) {
    return byLevel(kDiamondPrices, lobbyLevel, kUnpricedDiamonds);
}

int32_t ResGambleLayer::percentage(int32_t lobbyLevel) {
    return byLevel(kPercentages, lobbyLevel, 0);
}

ResGambleLayer* ResGambleLayer::create() {
    return UIFactory::createInitialised<ResGambleLayer>();
}

ResGambleLayer::ResGambleLayer() : TakeOutLotteryLayer(true) {}

ResGambleLayer::~ResGambleLayer() {
    // onExit drops the player as well; this covers a layer whose layout was bound but which was
    // never entered.
    dropPlayer(m_effectAnimation);
}

void ResGambleLayer::showProgress(int32_t lobbyLevel) {
    mRewardNum->setVisible(false);
    mItemNotice->setVisible(false);
    // At level 4 the labels read 30% now and 60% next; at level 2 they read 0% and 20%.
    setPercent(mPro, percentage(lobbyLevel));
    const BuildingTypeInfo* lobby = BuildingData::instance()->find(kLobbyKind);
    // At the lobby's last level there is no next step to show. Without a lobby row the last level
    // is unknown, and the next percentage is shown.
    if (lobby != nullptr && lobbyLevel == lobby->levelCount()) {
        mNext->setVisible(false);
        return;
    }
    mNext->setVisible(true);
    mNextRewardNum->setVisible(false);
    mNextItemNotice->setVisible(false);
    setPercent(mNextPro, percentage(lobbyLevel + 1));
}

// ---- Scene -----------------------------------------------------------------------------------

void ResGambleLayer::onExit() {
    PopLayer::onExit();
    dropPlayer(m_effectAnimation);
}

// ---- Draw ------------------------------------------------------------------------------------

void ResGambleLayer::onDraw(int32_t kind) {
    if (!m_cycle.canDraw()) return;
    // Any other kind is dropped before a price is worked out, since the choice below would treat
    // it as gold or wood.
    if (kind != ResourceMgr::kGold && kind != ResourceMgr::kWood && kind != ResourceMgr::kDiamonds)
        return;
    // The level is read again at each tap, so the price sent follows the current lobby and not the
    // labels, which were filled when the layout was bound.
    const int32_t level = PlayerState::instance()->lobbyLevel();
    const int32_t price =
        kind == ResourceMgr::kDiamonds ? diamondPrice(level) : resourcePrice(level);
    // If the request is not sent, the cards of the last result stay as they are.
    if (!LotteryStore::instance()->sendResourceTakeOut(kind, price)) return;
    // On a later draw the cards of the last result turn back to their cover while the next
    // one comes.
    if (!drawSent(kRevealTime) && m_effect) m_effect->flipShown();
}

void ResGambleLayer::takeResult(const std::vector<uint32_t>& ids) {
    // Only fills the cards; they are turned later by turnCards.
    if (m_effect) m_effect->setItems(ids);
}

void ResGambleLayer::showResult() {
    // Three cards choose the odd burst, four the even one. An empty result or a missing effect
    // node counts as even.
    const bool odd = m_effect && m_effect->shownCount() % 2 == 1;
    m_lastBurst = odd ? "explosion_odd" : "explosion_even";
    if (m_effect) {
        m_effect->setVisible(false);
        m_effect->setParticlesActive(true);
        m_effect->setVisible(true);
    }
    play(m_effectAnimation, m_lastBurst);
}

// These names have to match the ones showResult plays, or the end of the burst would not be
// recognised.
bool ResGambleLayer::isBurst(const char* name) const {
    return std::strcmp(name, "explosion_odd") == 0 || std::strcmp(name, "explosion_even") == 0;
}

void ResGambleLayer::turnCards() {
    // The total time is fixed, so fewer cards turn at longer intervals.
    if (m_effect) m_effect->flipAll(kFlipTotal);
}

// ---- Layout ----------------------------------------------------------------------------------

const LayoutButton<ResGambleLayer> ResGambleLayer::kButtons[] = {
    {"onClose", &ResGambleLayer::onClose},   {"onClose2", &ResGambleLayer::onClose},
    {"onLanchOne", &ResGambleLayer::onGold}, {"onLanchOne2", &ResGambleLayer::onGold},
    {"onLanchTen", &ResGambleLayer::onWood}, {"onLanchTen2", &ResGambleLayer::onWood},
    {"onDiam", &ResGambleLayer::onDiamonds}, {"onDiam2", &ResGambleLayer::onDiamonds},
};

void ResGambleLayer::onGold(CCObject*, CCControlEvent) {
    // Gold and wood cost the same amount at a given level; only the kind sent differs.
    onDraw(ResourceMgr::kGold);
}

void ResGambleLayer::onWood(CCObject*, CCControlEvent) {
    onDraw(ResourceMgr::kWood);
}

void ResGambleLayer::onDiamonds(CCObject*, CCControlEvent) {
    onDraw(ResourceMgr::kDiamonds);
}

void ResGambleLayer::onLayoutBound() {
    // Both loaders are handed over because the effect layout contains cards of its own class. The
    // animation player is kept in m_effectAnimation for the burst.
    m_effect = readReveal<ResGambleEffectNode>(
        {{"ResGambleEffectNode", ResGambleEffectNodeLoader::loader()},
         {"GambleCard", GambleCardLoader::loader()}},
        kEffectLayout, m_effectAnimation);
    const int32_t level = PlayerState::instance()->lobbyLevel();
    showLayoutBound({ResourceMgr::kGold, resourcePrice(level)},
                    {ResourceMgr::kWood, resourcePrice(level)});
    // The layout carries the diamond price twice, and both labels must show the same amount.
    for (CCLabelBMFont* label : {mCostDiam, mCostDiam2})
        showPrice(label, {ResourceMgr::kDiamonds, diamondPrice(level)});
    showProgress(level);
}
