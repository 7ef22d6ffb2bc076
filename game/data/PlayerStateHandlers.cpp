// The server messages that PlayerState handles itself, registered by its constructor.
#include "game/data/PlayerState.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/CombatRequests.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ItemManager.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SavedAccount.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"

namespace {

// The settlement's parts: up to three hero entries, then the counted storage amounts.
constexpr size_t kSettledHeroesOffset = 16;
constexpr size_t kSettledHeroes = 3;
constexpr size_t kSettledCountOffset = 130;
constexpr size_t kSettledPairsOffset = 134;
constexpr size_t kPairBytes = 8;
// The item a bound account receives.
constexpr int32_t kBindGiftItem = 20402;
constexpr int32_t kOwnSignedIn = 1;
// The hero a login award of type 1 grants, with its quality, star level and skill.
constexpr int32_t kAwardHeroType = 13;
constexpr int32_t kAwardHeroValues[] = {2, 4, 190401};
constexpr int32_t kAwardDays = 7;
// The lobby level and workshop count at which a recharge clears the store hint.
constexpr int32_t kRechargeHintLobbyLevel = 3;
constexpr int32_t kRechargeHintWorkshops = 3;

void postPlayerStateHandlersEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

void notice(const char* key, int32_t flag) {
    postPlayerStateHandlersEvent(NoticeTextEvent(key, flag));
}

// Moves a name and password kept under two user-default keys into the saved account. The
// password is kept only as its digest; the source keys are emptied.
void moveIntoSavedAccount(const char* nameKey, const char* passwordKey, bool flush) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const std::string name = defaults->getStringForKey(nameKey);
    const std::string digest = storedPasswordDigest(defaults->getStringForKey(passwordKey));
    defaults->setStringForKey(nameKey, "");
    defaults->setStringForKey(passwordKey, "");
    saveAccount(name, digest, flush);
}

// Forgets the account a refused bind would have saved.
void dropPendingBind() {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setStringForKey("BindAccountName", "");
    defaults->setStringForKey("BindAccountPW", "");
}

}  // namespace

// Applied only while a fight awaits its settlement: one the server sends unasked would
// overwrite every storage. The wait is still there when this runs: PlayerState subscribes at
// its construction, before the door's first wait, and handlers run in subscription order.
void PlayerState::onCombatSettled(const NetMsg& msg, int) {
    if (!CombatRequests::settlementAwaited()) {
        CCLog("PlayerState: a settlement that no fight awaits; dropped");
        return;
    }
    NetReader r(msg);
    int32_t score = 0, result = 0, count = 0;
    r.i32At(8, score);
    r.i32At(12, result);
    r.i32At(kSettledCountOffset, count);
    if (count < 0 ||
        static_cast<uint32_t>(count) > (msg.size() - kSettledPairsOffset) / kPairBytes) {
        CCLog("PlayerState: settlement of %u bytes names %d amounts; dropped", msg.size(), count);
        // The answer came and ended the fight's wait, but settles nothing the client can trust.
        requestResync("a settlement that does not fit its message");
        return;
    }
    m_record.setI32At(PlayerRecord::kScore, score);
    for (size_t i = 0; i < kSettledHeroes; ++i) {
        HeroManager::SettledEntry entry;
        uint32_t first = 0;
        const size_t at = kSettledHeroesOffset + i * HeroManager::kSettledEntryBytes;
        r.u32At(at, first);
        if (first == 0) break;
        r.bytesAt(at, entry.data(), entry.size());
        HeroManager::instance()->applySettlement(entry);
    }
    ResourceMgr* resources = ResourceMgr::instance();
    for (int32_t i = 0; i < count; ++i) {
        uint32_t id = 0, amount = 0;
        r.u32At(kSettledPairsOffset + i * kPairBytes, id);
        r.u32At(kSettledPairsOffset + i * kPairBytes + 4, amount);
        s_building_info* building = findBuilding(id);
        if (building == nullptr) continue;
        if (building->kind == kWoodStorage) building->wood = amount;
        if (building->kind == kGoldStorage) building->gold = amount;
        if (building->kind == kLobby) building->meat = amount;
    }
    resources->recomputeGold();
    resources->recomputeWood();
    resources->recomputeMeat();
    settled = 1;
    m_record.setI32At(PlayerRecord::kBattleResult, result);
    postPlayerStateHandlersEvent(CombatSettledEvent(result));
}

