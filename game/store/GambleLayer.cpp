#include "game/store/GambleLayer.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleEffectNodeOne.h"
#include "game/store/GambleEffectNodeTen.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr uint32_t kRequestBytes = 8;  // the header alone
// The result's item ids start behind the header and the count.
constexpr uint32_t kResultBytes = 12;
constexpr char kFirstTenKey[] = "first_take_ten_award";

void setPrice(CCLabelBMFont* label, int32_t price) {
    label->setString(std::to_string(price).c_str());
}

}  // namespace

GambleLayer* GambleLayer::create() {
    return UIFactory::createInitialised<GambleLayer>();
}

GambleLayer::GambleLayer() {
    subscribeAll(true);
}

GambleLayer::~GambleLayer() {
    subscribeAll(false);
    releaseEffectPlayers();
    setAnimationManager(nullptr);
}

void GambleLayer::subscribeAll(bool on) {
    const NetSubscription<GambleLayer> messages[] = {
        {"NET_SIS_take_out_result", &GambleLayer::onTakeOutResult,
         NetMsgSize::atLeast(kResultBytes)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

void GambleLayer::setAnimationManager(CCBAnimationManager* manager) {
    if (manager) manager->retain();
    if (m_layoutAnimation) {
        m_layoutAnimation->setDelegate(nullptr);
        m_layoutAnimation->release();
    }
    m_layoutAnimation = manager;
    if (manager) manager->setDelegate(this);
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

void GambleLayer::cleanup() {
    // The layout's player holds the layer as its root: letting it go breaks the cycle.
    setAnimationManager(nullptr);
    PopLayer::cleanup();
}

void GambleLayer::releaseEffectPlayers() {
    for (CCBAnimationManager** player : {&m_oneAnimation, &m_tenAnimation}) {
        if (!*player) continue;
        (*player)->setDelegate(nullptr);
        (*player)->release();
        *player = nullptr;
    }
}

// ---- Draw ------------------------------------------------------------------------------------

void GambleLayer::onDrawOne() {
    if (!m_cycle.canDraw() || !payAndSend(true, kSinglePrice)) return;
    startDraw(true, kSingleReveal);
}

void GambleLayer::onDrawTen() {
    if (!m_cycle.canDraw()) return;
    // The price known now, which may differ from the one the layout showed when it loaded.
    const int32_t price = PlayerState::instance()->priceInfo[kTenDrawPrice];
    if (!payAndSend(false, price)) return;
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (m_cycle.state() == GambleCycle::kShown)
        defaults->setIntegerForKey(kFirstTenKey, 1);
    else
        defaults->setStringForKey(kFirstTenKey,
                                  defaults->getStringForKey("AccountName", "") + "1\n");
    defaults->flush();
    startDraw(false, kTenReveal);
}

bool GambleLayer::payAndSend(bool single, int32_t price) {
    ResourceMgr* resources = ResourceMgr::instance();
    if (!resources->isEnough(ResourceMgr::kDiamonds, price, true)) return false;
    const char* name = single ? "NET_SIC_take_out_sim" : "NET_SIC_take_out_ten";
    if (!PlayerState::instance()->send(NetWriter(name, kRequestBytes))) return false;
    ResourceChanges paid;
    resources->spend(ResourceMgr::kDiamonds, price, paid);
    return true;
}

void GambleLayer::startDraw(bool single, float revealSeconds) {
    m_single = single;
    const bool first = m_cycle.state() == GambleCycle::kOpened;
    m_cycle.drawSent(revealSeconds);
    if (!first) return;
    mPanel->setVisible(false);
    play(m_layoutAnimation, "transform");
}

void GambleLayer::onTakeOutResult(const NetMsg& msg, int) {
    std::vector<uint32_t> ids;
    if (!ItemManager::takeOutIds(msg, ids)) return;
    if (m_cycle.acceptResult()) {
        if (m_single && m_oneEffect) m_oneEffect->setItems(ids);
        if (!m_single && m_tenEffect) m_tenEffect->setItems(ids);
    }
    PlayerRecord& record = PlayerState::instance()->record();
    if (!m_single && record.u32At(PlayerRecord::kFirstTenDrawDone) == 0)
        record.setU32At(PlayerRecord::kFirstTenDrawDone, 1);
}

void GambleLayer::update(float dt) {
    const bool connected = SimpleNetSession::instance()->client().isConnected();
    if (m_cycle.update(dt, connected) == GambleCycle::Step::kShowResult) showResult();
    mBigPanel->setVisible(m_cycle.state() == GambleCycle::kShown);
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

void GambleLayer::play(CCBAnimationManager* player, const char* name) {
    // A layout without the timeline would never report its end: it ends at once.
    if (player && player->getSequenceId(name) >= 0)
        player->runAnimations(name);
    else
        completedAnimationSequenceNamed(name);
}

void GambleLayer::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "transform") == 0) {
        m_cycle.transformEnded();
    } else if (std::strcmp(name, "explosion") == 0 && m_cycle.burstEnded()) {
        if (m_single && m_oneEffect) m_oneEffect->card(1)->flip();
        if (!m_single && m_tenEffect) m_tenEffect->flipAll(kTenFlipSpan);
    }
}

// ---- Layout ----------------------------------------------------------------------------------

void GambleLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

void GambleLayer::onLanchOne(CCObject*, CCControlEvent) {
    onDrawOne();
}

void GambleLayer::onLanchTen(CCObject*, CCControlEvent) {
    onDrawTen();
}

SEL_CCControlHandler GambleLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                const char* selectorName) {
    if (target != this) return nullptr;
    const std::string name = selectorName;
    if (name == "onClose" || name == "onClose2")
        return static_cast<SEL_CCControlHandler>(&GambleLayer::onClose);
    if (name == "onLanchOne" || name == "onLanchOne2")
        return static_cast<SEL_CCControlHandler>(&GambleLayer::onLanchOne);
    if (name == "onLanchTen" || name == "onLanchTen2")
        return static_cast<SEL_CCControlHandler>(&GambleLayer::onLanchTen);
    return nullptr;
}

bool GambleLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mPanel", node, mPanel) ||
           bindMember(name, "mBigPanel", node, mBigPanel) ||
           bindMember(name, "mCostOne", node, mCostOne) ||
           bindMember(name, "mCostOne2", node, mCostOne2) ||
           bindMember(name, "mCostTen", node, mCostTen) ||
           bindMember(name, "mCostTen2", node, mCostTen2) ||
           bindMember(name, "mLimitNotice", node, mLimitNotice) ||
           bindMember(name, "mTakeOneRoot", node, mTakeOneRoot) ||
           bindMember(name, "mTakeOneRoot2", node, mTakeOneRoot2) ||
           bindMember(name, "mTakeTenRoot", node, mTakeTenRoot) ||
           bindMember(name, "mTakeTenRoot2", node, mTakeTenRoot2) ||
           bindMember(name, "ten_button", node, ten_button) ||
           bindMember(name, "mFirstNotice", node, mFirstNotice) ||
           bindMember(name, "mFirstAchievementNotice", node, mFirstAchievementNotice);
}

