#include "game/store/GambleLayer.h"

#include <cstring>
#include <vector>

#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleEffectNodeOne.h"
#include "game/store/GambleEffectNodeTen.h"
#include "game/ui/UIFactory.h"

namespace {

constexpr char kFirstTenKey[] = "first_take_ten_award";

}  // namespace

GambleLayer* GambleLayer::create() {
    return UIFactory::createInitialised<GambleLayer>();
}

GambleLayer::GambleLayer() : TakeOutLotteryLayer(false) {}

GambleLayer::~GambleLayer() {
    releaseEffectPlayers();
}

void GambleLayer::open() {
    mTakeOneRoot->setVisible(false);
    mTakeOneRoot2->setVisible(false);
    if (CCNode* parent = mTakeTenRoot->getParent())
        mTakeTenRoot->setPositionX(parent->getContentSize().width / 2);
    StringTable& texts = StringTable::shared();
    if (PlayerState::instance()->lobbyLevel() > kTenDrawLobbyLevel) {
        ten_button->setEnabled(true);
        ten_button->setGrayScale(false);
        const bool first =
            PlayerState::instance()->record().u32At(PlayerRecord::kFirstTenDrawDone) == 0;
        mFirstNotice->setVisible(first);
        mFirstAchievementNotice->setVisible(first);
        mLimitNotice->setString(texts.get("ten_raffle_cue_2"));
    } else {
        mFirstNotice->setString(texts.get("not_first_take_ten_award"));
        mLimitNotice->setString(texts.get("ten_raffle_cue_1"));
        ten_button->setEnabled(false);
        ten_button->setGrayScale(true);
    }
    show(kDim);
}

// ---- Scene -----------------------------------------------------------------------------------

void GambleLayer::onExit() {
    PopLayer::onExit();
    releaseEffectPlayers();
}

void GambleLayer::releaseEffectPlayers() {
    dropPlayer(m_oneAnimation);
    dropPlayer(m_tenAnimation);
}

// ---- Draw ------------------------------------------------------------------------------------

void GambleLayer::onDrawOne() {
    if (!m_cycle.canDraw() || !LotteryStore::instance()->sendTakeOut(true, kSinglePrice)) return;
    startDraw(true, kSingleReveal);
}

void GambleLayer::onDrawTen() {
    if (!m_cycle.canDraw()) return;
    // The price known now, which may differ from the one the layout showed when it loaded.
    const int32_t price = PlayerState::instance()->priceInfo[kTenDrawPrice];
    if (!LotteryStore::instance()->sendTakeOut(false, price)) return;
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (m_cycle.state() == GambleCycle::kShown)
        defaults->setIntegerForKey(kFirstTenKey, 1);
    else
        defaults->setStringForKey(kFirstTenKey,
                                  defaults->getStringForKey("AccountName", "") + "1\n");
    defaults->flush();
    startDraw(false, kTenReveal);
}

void GambleLayer::startDraw(bool single, float revealSeconds) {
    m_single = single;
    drawSent(revealSeconds);
}

void GambleLayer::takeResult(const std::vector<uint32_t>& ids) {
    if (m_single && m_oneEffect) m_oneEffect->setItems(ids);
    if (!m_single && m_tenEffect) m_tenEffect->setItems(ids);
}

void GambleLayer::showResult() {
    if (m_oneEffect) m_oneEffect->setVisible(false);
    if (m_tenEffect) m_tenEffect->setVisible(false);
    GambleEffectNode* effect = m_single ? static_cast<GambleEffectNode*>(m_oneEffect)
                                        : static_cast<GambleEffectNode*>(m_tenEffect);
    if (effect) {
        for (size_t k = 1; k <= effect->cardCount(); ++k) effect->card(k)->flip();
        effect->setParticlesActive(true);
        effect->setVisible(true);
    }
    play(m_single ? m_oneAnimation : m_tenAnimation, "explosion");
}

bool GambleLayer::isBurst(const char* name) const {
    return std::strcmp(name, "explosion") == 0;
}

void GambleLayer::turnCards() {
    if (m_single && m_oneEffect) m_oneEffect->card(1)->flip();
    if (!m_single && m_tenEffect) m_tenEffect->flipAll(kTenFlipSpan);
}

// ---- Layout ----------------------------------------------------------------------------------

const LayoutButton<GambleLayer> GambleLayer::kButtons[] = {
    {"onClose", &GambleLayer::onClose},       {"onClose2", &GambleLayer::onClose},
    {"onLanchOne", &GambleLayer::onLanchOne}, {"onLanchOne2", &GambleLayer::onLanchOne},
    {"onLanchTen", &GambleLayer::onLanchTen}, {"onLanchTen2", &GambleLayer::onLanchTen},
};

void GambleLayer::onLanchOne(CCObject*, CCControlEvent) {
    onDrawOne();
}

void GambleLayer::onLanchTen(CCObject*, CCControlEvent) {
    onDrawTen();
}

template <class Effect>
Effect* GambleLayer::readEffect(const char* layout, CCBAnimationManager*& player) {
    return readReveal<Effect>({{"GambleEffectNodeOne", GambleEffectNodeOneLoader::loader()},
                               {"GambleEffectNodeTen", GambleEffectNodeTenLoader::loader()},
                               {"GambleCard", GambleCardLoader::loader()}},
                              layout, player);
}

void GambleLayer::onLayoutBound() {
    m_oneEffect = readEffect<GambleEffectNodeOne>(kOneLayout, m_oneAnimation);
    m_tenEffect = readEffect<GambleEffectNodeTen>(kTenLayout, m_tenAnimation);
    showLayoutBound({ResourceMgr::kDiamonds, kSinglePrice},
                    {ResourceMgr::kDiamonds, PlayerState::instance()->priceInfo[kTenDrawPrice]});
}