void PlayerState::onDataError(const NetMsg&, int) {
    if (dataErrorShown) return;
    dataErrorShown = 1;
    postPlayerStateHandlersEvent(DataErrorEvent());
}

void PlayerState::onLevelExp(const NetMsg& msg, int) {
    NetReader r(msg);
    int32_t level = 0, experience = 0;
    r.i32At(8, level);
    r.i32At(12, experience);
    m_record.setI16At(PlayerRecord::kLevel, static_cast<int16_t>(level));
    m_record.setI32At(PlayerRecord::kExperience, experience);
    postPlayerStateHandlersEvent(PlayerLevelExpEvent(level, experience));
}

void PlayerState::onRecharge(const NetMsg& msg, int) {
    NetReader r(msg);
    int32_t a = 0, b = 0;
    uint16_t firstA = 0, firstB = 0;
    r.i32At(8, a);
    r.i32At(12, b);
    r.u16At(16, firstA);
    r.u16At(18, firstB);
    // 32-bit totals that wrap as the server's do.
    m_record.setU32At(PlayerRecord::kRechargeTotalA,
                      m_record.u32At(PlayerRecord::kRechargeTotalA) + static_cast<uint32_t>(a));
    m_record.setU32At(PlayerRecord::kRechargeTotalB,
                      m_record.u32At(PlayerRecord::kRechargeTotalB) + static_cast<uint32_t>(b));
    if (m_record.i16At(PlayerRecord::kFirstRechargeA) == 0) {
        m_record.setI16At(PlayerRecord::kFirstRechargeA, static_cast<int16_t>(firstA));
        rechargeFlag1 = 0;
    }
    if (m_record.i16At(PlayerRecord::kFirstRechargeB) == 0) {
        m_record.setI16At(PlayerRecord::kFirstRechargeB, static_cast<int16_t>(firstB));
        rechargeFlag2 = 0;
    }
    AccountPlatform::instance()->setPurchasePending(false);
    AccountPlatform::instance()->clearOnceBought();
    const bool workshopHint =
        lobbyLevel() == kRechargeHintLobbyLevel && countOfKind(kWorkshop) == kRechargeHintWorkshops;
    if (workshopHint) PendingWorkQueue::instance()->setHudFlag(0, false);
    // Every recharge is told, so that what shows the totals (the store's pages, its first-purchase
    // marks, the HUD's store notice) follows at once; only the workshop hint asks for the glow.
    postPlayerStateHandlersEvent(RechargeEvent(workshopHint ? 1 : 0));
}

void PlayerState::onBindAccount(const NetMsg& msg, int) {
    NetReader r(msg);
    int32_t ok = 0;
    r.i32At(40, ok);
    // The pending account leaves the user defaults with the answer to this client's request,
    // whatever it says; an answer nobody here waits for moves nothing into the login account.
    // This handler subscribed before the door's wait, so the wait still stands here.
    const bool pending = bindPending();
    if (ok != 1) {
        if (pending) dropPendingBind();
        notice("bind_failed", 0);
        return;
    }
    std::string name;
    r.textAt(8, PlayerRecord::kNameBytes, name);
    m_record.setI32At(PlayerRecord::kAccountState, 1);
    accountBound = 1;
    m_record.setAccountName(name);
    notice("bind_success", 1);
    postPlayerStateHandlersEvent(AccountInfoChangedEvent());
    ItemManager::instance()->addItem(kBindGiftItem, 1);
    if (pending)
        moveIntoSavedAccount("BindAccountName", "BindAccountPW", true);
    else
        CCLog("PlayerState: a bind answer this client did not ask for; the login account stays");
}

void PlayerState::bindUnanswered() {
    dropPendingBind();
    notice("bind_failed", 0);
}

