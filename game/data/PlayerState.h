#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/AwaitedAnswers.h"
#include "game/data/PlayerRecord.h"
#include "game/data/RandomGenerator.h"
#include "game/data/s_building_info.h"
#include "game/data/tagAnimal.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

class NetMsg;
class NetWriter;
struct AnimalInfo;
struct ResourceChange;

// The player's own village and account as the client knows them: the buildings by id, the
// animals by id, the 516-byte player record, the two generators the server seeds, and a few
// cached ids and flags. Server messages fill it (the login flow hands it the initial data; it
// handles the rest itself), the client's requests change it at once, and nearly every screen
// reads it. Main thread only. Owns its records.
class PlayerState : public f_singleton<PlayerState, static_instance_policy>,
                    public ClientStateHolder {
public:
    // Building kinds the state itself looks at.
    static constexpr int16_t kLobby = 1;
    static constexpr int16_t kGoldMine = 2;
    static constexpr int16_t kGoldStorage = 3;
    static constexpr int16_t kLoggingCamp = 5;
    static constexpr int16_t kWoodStorage = 6;
    static constexpr int16_t kArmory = 9;
    static constexpr int16_t kBarracks = 10;
    static constexpr int16_t kWorkshop = 11;
    static constexpr int16_t kResearchLab = 13;
    static constexpr int16_t kAltar = 16;
    static constexpr int16_t kKing = 23;
    // Ornaments: bought from the store with a price of their own, built at once.
    static constexpr int16_t kFirstOrnament = 100;
    static constexpr int16_t kLastOrnament = 102;
    static bool isOrnament(int32_t kind) { return kind >= kFirstOrnament && kind <= kLastOrnament; }
    // Building ids lie below this.
    static constexpr int32_t kBuildingIdLimit = 50000;
    // The fixed part of the player-data message: header, record, the two seeds.
    static constexpr uint32_t kPlayerDataBytes = 8 + PlayerRecord::kBytes + 8;
    // Where the records of the building and animal lists begin, behind their u32 count.
    static constexpr uint32_t kListCountOffset = 8;
    static constexpr uint32_t kListRecordsOffset = 12;

    PlayerState();
    ~PlayerState();

    // The initial data, handed over by the login flow. Each answers false, changing nothing,
    // for a message that does not hold what its fields and counts say (logged).
    bool applyPlayerData(const NetMsg& msg);
    bool applyBuildingList(const NetMsg& msg);
    bool applyAnimalList(const NetMsg& msg);
    void applyHeroList(const NetMsg& msg);

    // Empties both maps and the cached ids and forgets a resynchronisation and a bind asked for,
    // before a
    // new login or resynchronisation: the data that follow are the server's.
    void reset() override;

    const std::map<uint32_t, s_building_info>& buildings() const { return m_buildings; }
    std::map<uint32_t, s_building_info>& buildings() { return m_buildings; }
    const std::map<int32_t, tagAnimal>& animals() const { return m_animals; }
    s_building_info* findBuilding(uint32_t id);
    const s_building_info* findBuilding(uint32_t id) const;
    tagAnimal* findAnimal(int32_t id);
    const tagAnimal* findAnimal(int32_t id) const;

    PlayerRecord& record() { return m_record; }
    const PlayerRecord& record() const { return m_record; }
    RandomGenerator& rngAnimals() { return m_rngAnimals; }
    RandomGenerator& rngPlants() { return m_rngPlants; }

    // The first lobby in id order, or null; its level, 0 without one.
    const s_building_info* lobby() const;
    s_building_info* lobby();
    int32_t lobbyLevel() const;
    // The first king building (kind 23) in id order, or null.
    const s_building_info* king() const;
    // The smallest free building id from 1, or -1 when it would reach the id limit.
    int32_t nextBuildingId() const;
    int32_t countOfKind(int16_t kind) const;
    // The highest level among the buildings of the kind, 0 without one.
    int32_t highestLevelOfKind(int16_t kind) const;
    // Workshops of level above 0, and those of them without a job.
    void workshopsFree(int32_t& idle, int32_t& total) const;
    int32_t firstLevelOfKind13() const;
    void buildingsOfKind9(std::vector<uint32_t>& out) const;
    void buildingsOfKind9All(std::vector<uint32_t>& out) const;
    // True when the building or its kind is unknown or it stands at its kind's highest level.
    bool isMaxLevel(uint32_t id) const;
    // How many buildings of the kind the lobby's level allows; 0 without a lobby or for a level
    // the limit table has no row for.
    int32_t allowedCount(int16_t kind) const;
    // The soldiers the barracks hold: the sum of their "max_reserve".
    int32_t soldierCapacity() const;
    // Whole seconds a workshop takes to catch an animal of the kind.
    static uint32_t catchSeconds(const AnimalInfo& kind);

    // Takes diamonds from the record and announces the new total.
    void spendDiamonds(int32_t amount);

    // Moves a building to a cell: nothing for an unknown building, the same cell or a cell off
    // the map; else the cell is stored and the server told.
    void moveBuilding(uint32_t id, uint32_t cell);
    // A building and the cell index of its origin cell, as the position messages carry them.
    struct CellPair {
        int32_t buildingId;
        int32_t cell;
    };
    // A moved wall run, its pieces first and the dragged piece last (at least two pairs): when
    // the first two pairs already hold their stored cells nothing is sent (false); else every
    // pair's cell is stored and all go in one message (true).
    bool moveBuildings(const std::vector<CellPair>& pairs);
    // Tells the server where buildings now stand: one pair in a single move, more in one list;
    // nothing for none. The records are the caller's to change.
    void sendBuildingPositions(const std::vector<CellPair>& pairs);
    // Frees the workshop that hunts the animal and announces it.
    void releaseAnimalWorker(int32_t animalId);
    // Frees a workshop from its job and its target.
    void releaseWorker(uint32_t workshopId);

    // The building requests. Each checks, pays through the resource manager, changes the
    // records at once and sends one request without waiting for the answer.
    // True when the lobby's level reaches what the building's next level asks.
    bool canUpgradeBuilding(uint32_t id) const;
    // Every condition of an upgrade, the failed one shown as a notice.
    bool canUpgrade(uint32_t id);
    // The upgrade button: upgrades when the resources suffice, else opens the exchange box
    // with the upgrade waiting behind it.
    void startBuildingUpgrade(uint32_t id);
    // With a workshop free and the cost paid: the request, then the timer.
    bool upgrade(int32_t id);
    bool createBuilding(int32_t id, int32_t goods, int32_t kind, int32_t cell, int32_t variant);
    // The purchase of a confirmed new building: the next free id, the limits (an ornament's
    // lobby level, the count a kind may have), then the request above when the player can pay
    // its price (Cost::ofPurchase, what the request takes), else the exchange box with the
    // request behind it. A store goods without row is a programming error.
    void createBuilding(int32_t goods, int32_t kind, int32_t cell, int32_t appearance);
    // What the next workshop costs by the number already bought.
    int32_t workshopPrice() const;
    // The player owns as many buildings of the kind as the lobby's level allows.
    bool reachedBuildingLimit(int16_t kind) const;
    // Erases the record of an ornament (kinds 100 to 102) whose upgrade time is zero; whether
    // it was.
    bool eraseOrnamentRecord(int32_t id);
    void beginUpgradeTimer(s_building_info& record);
    // A finished upgrade or construction: the next level, its workshop freed.
    void finishUpgrade(s_building_info& record, const tagDWORDTime& end);
    // The local half of a cancelled upgrade; the caller has refunded and freed the workshop.
    void cancelUpgradeLocal(s_building_info& record);
    // Tells the server of a cancelled upgrade with the refund's storage pairs.
    bool sendCancel(uint32_t id, const std::vector<ResourceChange>& refund);
    // A new animal of a kind drawn between low and high (reviving the first caught one); 1 with
    // its id, 0 for bounds the wrong way round or a kind without row.
    int32_t createAnimal(int32_t low, int32_t high, int32_t& id);
    // Gives the first idle workshop a job on a target (a building, an animal or a ground item);
    // the workshop's id, or -1 when none is idle or the target is not there.
    int32_t assignWorker(int32_t target, int16_t jobKind);
    // The workshop doing the job on the target, -1 when none.
    int32_t workerFor(int32_t target, int16_t jobKind) const;
    // The hunt of an animal that no workshop hunts yet: a cell for its carcass from the village
    // view (none: the notice "no_tile_for_deadbody"), then a workshop sent with
    // NET_SIC_catch_animal, or, with every workshop busy, the start parked in the pending-work
    // queue.
    void startHunt(int32_t animalId);
    // Where the village view puts an animal's carcass: false when there is no room (or no view).
    using CarcassCellFinder = std::function<bool(int32_t animalId, int32_t& cell)>;
    void setCarcassCellFinder(CarcassCellFinder finder) { m_carcassCell = std::move(finder); }
    // What the screens show of an item the seven-day award gave; unset, nothing.
    using AwardItemScreen = std::function<void(int32_t itemId)>;
    void setAwardItemScreen(AwardItemScreen screen) { m_awardItemScreen = std::move(screen); }
    // The finish-now jobs paid with diamonds. Each checks the diamonds first (the notice when
    // short) and then sends, pays and finishes; a missing record or job does nothing.
    void finishUpgradeNow(uint32_t id);
    // A catch whose lobby is missing is not finished (logged).
    void finishCatchNow(int32_t animalId);
    // The diamond price of finishing a catch: by the animal's meat, 1 without the animal.
    int32_t animalFinishNowPrice(int32_t animalId) const;
    // Cancels a running upgrade of a built building: half its cost back into the storages, the
    // workshop freed (not a workshop's own), the server told with the refund's pairs.
    void cancelBuildingUpgrade(uint32_t id);
    // Whether the player holds the cost of the building's next level (false at the top level or
    // for an unknown building), without a notice.
    bool canAffordNextLevel(uint32_t id) const;

    // Sends a request on the game session; a request that cannot be sent leaves the client out
    // of step with the server, so a resynchronisation is asked for. For a request that nobody
    // waits on (a move, a heartbeat, the guide's byte, a list fetched in the background).
    bool send(const NetWriter& request);
    // The one door of the requests that the player waits on (a fee taken, a screen held): sends
    // like send() and, once sent, waits for the first message named `answer` that says back
    // `echo`, what the request asked for (AwaitedAnswers says how a misfit answer, or a wait left
    // unanswered, ends: `unanswered`, the request's own failure notice, or else the
    // lost-connection notice; then the server's account). `what` names the wait in the log.
    // False, with no wait, when the request could not be sent.
    bool ask(const NetWriter& request, const char* answer, const char* what,
             AwaitedAnswers::Notice unanswered = nullptr, AnswerEcho echo = {});
    // Whether a request waits for the named answer.
    bool awaiting(const char* answer) const { return m_awaited.awaiting(answer); }
    // Whether the game session is up, for the screens that offer a request only then.
    static bool connected();
    // Sends the bind request of the account forms; once it went out, this client's bind waits
    // for its answer, which alone may move the pending account into the login account. An answer
    // left out AnswerWatch::kTimeoutSeconds ends the wait as a refusal does: the pending account
    // is dropped and the player told that the bind failed.
    bool sendBindRequest(const NetWriter& request);
    static constexpr char kBindAnswer[] = "NET_SIS_bind_account";
    bool bindPending() const { return awaiting(kBindAnswer); }
    // Sends the password change of the account forms; once it went out, the new password's
    // digest waits for the answer, which stores it as "AccountPW" on success (when the device
    // keeps the account) whether or not the form is still open. An answer left out
    // AnswerWatch::kTimeoutSeconds ends the wait: the digest is dropped and the player told that
    // the change failed, so that the form takes another try.
    bool sendPasswordChange(const NetWriter& request, const std::string& newDigest);
    static constexpr char kPasswordAnswer[] = "NET_SIS_change_password";
    bool passwordChangePending() const { return awaiting(kPasswordAnswer); }
    // Stores the display name (at most 31 bytes) and announces it.
    void setPlayerName(const std::string& name);
    // The animal the village may show next with `count` shown: none (-1) without a lobby, at
    // lobby level 4 or below, within lobby level x 600 s of the last new animal, or with the
    // allowed number shown; else a new animal record, whose id it answers.
    int32_t nextAnimalDue(int32_t count);
    // The client's view may differ from the server's: the next synchronisation must run.
    void requestResync(const char* why);
    bool resyncPending() const { return m_resyncPending; }
    void clearResyncPending() { m_resyncPending = false; }

    // The purchase totals of the record: diamonds and money recharged so far.
    int32_t rechargedDiamonds() const { return m_record.i32At(PlayerRecord::kRechargeTotalA); }
    int32_t rechargedMoney() const { return m_record.i32At(PlayerRecord::kRechargeTotalB); }
    // The first purchase was made: some money was recharged.
    bool firstPurchaseDone() const { return rechargedMoney() != 0; }
    // The player's ornaments of the kind whose variant is the given one.
    int32_t countOrnamentVariant(int16_t kind, int32_t variant) const;

    // The guide's progress byte of the record.
    uint8_t guideFlags() const { return m_record.guideFlags(); }
    // Tells the server the guide's new progress byte (NET_SIC_update_guide) and keeps it. A
    // byte that cannot be sent is kept all the same and sent again, OR-ed with the server's,
    // when the next player data arrives, so that no step is lost or repeated.
    void sendGuideFlags(uint8_t flags);

    // Account state from the login server, written by the login layer.
    int32_t sessionValid = 0;
    uint32_t gameAddress = 0;
    uint32_t gamePort = 0;
    uint32_t loginPlayerId = 0;
    uint8_t proofDone = 0;
    uint8_t settled = 0;
    uint8_t dataErrorShown = 0;
    // Set when an attack ends without a win; the village's backfill guide clears it, and so
    // does the reset before a synchronisation.
    uint8_t lastBattleLost = 0;
    // Set when an attack ends, for a campaign battle.
    uint8_t lastBattleInstance = 0;
    std::vector<uint32_t> ids3;
    std::vector<uint32_t> ids6;
    int32_t lobbyId = -1;
    int32_t researchLabId = -1;
    int32_t altarId = -1;
    int32_t buildableA = 0;
    int32_t buildableB = 0;
    tagDWORDTime dataTime;
    uint8_t newData = 1;
    uint8_t rechargeFlag1 = 0;
    uint8_t rechargeFlag2 = 0;
    // Set when the meat box sends a new player to the store: the store marks its offer while set.
    uint8_t storeOfferMark = 0;
    int32_t awardDay = 0;
    uint8_t awardPending = 0;
    uint8_t awardShown = 0;
    // The land in use: the store row whose map the village shows (0 the plain map), and when it
    // was bought. The player record's: the player data serves them, the purchase writes them.
    int32_t landGoodsId() const { return m_record.i32At(PlayerRecord::kLandGoods); }
    void setLandGoodsId(int32_t goods) { m_record.setI32At(PlayerRecord::kLandGoods, goods); }
    tagDWORDTime landBoughtAt() const { return m_record.timeAt(PlayerRecord::kLandBoughtAt); }
    void setLandBoughtAt(const tagDWORDTime& at) {
        m_record.setTimeAt(PlayerRecord::kLandBoughtAt, at);
    }
    uint8_t landPreview = 0;  // the store previews a land on the map
    // The seven prices of the price message.
    std::array<int32_t, 7> priceInfo{};

    // What the main HUD shows and keeps beside the record. The login time is dataTime.
    uint8_t accountBound = 0;
    // The gift-code entry's switch (non-zero: offered). The player data gives no place for it, so
    // it stays 0 and the settings panel keeps the entry hidden.
    uint32_t giftCodeSwitch = 0;
    uint8_t defenceBadge = 0;        // set by each player data, cleared when the records are opened
    tagDWORDTime lastLogout;         // 0 when the player data names none
    uint8_t contestPrizeOpened = 0;  // the contest prize was opened in this run of the program
    // The player's place in the contest as the player data gives it, 0 when not ranked.
    int32_t contestRank() const { return m_record.i32At(PlayerRecord::kContestRanking); }
    // The month card's days left: the player record's field that a month card's recharge fills.
    int32_t monthCardDays() const { return m_record.i16At(PlayerRecord::kFirstRechargeA); }
    void setMonthCardDays(int32_t days) {
        m_record.setI16At(PlayerRecord::kFirstRechargeA, static_cast<int16_t>(days));
    }
    uint8_t monthCardTaken = 0;  // today's month-card diamonds were taken
    uint8_t dayCardTaken = 0;    // today's day-card reward was taken
    uint8_t monthCardUsedUp = 0;
    uint8_t meatBoughtToday = 0;  // the store's daily meat was bought today
    // Bit (goods id - 12003) set: that promotion pack was bought.
    uint32_t promotionsBought() const { return m_record.u32At(PlayerRecord::kPromotionsBought); }
    int32_t promotedGoods = -1;  // 10006, 10007, 10008 or -1
    // The contest as the battle HUD shows it: the chosen opponent's name, the two figures of
    // the contest panel and whether the running battle is a contest (written by the HUD).
    std::string contestOpponentName;
    int32_t contestMedals = 0;
    int32_t contestScore = 0;
    uint8_t contestFlag = 0;
    // What the battle hub writes for the battle and result screens of a contest: the stars
    // already won against the chosen opponent and what beating it earns.
    int32_t battleBestStars = 0;
    int32_t battleRewardItems = 0;
    int32_t battleRewardMedals = 0;
    // The unit price in diamonds of a change of contest opponents.
    int32_t contestRefreshPrice = 0;
    // The soul colour whose drop the player bought: 0 none, 1 blue, 2 purple.
    uint8_t soulDropKind = 0;
    // When the last raised soul-drop chance was bought (0: never).
    tagDWORDTime soulDropBoughtTime;

    // The player's prestige, the record's score read unsigned.
    uint32_t prestige() const {
        return static_cast<uint32_t>(m_record.i32At(PlayerRecord::kScore));
    }

private:
    void classify(const s_building_info& record);
    void storeLobbyLevel(int32_t level);
    void postNotice(const std::string& text);
    s_building_info& addBuilding(int32_t id, int32_t kind, int32_t cell, int32_t variant);
    bool sendCreate(int32_t workshop, const s_building_info& record, int32_t goods,
                    const std::vector<ResourceChange>& changes);

    void onBuildingMoved(const GameEvent& event);
    void onDoUpgrade(const GameEvent& event);
    void onDoCreateBuilding(const GameEvent& event);
    void onStartHunt(const GameEvent& event);
    void onBuildableState(const GameEvent& event);
    void onShopIdChanged(const GameEvent& event);
    void onWorkshopBought(const GameEvent& event);

    void onCombatSettled(const NetMsg& msg, int);
    void onDataError(const NetMsg& msg, int);
    void onLevelExp(const NetMsg& msg, int);
    void onRecharge(const NetMsg& msg, int);
    void onBindAccount(const NetMsg& msg, int);
    void onChangeAccount(const NetMsg& msg, int);
    void onChangePassword(const NetMsg& msg, int);
    void bindUnanswered();
    void passwordChangeUnanswered();
    // The rest of an accepted switch once the new account is the login account: the session
    // closed and made ready afresh, the new login.
    static void loginAfterSwitch();
    void onFindPasswordMail(const NetMsg& msg, int);
    void onFindPasswordPhone(const NetMsg& msg, int);
    void onAwardInfo(const NetMsg& msg, int);
    void onDiamond(const NetMsg& msg, int);
    void onPriceInfo(const NetMsg& msg, int);
    void onRenameUsed(const NetMsg& msg, int);

    void grantAward(int32_t day);
    void subscribeAll(bool on);

    std::map<uint32_t, s_building_info> m_buildings;
    std::map<int32_t, tagAnimal> m_animals;
    PlayerRecord m_record;
    RandomGenerator m_rngAnimals;
    RandomGenerator m_rngPlants;
    bool m_resyncPending = false;
    AwaitedAnswers m_awaited;
    std::string m_pendingPasswordDigest;  // of the password change awaited
    bool m_guideUnsent = false;           // the kept guide byte has yet to reach the server
    CarcassCellFinder m_carcassCell;
    AwardItemScreen m_awardItemScreen;
};
