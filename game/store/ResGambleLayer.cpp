#include "game/store/ResGambleLayer.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/BuildingData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/store/GambleCard.h"
#include "game/store/ResGambleEffectNode.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/readWithLoaders.h"

namespace {

// The priced lobby levels: 3 to 9; other levels pay the highest prices and get no percentage.
constexpr int32_t kFirstPricedLevel = 3;
constexpr int32_t kPricedLevels = 7;
constexpr int32_t kResourcePrices[kPricedLevels] = {11000,  70000,   140000, 280000,
                                                    550000, 1400000, 2200000};
constexpr int32_t kDiamondPrices[kPricedLevels] = {40, 80, 120, 160, 200, 240, 280};
constexpr int32_t kPercentages[kPricedLevels] = {20, 30, 60, 60, 60, 60, 60};
constexpr int32_t kUnpricedResource = 2200000;
constexpr int32_t kUnpricedDiamonds = 280;

// A draw paid with resources: the kind, then the storages the price came from.
constexpr uint32_t kResourceRequestBytes = 9;
constexpr uint32_t kStorageEntryBytes = 8;
// A draw paid with diamonds: the kind and eight zero bytes.
constexpr uint32_t kDiamondRequestBytes = 17;
constexpr uint32_t kResGambleLayerResultBytes = 12;
constexpr int32_t kLobbyKind = 1;

int32_t byLevel(const int32_t (&table)[kPricedLevels], int32_t level, int32_t otherwise) {
    const int32_t at = level - kFirstPricedLevel;
    return at >= 0 && at < kPricedLevels ? table[at] : otherwise;
}

void setNumber(CCLabelBMFont* label, int32_t value) {
    label->setString(std::to_string(value).c_str());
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

ResGambleLayer::ResGambleLayer() {
    subscribeAll(true);
}

ResGambleLayer::~ResGambleLayer() {
    subscribeAll(false);
    releaseEffectPlayer();
    setAnimationManager(nullptr);
}

void ResGambleLayer::subscribeAll(bool on) {
    const NetSubscription<ResGambleLayer> messages[] = {
        {"NET_SIS_resource_take_out", &ResGambleLayer::onResult,
         NetMsgSize::atLeast(kResGambleLayerResultBytes)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

void ResGambleLayer::setAnimationManager(CCBAnimationManager* manager) {
    if (manager) manager->retain();
    if (m_layoutAnimation) {
        m_layoutAnimation->setDelegate(nullptr);
        m_layoutAnimation->release();
    }
    m_layoutAnimation = manager;
    if (manager) manager->setDelegate(this);
}

void ResGambleLayer::showProgress(int32_t lobbyLevel) {
    mRewardNum->setVisible(false);
    mItemNotice->setVisible(false);
    setPercent(mPro, percentage(lobbyLevel));
    const BuildingTypeInfo* lobby = BuildingData::instance()->find(kLobbyKind);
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
    releaseEffectPlayer();
}

void ResGambleLayer::cleanup() {
    // The layout's player holds the layer as its root: letting it go breaks the cycle.
    setAnimationManager(nullptr);
    PopLayer::cleanup();
}

void ResGambleLayer::releaseEffectPlayer() {
    if (!m_effectAnimation) return;
    m_effectAnimation->setDelegate(nullptr);
    m_effectAnimation->release();
    m_effectAnimation = nullptr;
}

// ---- Draw ------------------------------------------------------------------------------------

void ResGambleLayer::onDraw(int32_t kind) {
    if (!m_cycle.canDraw()) return;
    if (kind != ResourceMgr::kGold && kind != ResourceMgr::kWood && kind != ResourceMgr::kDiamonds)
        return;
    const int32_t level = PlayerState::instance()->lobbyLevel();
    const int32_t price =
        kind == ResourceMgr::kDiamonds ? diamondPrice(level) : resourcePrice(level);
    if (!payAndSend(kind, price)) return;
    const bool first = m_cycle.state() == GambleCycle::kOpened;
    m_cycle.drawSent(kRevealTime);
    if (!first) {
        // The cards of the last result turn back to their cover while the next one comes.
        if (m_effect) m_effect->flipShown();
        return;
    }
    mPanel->setVisible(false);
    play(m_layoutAnimation, "transform");
}

bool ResGambleLayer::payAndSend(int32_t kind, int32_t price) {
    ResourceMgr* resources = ResourceMgr::instance();
    if (!resources->isEnough(kind, price, true)) return false;
    PlayerState* state = PlayerState::instance();
    if (kind == ResourceMgr::kDiamonds) {
        NetWriter request("NET_SIC_resource_take_out_sim", kDiamondRequestBytes);
        request.u8At(NetMsgHeader::kBytes, static_cast<uint8_t>(kind));
        if (!state->send(request)) return false;
        ResourceChanges paid;
        resources->spend(kind, price, paid);
        return true;
    }
    // The request names the storages the price comes from, which only the payment tells.
    ResourceChanges storages;
    if (!resources->spend(kind, price, storages)) return false;
    NetWriter request(
        "NET_SIC_resource_take_out_sim",
        kResourceRequestBytes + kStorageEntryBytes * static_cast<uint32_t>(storages.size()));
    request.u8At(NetMsgHeader::kBytes, static_cast<uint8_t>(kind));
    writeChanges(request, kResourceRequestBytes, storages);
    if (state->send(request)) return true;
    CCLog("ResGambleLayer: the draw could not be sent; its price goes back to the storages");
    int32_t stored = 0;
    ResourceChanges back;
    resources->storeResource(kind, price, stored, back);
    return false;
}

void ResGambleLayer::onResult(const NetMsg& msg, int) {
    std::vector<uint32_t> ids;
    if (!ItemManager::takeOutIds(msg, ids)) return;
    if (m_cycle.acceptResult() && m_effect) m_effect->setItems(ids);
}

void ResGambleLayer::update(float dt) {
    const bool connected = SimpleNetSession::instance()->client().isConnected();
    if (m_cycle.update(dt, connected) == GambleCycle::Step::kShowResult) showResult();
    mBigPanel->setVisible(m_cycle.state() == GambleCycle::kShown);
}

void ResGambleLayer::showResult() {
    const bool odd = m_effect && m_effect->shownCount() % 2 == 1;
    m_lastBurst = odd ? "explosion_odd" : "explosion_even";
    if (m_effect) {
        m_effect->setVisible(false);
        m_effect->setParticlesActive(true);
        m_effect->setVisible(true);
    }
    play(m_effectAnimation, m_lastBurst);
}

void ResGambleLayer::play(CCBAnimationManager* player, const char* name) {
    // A layout without the timeline would never report its end: it ends at once.
    if (player && player->getSequenceId(name) >= 0)
        player->runAnimations(name);
    else
        completedAnimationSequenceNamed(name);
}

void ResGambleLayer::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "transform") == 0) {
        m_cycle.transformEnded();
    } else if ((std::strcmp(name, "explosion_odd") == 0 ||
                std::strcmp(name, "explosion_even") == 0) &&
               m_cycle.burstEnded()) {
        if (m_effect) m_effect->flipAll(kFlipTotal);
    }
}

// ---- Layout ----------------------------------------------------------------------------------

void ResGambleLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

void ResGambleLayer::onGold(CCObject*, CCControlEvent) {
    onDraw(ResourceMgr::kGold);
}

void ResGambleLayer::onWood(CCObject*, CCControlEvent) {
    onDraw(ResourceMgr::kWood);
}

void ResGambleLayer::onDiamonds(CCObject*, CCControlEvent) {
    onDraw(ResourceMgr::kDiamonds);
}

SEL_CCControlHandler ResGambleLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                   const char* selectorName) {
    if (target != this) return nullptr;
    const std::string name = selectorName;
    if (name == "onClose" || name == "onClose2")
        return static_cast<SEL_CCControlHandler>(&ResGambleLayer::onClose);
    if (name == "onLanchOne" || name == "onLanchOne2")
        return static_cast<SEL_CCControlHandler>(&ResGambleLayer::onGold);
    if (name == "onLanchTen" || name == "onLanchTen2")
        return static_cast<SEL_CCControlHandler>(&ResGambleLayer::onWood);
    if (name == "onDiam" || name == "onDiam2")
        return static_cast<SEL_CCControlHandler>(&ResGambleLayer::onDiamonds);
    return nullptr;
}

bool ResGambleLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mPanel", node, mPanel) ||
           bindMember(name, "mBigPanel", node, mBigPanel) ||
           bindMember(name, "mCostOne", node, mCostOne) ||
           bindMember(name, "mCostOne2", node, mCostOne2) ||
           bindMember(name, "mCostTen", node, mCostTen) ||
           bindMember(name, "mCostTen2", node, mCostTen2) ||
           bindMember(name, "mCostDiam", node, mCostDiam) ||
           bindMember(name, "mCostDiam2", node, mCostDiam2) ||
           bindMember(name, "mRewardNum", node, mRewardNum) ||
           bindMember(name, "mNextRewardNum", node, mNextRewardNum) ||
           bindMember(name, "mPro", node, mPro) || bindMember(name, "mNextPro", node, mNextPro) ||
           bindMember(name, "mItemNotice", node, mItemNotice) ||
           bindMember(name, "mNextItemNotice", node, mNextItemNotice) ||
           bindMember(name, "mNext", node, mNext);
}

void ResGambleLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mPanel || !mBigPanel || !mCostOne || !mCostOne2 || !mCostTen || !mCostTen2 || !mCostDiam ||
        !mCostDiam2 || !mRewardNum || !mNextRewardNum || !mPro || !mNextPro || !mItemNotice ||
        !mNextItemNotice || !mNext)
        CC_TRAP("the resource lottery's layout lacks a member");
    CCBAnimationManager* manager = nullptr;
    m_effect = dynamic_cast<ResGambleEffectNode*>(
        readWithLoaders({{"ResGambleEffectNode", ResGambleEffectNodeLoader::loader()},
                         {"GambleCard", GambleCardLoader::loader()}},
                        kEffectLayout, nullptr, 0, &manager));
    if (m_effect && manager) {
        addChild(m_effect);
        m_effect->setVisible(false);
        m_effectAnimation = manager;
        m_effectAnimation->retain();
        m_effectAnimation->setDelegate(this);
    } else {
        CCLog("ResGambleLayer: %s cannot be read; its draws are not seen", kEffectLayout);
        m_effect = nullptr;
    }
    mBigPanel->setVisible(false);
    const int32_t level = PlayerState::instance()->lobbyLevel();
    for (CCLabelBMFont* label : {mCostOne, mCostOne2, mCostTen, mCostTen2})
        setNumber(label, resourcePrice(level));
    for (CCLabelBMFont* label : {mCostDiam, mCostDiam2}) setNumber(label, diamondPrice(level));
    showProgress(level);
    setOpacity(kDim);
}