void PlayerState::onChangeAccount(const NetMsg& msg, int) {
    NetReader r(msg);
    int32_t ok = 0;
    r.i32At(8, ok);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Only a switch this client sent (the switch form keeps its name) changes account; the
    // pending account leaves the user defaults with the answer, whatever it says.
    const bool pending = !defaults->getStringForKey("SwitchAccountName").empty();
    if (ok != 1) {
        if (pending) {
            defaults->setStringForKey("SwitchAccountName", "");
            defaults->setStringForKey("SwitchAccountPW", "");
            defaults->flush();
        }
        notice("switch_account_error", 0);
        return;
    }
    if (!pending) {
        CCLog("PlayerState: an account switch nobody asked for; ignored");
        return;
    }
    InstructionSystem::instance()->setEnabled(false);
    InstructionSystem::instance()->resetRunState();
    moveIntoSavedAccount("SwitchAccountName", "SwitchAccountPW", false);
    setZVAccountSaved(true, true);
    AccountPlatform* platform = AccountPlatform::instance();
    if (platform->channelId() != AccountPlatform::kOwnChannel) {
        loginAfterSwitch();
        return;
    }
    // The own channel's login proves the platform's user id: the new account's comes first.
    platform->ownLogin(defaults->getStringForKey("AccountName"),
                       defaults->getStringForKey("AccountPW"), [](int32_t code, int64_t userId) {
                           if (code == kOwnSignedIn)
                               CCUserDefault::sharedUserDefault()->setStringForKey(
                                   "ZVGUID", std::to_string(userId));
                           else
                               CCLog("PlayerState: the switched account's sign-in failed (%d)",
                                     code);
                           loginAfterSwitch();
                       });
}

void PlayerState::loginAfterSwitch() {
    SimpleNetSession::instance()->close();
    showSynchronization(1, 0);
}

void PlayerState::onChangePassword(const NetMsg& msg, int) {
    uint32_t result = 0;
    NetReader(msg).u32At(8, result);
    const bool pending = passwordChangePending();
    const std::string digest = std::move(m_pendingPasswordDigest);
    m_pendingPasswordDigest.clear();
    if (result != 1 || !pending || digest.empty()) return;
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (!defaults->getBoolForKey("AccountSaved", false)) return;
    defaults->setStringForKey("AccountPW", digest);
    defaults->flush();
}

void PlayerState::passwordChangeUnanswered() {
    m_pendingPasswordDigest.clear();
    notice("change_password_failed", 0);
}

void PlayerState::onFindPasswordMail(const NetMsg& msg, int) {
    int32_t ok = 0;
    NetReader(msg).i32At(72, ok);
    if (ok == 1) notice("check_your_email", 1);
}

void PlayerState::onFindPasswordPhone(const NetMsg& msg, int) {
    int32_t ok = 0;
    NetReader(msg).i32At(8, ok);
    if (ok == 1)
        notice("check_your_phone", 1);
    else
        notice("phone_error", 0);
}

void PlayerState::onAwardInfo(const NetMsg& msg, int) {
    NetReader r(msg);
    int32_t day = 0, pending = 0;
    r.i32At(8, day);
    r.i32At(12, pending);
    if (awardDay >= 1 && awardDay <= kAwardDays && day == awardDay + 1) grantAward(awardDay);
    awardDay = day;
    awardPending = pending != 0;
    postPlayerStateHandlersEvent(AwardInfoEvent());
}

void PlayerState::grantAward(int32_t day) {
    const EnterPrizeDay* row = EnterPrizeData::instance()->day(day);
    if (row == nullptr) return;
    if (row->reward_type_1 == 2) {
        ItemManager::instance()->addItem(row->reward_type_id_1, row->reward_type_num_1);
        if (m_awardItemScreen) m_awardItemScreen(row->reward_type_id_1);
    } else if (row->reward_type_1 == 1) {
        HeroManager* heroes = HeroManager::instance();
        if (heroes->findHero(kAwardHeroType) != nullptr) return;
        heroes->addHeroWithSkill(kAwardHeroType, kAwardHeroValues[0], kAwardHeroValues[1],
                                 kAwardHeroValues[2], false);
        postPlayerStateHandlersEvent(HeroAddedEvent(kAwardHeroType, 0));
    }
}

void PlayerState::onDiamond(const NetMsg& msg, int) {
    int32_t diamonds = 0;
    NetReader(msg).i32At(8, diamonds);
    m_record.setI32At(PlayerRecord::kDiamonds, diamonds);
    if (!ResourceMgr::instance()->announcementsHeld())
        postPlayerStateHandlersEvent(ResourceChangedEvent(3, -1, diamonds));
}

void PlayerState::onPriceInfo(const NetMsg& msg, int) {
    NetReader r(msg);
    for (size_t i = 0; i < priceInfo.size(); ++i) r.i32At(8 + 4 * i, priceInfo[i]);
}

void PlayerState::onRenameUsed(const NetMsg& msg, int) {
    uint32_t result = 1;
    NetReader(msg).u32At(8, result);
    // Only an accepted rename spends the one the player has.
    if (result != 0) return;
    m_record.setI32At(PlayerRecord::kRenameUsed, 1);
    postPlayerStateHandlersEvent(AccountInfoChangedEvent());
}
