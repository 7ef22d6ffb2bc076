#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"

class NetMsg;

// A lottery pool was replaced by a refresh. Id dealt out like GameEvents.h's.
struct LotteryRefreshedEvent : GameEvent {
    static const GameEventId kId;
    LotteryRefreshedEvent() : GameEvent{kId} {}
};

// The items of a hero lottery's draw (NET_SIS_take_out_result) or of a resource lottery's
// (NET_SIS_resource_take_out), in reveal order; the bag takes them through ItemManager.
struct TakeOutResultEvent : GameEvent {
    static const GameEventId kId;
    TakeOutResultEvent(bool r, std::vector<uint32_t> i)
        : GameEvent{kId}, resource(r), ids(std::move(i)) {}
    bool resource;  // the resource lottery's; else the hero lottery's
    std::vector<uint32_t> ids;
};

// A lottery draw's result: the kind of the pool and the reward drawn.
struct LotteryResultEvent : GameEvent {
    static const GameEventId kId;
    LotteryResultEvent(int32_t k, uint32_t d) : GameEvent{kId}, kind(k), drawn(d) {}
    int32_t kind;
    uint32_t drawn;
};

// The lottery pools of the player's account: for each of three lottery kinds the six reward
// ids on offer (the pool) and how many of its three free refreshes were used. The server
// chooses every pool and every draw; this store asks (a refresh, a dice draw), stores what the
// answers bring and grants the dice reward of each draw it sent when its answer arrives, so
// that a screen closed meanwhile loses nothing. A result the draw cannot take (another pool's,
// or one whose reward is in no cell of the dice pool or missing from the tables) is refused, so
// that the draw's wait ends unanswered. The dice lottery shows kind 2; kinds 0 and 1 are only
// kept. Main thread only.
class LotteryStore : public f_singleton<LotteryStore, static_instance_policy>,
                     public ClientStateHolder {
public:
    static constexpr int32_t kKinds = 3;
    static constexpr size_t kPlaces = 6;
    // The refreshes of a pool that cost nothing; later ones cost diamonds.
    static constexpr int16_t kFreeRefreshes = 3;
    // The pool the dice lottery shows and draws from; the only one refreshed.
    static constexpr int32_t kDiceKind = 2;
    // Both answers: a kind and a pool, and the drawn reward or the free-refresh flag.
    static constexpr uint32_t kAnswerBytes = 37;
    // What the player record hands over: the pools of the three kinds, kind 0's first, and the
    // free refreshes used of each.
    using RecordIds = std::array<uint32_t, kPlaces * kKinds>;
    using RecordCounts = std::array<int16_t, kKinds>;
    using Pool = std::array<uint32_t, kPlaces>;

    // What the store opens of the screens above this module. Unset ones open nothing.
    struct Screens {
        // The refresh confirmation: paid or free, and the price of a paid one.
        std::function<void(bool paid, int32_t price)> openRefreshBox;
        // The dice, hero and resource lotteries.
        std::function<void()> openDice;
        std::function<void()> openHero;
        std::function<void()> openResource;
    };

    LotteryStore();
    ~LotteryStore() override;

    void setScreens(Screens screens) { m_screens = std::move(screens); }
    const Screens& screens() const { return m_screens; }

    // The pools and counts of a new player record. A count outside 0 to kFreeRefreshes is
    // brought within (logged).
    void load(const RecordIds& ids, const RecordCounts& counts);
    // The pool of a kind in place order; all zero (no reward) for a kind outside 0 to 2.
    const Pool& idsOf(int32_t kind) const;
    // The free refreshes of a kind used; 0 outside 0 to 2.
    int16_t refreshCount(int32_t kind) const;
    // Whether a refresh was sent and not answered: its answer (kRefreshAnswer), which must name
    // the dice's kind, is awaited through PlayerState::ask, whose door ends the wait with the
    // session, at the time-out or at an answer that does not fit (another pool's among them), the
    // last two taken for a lost connection.
    bool refreshPending() const;

    // Asks the player to confirm a refresh of the kind: 0, nothing shown, while one is pending;
    // else 1, with the box opened (a paid refresh the diamonds do not reach shows the shortage
    // notice instead).
    int requestRefresh(int32_t kind);
    // The confirmed refresh of the dice pool: paid ones are paid, and the refresh is pending,
    // only once the request went out; false when it did not.
    bool sendRefresh(bool paid);
    // One dice draw at its price: the shortage notice when the diamonds do not reach it; else
    // the request, paid once it went out, its result awaited through PlayerState::ask
    // (kDrawAnswer). False when nothing was sent.
    bool sendDraw();

    // The answers the draws wait for; a screen that shows a draw's wait ends it on the
    // AnswerLostEvent of its answer.
    static constexpr char kDrawAnswer[] = "NET_SIS_lottery_result";
    static constexpr char kRefreshAnswer[] = "NET_SIS_refresh_lottery_id";
    static constexpr char kTakeOutAnswer[] = "NET_SIS_take_out_result";
    static constexpr char kResourceTakeOutAnswer[] = "NET_SIS_resource_take_out";
    // A hero lottery's draw, single or of ten, at the price: the shortage notice when the
    // diamonds do not reach it; else the request, paid once it went out, its result awaited.
    // The result is posted as TakeOutResultEvent; the first ten-draw's marks the player record.
    // False when nothing was paid or sent.
    bool sendTakeOut(bool single, int32_t price);
    // A resource lottery's draw paid with the kind (0 gold, 1 wood, 3 diamonds) at the price:
    // the shortage notice when it is not held; gold and wood name the storages they came from.
    // Paid once it went out (the storages get back a price that could not be sent), its result
    // awaited and posted as TakeOutResultEvent. False when nothing was paid or sent.
    bool sendResourceTakeOut(int32_t kind, int32_t price);
    // Draws sent whose answer has not come.
    int drawsAwaited() const { return m_drawsAwaited; }

    // Empty pools, nothing used or awaited, before a new login (whose reset of PlayerState
    // drops the waits).
    void reset() override;

private:
    void onLotteryResult(const NetMsg& msg, int);
    void onRefreshLotteryId(const NetMsg& msg, int);
    void onTakeOutResult(const NetMsg& msg, int);
    void onResourceTakeOut(const NetMsg& msg, int);
    void subscribeAll(bool on);

    std::array<Pool, kKinds> m_poolIds{};
    RecordCounts m_refreshCount{};
    int m_drawsAwaited = 0;
    bool m_tenDrawSent = false;  // the hero lottery's last draw was of ten
    Screens m_screens;
};
