#include "game/data/LotteryStore.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/RewardData.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

const GameEventId LotteryRefreshedEvent::kId = nextGameEventId();
const GameEventId TakeOutResultEvent::kId = nextGameEventId();
const GameEventId LotteryResultEvent::kId = nextGameEventId();

namespace {

constexpr uint32_t kDrawRequestBytes = 8;
constexpr uint32_t kTakeOutRequestBytes = 8;  // the header alone
// The take-out results: the count, then the item ids.
constexpr uint32_t kTakeOutResultBytes = 12;
// A resource draw paid with gold or wood: the kind, then the storages the price came from; one
// paid with diamonds: the kind and eight zero bytes.
constexpr uint32_t kResourceRequestBytes = 9;
constexpr uint32_t kDiamondResourceRequestBytes = 17;
constexpr uint32_t kRefreshRequestBytes = 9;
// Where the refresh's answer names the kind it refreshed.
constexpr size_t kRefreshKindAt = 12;
// Where the prices message puts the dice draw's and the paid refresh's diamonds.
constexpr size_t kDrawPrice = 1;
constexpr size_t kRefreshPrice = 2;
// The reward types the client grants: items (5 with the item's glow) and heroes.
constexpr int32_t kLotteryStoreItemReward = 4;
constexpr int32_t kGlowItemReward = 5;
constexpr int32_t kHeroReward = 6;

const LotteryStore::Pool kNoPool{};

bool isKind(int32_t kind) {
    return kind >= 0 && kind < LotteryStore::kKinds;
}

// The six pool ids from offset on; false when the message is shorter.
bool readPool(const NetReader& r, size_t offset, LotteryStore::Pool& pool) {
    for (size_t place = 0; place < LotteryStore::kPlaces; ++place)
        if (!r.u32At(offset + 4 * place, pool[place])) return false;
    return true;
}

// What a drawn reward grants: its row and, for a hero reward, the hero's row. False when the
// tables lack one of them.
bool findPrize(uint32_t rewardId, const RewardInfo*& row, const HeroRewardInfo*& hero) {
    row = RewardData::instance()->find(static_cast<int32_t>(rewardId));
    if (row == nullptr) return false;
    hero = row->type == kHeroReward ? RewardData::instance()->findHeroReward(row->param) : nullptr;
    return row->type != kHeroReward || hero != nullptr;
}

// Adds the drawn reward to the bag or the heroes; rewards of other types are the server's.
void grant(const RewardInfo& row, const HeroRewardInfo* hero) {
    if (row.type == kLotteryStoreItemReward || row.type == kGlowItemReward)
        ItemManager::instance()->addItem(row.param, row.num);
    else if (hero != nullptr)
        HeroManager::instance()->addHeroWith(hero->hero_type, hero->quanlity, hero->star,
                                             hero->elite);
}

}  // namespace

LotteryStore::LotteryStore() {
    subscribeAll(true);
}

LotteryStore::~LotteryStore() {
    subscribeAll(false);
}