template <class Effect>
Effect* GambleLayer::readEffect(const char* layout, CCBAnimationManager*& player) {
    CCBAnimationManager* manager = nullptr;
    auto* effect = dynamic_cast<Effect*>(
        readWithLoaders({{"GambleEffectNodeOne", GambleEffectNodeOneLoader::loader()},
                         {"GambleEffectNodeTen", GambleEffectNodeTenLoader::loader()},
                         {"GambleCard", GambleCardLoader::loader()}},
                        layout, nullptr, 0, &manager));
    if (!effect || !manager) {
        CCLog("GambleLayer: %s cannot be read; its draws are not seen", layout);
        return nullptr;
    }
    addChild(effect);
    effect->setVisible(false);
    player = manager;
    player->retain();
    player->setDelegate(this);
    return effect;
}

void GambleLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mPanel || !mBigPanel || !mCostOne || !mCostOne2 || !mCostTen || !mCostTen2 ||
        !mLimitNotice || !mTakeOneRoot || !mTakeOneRoot2 || !mTakeTenRoot || !mTakeTenRoot2 ||
        !ten_button || !mFirstNotice || !mFirstAchievementNotice)
        CC_TRAP("the hero lottery's layout lacks a member");
    m_oneEffect = readEffect<GambleEffectNodeOne>(kOneLayout, m_oneAnimation);
    m_tenEffect = readEffect<GambleEffectNodeTen>(kTenLayout, m_tenAnimation);
    mBigPanel->setVisible(false);
    const int32_t tenPrice = PlayerState::instance()->priceInfo[kTenDrawPrice];
    for (CCLabelBMFont* label : {mCostOne, mCostOne2}) setPrice(label, kSinglePrice);
    for (CCLabelBMFont* label : {mCostTen, mCostTen2}) setPrice(label, tenPrice);
    setOpacity(kDim);
}
