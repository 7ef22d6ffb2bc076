#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/CCObject.h"
#include "game/data/PlayerRecord.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

class NetMsg;

// The treasure chests on the village map by chest id, each of a kind (0 free, 1 silver, 2
// gold). The player record deals them out, the server adds new ones (asked for every ten
// minutes while few remain) and opening one sends a request, paid in diamonds for silver and
// gold; the server's answer gives an item or a hero of the treasure table. Open requests are
// asked through PlayerState::ask: one left unanswered AnswerWatch::kTimeoutSeconds is taken for
// a lost connection, and every chest may be opened again. Main thread only.
class TreasureManager : public CCObject,
                        public f_singleton<TreasureManager, static_instance_policy>,
                        public ClientStateHolder {
public:
    // Where the player record keeps the three chest counts (kinds 0, 1, 2, i32 each) and the
    // refresh time of the server.
    static constexpr size_t kCounts = 112;
    static constexpr size_t kRefreshBase = 124;
    static constexpr size_t kRefreshSeconds = 128;
    // The chest kinds: free, silver, gold.
    static constexpr int32_t kKinds = 3;
    // The most chests of one kind the map holds; real counts stay in single digits, so a larger
    // count is a broken record or server (logged and capped).
    static constexpr int32_t kMaxChestsPerKind = 1000;
    // A refresh is asked for while at most this many chests remain.
    static constexpr size_t kRefreshBelow = 4;
    // The diamond prices of silver and gold chests.
    static constexpr int32_t kSilverPrice = 8;
    static constexpr int32_t kGoldPrice = 16;
    // The answer of an open request, which names the chest asked for: one naming another chest
    // answers none of the requests.
    static constexpr const char* kOpenAnswer = "NET_SIS_open_treasure";
    static constexpr size_t kOpenAnswerChestAt = 8;

    // What an opening shows, which lives in the screens above this module: the item popup and
    // the hero popup (the village plays the chest's opening on TreasureOpenedEvent). Unset ones
    // show nothing.
    struct Screens {
        std::function<void(int32_t itemId)> showItem;
        std::function<void(int32_t heroType)> showHero;
    };

    TreasureManager();
    ~TreasureManager() override;

    // Schedules the ten-minute refresh check on the running director's scheduler, as the
    // constructor does: a manager that outlives its director (one per test) follows the next one
    // this way. Again on the same director it changes nothing.
    void scheduleOnDirector();

    void setScreens(Screens screens) { m_screens = std::move(screens); }

    // Deals out the chests of the player record and asks for more when few remain.
    void resetFromRecord(const PlayerRecord& record);
    // No chest, none opening and no refresh due, before a new login.
    void reset() override;
    // A new chest of the kind under lastId + 1; answers its id, or -1 (and adds nothing) for a
    // kind that is none of the three or that has kMaxChestsPerKind chests already.
    int32_t addChest(int32_t kind);
    // Opens a chest the map shows: pays silver and gold, sends the request and waits for the
    // answer. A chest whose opening is under way is left alone; an id the map does not hold
    // is a programming error and traps.
    void open(int32_t chestId);
    // The tapped chest: nothing while its opening is under way or for a chest the map does not
    // hold (logged); a free chest opens at once, a paid one is offered first (its kind's offer
    // pays only on the player's OK).
    void requestOpen(int32_t chestId);
    // The player gave up a paid chest: the server is told its kind and, once told, the chest
    // leaves the map (TreasureOpenedEvent with -1). Nothing for a chest the map does not hold.
    void cancelPaidOpen(int32_t chestId);
    // The kind of a chest the map holds, or null.
    const int32_t* find(int32_t chestId) const;
    // What offers a paid chest (silver 1, gold 2) to the player; the village installs it while
    // it is shown. Without one a paid chest is not opened (logged).
    using ChestOffer = std::function<void(int32_t chestId, int32_t kind)>;
    void setChestOffer(ChestOffer offer) { m_chestOffer = std::move(offer); }
    // Takes the chest off the map and posts TreasureOpenedEvent {id, kind, value}.
    void removeTreasure(int32_t chestId, int32_t value);
    // Asks the server for new chests when at most kRefreshBelow remain.
    void refreshCheck(float dt = 0);

    // Takes a chest off the created list once the village shows it; nothing for another id.
    void takeCreated(int32_t chestId);

    bool loaded() const { return m_loaded; }
    int32_t lastId() const { return m_lastId; }
    const tagDWORDTime& nextRefresh() const { return m_nextRefresh; }
    const std::map<int32_t, int32_t>& chests() const { return m_chests; }
    const std::vector<int32_t>& created() const { return m_created; }
    const std::vector<int32_t>& opening() const { return m_opening; }

private:
    void give(int32_t rowId, int32_t fallbackItem);

    void onBuildingUpgraded(const GameEvent& event);
    void onGambleTreasure(const GameEvent& event);
    void onRefreshTime(const NetMsg& msg, int);
    void onUpdate(const NetMsg& msg, int);
    void onOpen(const NetMsg& msg, int);
    void onAnswerLost(const GameEvent& event);
    void subscribeAll(bool on);
    // Whether the chest's open request was sent and neither answered nor given up (an answer
    // naming a treasure row the table lacks leaves the chest opening until the next opening).
    bool opening(int32_t chestId) const;

    bool m_loaded = false;
    int32_t m_lastId = 0;
    tagDWORDTime m_nextRefresh;
    std::map<int32_t, int32_t> m_chests;  // chest id -> kind
    int32_t m_kindCounts[kKinds] = {};    // chests of each kind in m_chests
    std::vector<int32_t> m_created;       // chest ids in the order they were added
    std::vector<int32_t> m_opening;       // chests whose open request awaits its answer
    Screens m_screens;
    ChestOffer m_chestOffer;
};