void LotteryStore::subscribeAll(bool on) {
    const NetSubscription<LotteryStore> messages[] = {
        {"NET_SIS_lottery_result", &LotteryStore::onLotteryResult,
         NetMsgSize::atLeast(kAnswerBytes)},
        {kRefreshAnswer, &LotteryStore::onRefreshLotteryId, NetMsgSize::atLeast(kAnswerBytes)},
        {kTakeOutAnswer, &LotteryStore::onTakeOutResult, NetMsgSize::atLeast(kTakeOutResultBytes)},
        {kResourceTakeOutAnswer, &LotteryStore::onResourceTakeOut,
         NetMsgSize::atLeast(kTakeOutResultBytes)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

void LotteryStore::reset() {
    m_poolIds = {};
    m_refreshCount = {};
    m_drawsAwaited = 0;
    m_tenDrawSent = false;
}

void LotteryStore::load(const RecordIds& ids, const RecordCounts& counts) {
    for (size_t kind = 0; kind < static_cast<size_t>(kKinds); ++kind) {
        std::copy_n(ids.begin() + static_cast<std::ptrdiff_t>(kind * kPlaces), kPlaces,
                    m_poolIds[kind].begin());
        const int16_t count = std::clamp<int16_t>(counts[kind], 0, kFreeRefreshes);
        if (count != counts[kind])
            CCLog("LotteryStore: %d free refreshes of kind %zu used in the player record; %d kept",
                  counts[kind], kind, count);
        m_refreshCount[kind] = count;
    }
}

const LotteryStore::Pool& LotteryStore::idsOf(int32_t kind) const {
    return isKind(kind) ? m_poolIds[static_cast<size_t>(kind)] : kNoPool;
}

int16_t LotteryStore::refreshCount(int32_t kind) const {
    return isKind(kind) ? m_refreshCount[static_cast<size_t>(kind)] : 0;
}

bool LotteryStore::refreshPending() const {
    return PlayerState::instance()->awaiting(kRefreshAnswer);
}

int LotteryStore::requestRefresh(int32_t kind) {
    if (refreshPending()) return 0;
    const bool paid = refreshCount(kind) >= kFreeRefreshes;
    const int32_t price = PlayerState::instance()->priceInfo[kRefreshPrice];
    if (paid && !ResourceMgr::instance()->isEnough(ResourceMgr::kDiamonds, price, true)) return 1;
    if (m_screens.openRefreshBox) m_screens.openRefreshBox(paid, price);
    return 1;
}

bool LotteryStore::sendRefresh(bool paid) {
    const int32_t price = PlayerState::instance()->priceInfo[kRefreshPrice];
    ResourceMgr* resources = ResourceMgr::instance();
    if (paid && !resources->isEnough(ResourceMgr::kDiamonds, price, true)) return false;
    NetWriter request("NET_SIC_refresh_lottery_id", kRefreshRequestBytes);
    request.u8At(8, static_cast<uint8_t>(kDiceKind));
    // Only the dice's pool is refreshed: an answer for another pool answers nothing asked.
    if (!PlayerState::instance()->ask(request, kRefreshAnswer, "the lottery refresh", nullptr,
                                      AnswerEcho::u8(kRefreshKindAt, kDiceKind)))
        return false;
    if (paid) {
        ResourceChanges changes;
        resources->spend(ResourceMgr::kDiamonds, price, changes);
    }
    return true;
}

bool LotteryStore::sendDraw() {
    const int32_t price = PlayerState::instance()->priceInfo[kDrawPrice];
    ResourceMgr* resources = ResourceMgr::instance();
    if (!resources->isEnough(ResourceMgr::kDiamonds, price, true)) return false;
    if (!PlayerState::instance()->ask(
            NetWriter("NET_SIC_normal_diamond_lottery", kDrawRequestBytes), kDrawAnswer,
            "the dice draw"))
        return false;
    ResourceChanges changes;
    resources->spend(ResourceMgr::kDiamonds, price, changes);
    ++m_drawsAwaited;
    return true;
}

bool LotteryStore::sendTakeOut(bool single, int32_t price) {
    ResourceMgr* resources = ResourceMgr::instance();
    if (!resources->isEnough(ResourceMgr::kDiamonds, price, true)) return false;
    const char* name = single ? "NET_SIC_take_out_sim" : "NET_SIC_take_out_ten";
    if (!PlayerState::instance()->ask(NetWriter(name, kTakeOutRequestBytes), kTakeOutAnswer,
                                      "the hero lottery's draw"))
        return false;
    ResourceChanges paid;
    resources->spend(ResourceMgr::kDiamonds, price, paid);
    m_tenDrawSent = !single;
    return true;
}

bool LotteryStore::sendResourceTakeOut(int32_t kind, int32_t price) {
    ResourceMgr* resources = ResourceMgr::instance();
    if (!resources->isEnough(kind, price, true)) return false;
    PlayerState* state = PlayerState::instance();
    const char* what = "the resource lottery's draw";
    if (kind == ResourceMgr::kDiamonds) {
        NetWriter request("NET_SIC_resource_take_out_sim", kDiamondResourceRequestBytes);
        request.u8At(8, static_cast<uint8_t>(kind));
        if (!state->ask(request, kResourceTakeOutAnswer, what)) return false;
        ResourceChanges paid;
        resources->spend(kind, price, paid);
        return true;
    }
    // The request names the storages the price comes from, which only the payment tells.
    ResourceChanges storages;
    if (!resources->spend(kind, price, storages)) return false;
    NetWriter request(
        "NET_SIC_resource_take_out_sim",
        kResourceRequestBytes + kChangePairBytes * static_cast<uint32_t>(storages.size()));
    request.u8At(8, static_cast<uint8_t>(kind));
    writeChanges(request, kResourceRequestBytes, storages);
    if (state->ask(request, kResourceTakeOutAnswer, what)) return true;
    CCLog("LotteryStore: the resource draw could not be sent; its price goes back to the storages");
    int32_t stored = 0;
    ResourceChanges back;
    resources->storeResource(kind, price, stored, back);
    return false;
}

void LotteryStore::onTakeOutResult(const NetMsg& msg, int) {
    std::vector<uint32_t> ids;
    if (!ItemManager::takeOutIds(msg, ids)) return;
    PlayerRecord& record = PlayerState::instance()->record();
    if (m_tenDrawSent && record.u32At(PlayerRecord::kFirstTenDrawDone) == 0)
        record.setU32At(PlayerRecord::kFirstTenDrawDone, 1);
    GameEventBus::instance()->post(TakeOutResultEvent(false, std::move(ids)));
}

void LotteryStore::onResourceTakeOut(const NetMsg& msg, int) {
    std::vector<uint32_t> ids;
    if (!ItemManager::takeOutIds(msg, ids)) return;
    GameEventBus::instance()->post(TakeOutResultEvent(true, std::move(ids)));
}

void LotteryStore::onLotteryResult(const NetMsg& msg, int) {
    NetReader r(msg);
    uint8_t kind = 0;
    Pool pool{};
    uint32_t drawn = 0;
    if (!r.u8At(8, kind) || !readPool(r, 9, pool) || !r.u32At(33, drawn)) return;
    if (!isKind(kind)) {
        CCLog("LotteryStore: a lottery result of kind %u; dropped", kind);
        msg.refuse();
        return;
    }
    // The dice cells show the pool the draw was made from until its result has been shown.
    const Pool drawnFrom = m_poolIds[kDiceKind];
    m_poolIds[kind] = pool;
    if (m_drawsAwaited == 0) {
        if (kind == kDiceKind)
            CCLog("LotteryStore: a dice result no draw asked for (reward %u); nothing granted",
                  drawn);
        return;
    }
    // The result answers the oldest draw. One that draw cannot take is refused, so that its wait
    // ends unanswered: the player is told, and the account read again brings what the server
    // did with the draw.
    --m_drawsAwaited;
    const RewardInfo* row = nullptr;
    const HeroRewardInfo* hero = nullptr;
    const char* misfit = nullptr;
    if (kind != kDiceKind)
        misfit = "names another pool than the dice's";
    else if (std::find(drawnFrom.begin(), drawnFrom.end(), drawn) == drawnFrom.end())
        misfit = "draws a reward in no cell";
    else if (!findPrize(drawn, row, hero))
        misfit = "draws a reward the tables do not hold";
    if (misfit) {
        CCLog("LotteryStore: the dice draw's result (kind %u, reward %u) %s; taken for no answer",
              kind, drawn, misfit);
        msg.refuse();
        return;
    }
    grant(*row, hero);
    GameEventBus::instance()->post(LotteryResultEvent(kind, drawn));
}

void LotteryStore::onRefreshLotteryId(const NetMsg& msg, int) {
    NetReader r(msg);
    uint32_t freeUsed = 0;
    uint8_t kind = 0;
    Pool pool{};
    if (!r.u32At(8, freeUsed) || !r.u8At(kRefreshKindAt, kind) || !readPool(r, 13, pool)) return;
    if (!isKind(kind)) {
        CCLog("LotteryStore: a pool refresh of kind %u; dropped", kind);
        msg.refuse();
        return;
    }
    m_poolIds[kind] = pool;
    if (freeUsed != 0 && m_refreshCount[kind] < kFreeRefreshes) ++m_refreshCount[kind];
    GameEventBus::instance()->post(LotteryRefreshedEvent());
}
