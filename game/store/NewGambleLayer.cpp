/*
 * Runs one paid dice draw at a time as a small state machine and keeps the pool, the prices and
 * the renewal countdown on screen. A tap sends the draw and moves the layer from ready to
 * transform; the end of that animation starts the roll. The server's result comes over the event
 * bus and only leaves a flag and the drawn id; update then ends the roll, shows the won cell and
 * later returns to ready. The HUD's announcements are held from the start of the roll, so every
 * way out of it has to let them go again.
 */
#include "game/store/NewGambleLayer.h"

#include <cstring>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/RewardData.h"
#include "game/data/ServerClock.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/hashName.h"
#include "game/store/RewardIcon.h"
#include "game/ui/CoverButton.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/readCCBIFitted.h"

namespace {

// Where the prices message puts the dice draw's and the paid refresh's diamonds.
constexpr size_t kDrawPrice = 1;
constexpr size_t kRefreshPrice = 2;
constexpr uint32_t kSecondsPerDay = 86400;
// The hours at which the pools are renewed.
constexpr int kMorningHour = 7;
constexpr int kEveningHour = 21;

// Holding exactly the price is enough. The answer only picks the colour of a price label; it does
// not decide whether a draw or a refresh is sent.
bool canPay(int32_t price) {
    return PlayerState::instance()->record().diamonds() >= price;
}

// The next 07:00 or 21:00 after now.
tagDWORDTime nextRenewal(const tagDWORDTime& now) {
    // The clock's year is an offset from 2000, while the constructor below is given the full year.
    const int year = now.year() + 2000;
    const tagDWORDTime morning(year, now.month(), now.day(), kMorningHour, 0, 0);
    // At 06:30 this returns today's 07:00; at 12:00 the evening test returns 21:00; at 22:00 both
    // fail and the morning of the next day is taken.
    if (tagDWORDTime::compare(now, morning) == -1) return morning;
    const tagDWORDTime evening(year, now.month(), now.day(), kEveningHour, 0, 0);
    if (tagDWORDTime::compare(now, evening) == -1) return evening;
    tagDWORDTime tomorrow;
    // Adding a day's seconds to this morning leaves the month and year ends to the time type, so
    // 31 December needs no case of its own.
    tagDWORDTime::addSeconds(tomorrow, morning, kSecondsPerDay);
    return tomorrow;
}

}  // namespace

NewGambleLayer* NewGambleLayer::create() {
    return UIFactory::createInitialised<NewGambleLayer>();
}

NewGambleLayer::NewGambleLayer() {
    // The subscription lasts as long as the object, not just while it is on the stage. The
    // destructor has to undo it, or the bus would keep a pointer to a deleted layer.
    subscribeAll(true);
}

NewGambleLayer::~NewGambleLayer() {
    subscribeAll(false);
}

// One table serves both directions, so an event added here is also taken off again.
void NewGambleLayer::subscribeAll(bool on) {
    GameEventBus* bus = GameEventBus::instance();
    const std::pair<GameEventId, void (NewGambleLayer::*)(const GameEvent&)> events[] = {
        {LotteryRefreshedEvent::kId, &NewGambleLayer::onLotteryRefreshed},
        {LotteryResultEvent::kId, &NewGambleLayer::onLotteryResult},
        {AnswerLostEvent::kId, &NewGambleLayer::onAnswerLost},
    };
    bus->setSubscribed(this, events, on);
}

void NewGambleLayer::open() {
    // Level 3 still counts as low. Entering the layer shows the price pads, so the hiding below
    // lasts only when this runs after onEnter.
    const bool low = PlayerState::instance()->lobbyLevel() <= kLowLobbyLevel;
    show_cue->setVisible(low);
    if (!low) return;
    mRefreshCostPad->setVisible(false);
    mGamblePad->setVisible(false);
    mFreePad->setVisible(false);
}

// ---- Scene -----------------------------------------------------------------------------------

void NewGambleLayer::onEnter() {
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    CCNode* die = readCCBIFitted(reader, kDiceLayout, nullptr, 0, 1, 0);
    CCBAnimationManager* player = die ? reader->getAnimationManager() : nullptr;
    if (die && player) {
        mEft = die;
        // The reader is autoreleased, so the die's player is retained here to outlive it; onExit
        // drops it.
        holdPlayer(m_diceAnimation, player);
        mEftRoot->addChild(die);
        die->setVisible(false);
    } else {
        // Without the die the draw still runs; only the roll is not seen.
        CCLog("NewGambleLayer: %s cannot be read; no die", kDiceLayout);
        mEft = nullptr;
    }
    setPricesShown(true);
    PopLayer::onEnter();
}

void NewGambleLayer::onExit() {
    // Leaving in the middle of a roll skips both showDice and recover, so the hold taken by
    // startRoll is ended here.
    ResourceMgr::instance()->holdAnnouncements(false);
    if (mEft) mEft->removeFromParentAndCleanup(true);
    // Events can still arrive after the exit; the null pointer makes the die's steps skip
    // themselves.
    mEft = nullptr;
    dropPlayer(m_diceAnimation);
    PopLayer::onExit();
}

// ---- Draw ------------------------------------------------------------------------------------

void NewGambleLayer::onDraw() {
    if (m_state != kReady) return;
    // The old result is forgotten before the request goes out, so the flag can only speak for this
    // draw.
    m_resultReceived = false;
    if (m_kind != LotteryStore::kDiceKind) return;
    // When the store does not send the draw, the layer stays ready and nothing on screen changes.
    if (!LotteryStore::instance()->sendDraw()) return;
    startRoll();
}

void NewGambleLayer::startRoll() {
    if (mEft) {
        mEft->setVisible(true);
        // The tumbling die stays hidden until the layout's "transform" has finished.
        if (CCNode* rolling = mEft->getChildByTag(kRollingDieTag)) rolling->setVisible(false);
    }
    setPricesShown(false);
    // The prize the server stores while the die rolls reaches the HUD's counters when the die
    // has landed; the price, paid before this, is shown at once.
    ResourceMgr::instance()->holdAnnouncements(true);
    // The state is set before the animation starts, because its completion is accepted only in
    // kTransform.
    m_state = kTransform;
    playLayout("transform");
}

void NewGambleLayer::completedAnimationSequenceNamed(const char* name) {
    // The state test matters as well as the name: if the answer was lost during "transform",
    // recover has already made the layer ready, and a late completion must not start a roll.
    if (std::strcmp(name, "transform") != 0 || m_state != kTransform) return;
    if (m_diceAnimation) m_diceAnimation->runAnimations("play1");
    if (mEft)
        if (CCNode* rolling = mEft->getChildByTag(kRollingDieTag)) rolling->setVisible(true);
    // No face has the number 0, so all six are hidden and only the tumbling die is seen.
    showFace(0);
    // The shortest roll is counted from here, not from the tap, so the time spent in "transform"
    // does not shorten it.
    m_timer = 0;
    m_state = kRolling;
}

void NewGambleLayer::onLotteryResult(const GameEvent& event) {
    const auto& result = static_cast<const LotteryResultEvent&>(event);
    // Only the dice pool's result answers the roll.
    if ((m_state != kTransform && m_state != kRolling) || result.kind != m_kind) return;
    // A result that comes during "transform" is kept as well; it is acted on only once the roll
    // has run its time.
    m_resultReceived = true;
    m_drawnRewardId = result.drawn;
}

void NewGambleLayer::onAnswerLost(const GameEvent& event) {
    // Once the result is in, a lost answer no longer matters and the roll ends in the usual way.
    const bool rolling = (m_state == kTransform || m_state == kRolling) && !m_resultReceived;
    if (!rolling ||
        static_cast<const AnswerLostEvent&>(event).answer != hashName(LotteryStore::kDrawAnswer))
        return;
    CCLog("NewGambleLayer: the result will not come; the roll ends without it");
    recover();
}

void NewGambleLayer::update(float dt) {
    refreshButtons();
    if (m_state == kShowing) {
        m_timer += dt;
        if (m_timer > kShowWon) {
            m_timer = 0;
            recover();
        }
    } else if (m_state == kRolling) {
        m_timer += dt;
        // The timer keeps running while the result is awaited: a result at 0.4 s is shown just
        // after 1 s, one at 2.5 s on the next frame.
        if (m_timer > kShortestRoll && m_resultReceived) {
            m_timer = 0;
            showDice();
            m_state = kShowing;
        }
    }
    refreshCountdown();
}

// Leaves the won cell alone on screen and turns the die to its number: a win in place 2 shows face
// 3. If two cells hold the drawn id, the first one wins and the later one is hidden. Without a
// match all the cells are hidden and no face appears.
void NewGambleLayer::showDice() {
    if (mEft)
        if (CCNode* rolling = mEft->getChildByTag(kRollingDieTag)) rolling->setVisible(false);
    bool found = false;
    for (int place = 0; place < kCells; ++place) {
        RewardIcon* cell = mRewardIcon[static_cast<size_t>(place)];
        if (found) {
            cell->setVisible(false);
        } else if (cell->isVisible() && static_cast<uint32_t>(cell->rewardId) == m_drawnRewardId) {
            found = true;
            showFace(place + 1);
        } else {
            cell->setVisible(false);
        }
    }
    if (!found) CCLog("NewGambleLayer: the drawn reward %u is in no cell", m_drawnRewardId);
    ResourceMgr::instance()->holdAnnouncements(false);
}

// Reached after the won cell has been shown and also straight from a lost answer, where showDice
// never ran; that is why the announcements are released here too.
void NewGambleLayer::recover() {
    ResourceMgr::instance()->holdAnnouncements(false);
    if (CCBAnimationManager* player = layoutPlayer()) player->runAnimations("recover");
    if (mEft) mEft->setVisible(false);
    setPricesShown(true);
    // The cells are shown before refreshAll, so that a cell whose reward has no row can be hidden
    // again by it.
    for (RewardIcon* cell : mRewardIcon) cell->setVisible(true);
    refreshAll();
    m_resultReceived = false;
    m_timer = 0;
    m_state = kReady;
}

void NewGambleLayer::showFace(int number) {
    if (!mEft) return;
    // Only the tags 1 to 6 are touched; the rolling die with its tag 999 is switched separately.
    for (int face = 1; face <= kCells; ++face)
        if (CCNode* child = mEft->getChildByTag(face)) child->setVisible(face == number);
}

void NewGambleLayer::setPricesShown(bool shown) {
    mRefreshCostPad->setVisible(shown);
    mGamblePad->setVisible(shown);
    // The close button goes with the prices, so it is not on offer during a roll.
    mCloseBtn->setVisible(shown);
}

// ---- Pool and prices -------------------------------------------------------------------------

void NewGambleLayer::onLotteryRefreshed(const GameEvent&) {
    refreshAll();
}

void NewGambleLayer::refreshAll() {
    refreshCells();
    refreshRefreshPanel();
    refreshDrawCost();
}

void NewGambleLayer::refreshCells() {
    const LotteryStore::Pool& ids = LotteryStore::instance()->idsOf(m_kind);
    RewardData* rewards = RewardData::instance();
    // The pool's index is used directly on the cells, so a pool must not hold more than kCells
    // ids.
    for (size_t place = 0; place < ids.size(); ++place) {
        const RewardInfo* row = rewards->find(static_cast<int32_t>(ids[place]));
        if (row == nullptr)
            CCLog("NewGambleLayer: pool reward %u has no row; its cell is hidden", ids[place]);
        // A missing row is passed on as null rather than skipped, or the cell would keep the
        // reward of the previous pool.
        mRewardIcon[place]->setReward(row, static_cast<int>(place));
    }
}

void NewGambleLayer::refreshRefreshPanel() {
    if (m_kind != LotteryStore::kDiceKind) return;
    const int16_t used = LotteryStore::instance()->refreshCount(m_kind);
    // The free pad and the diamond price exclude each other: the price appears with the first
    // refresh beyond the free ones. Both texts are written either way, and only the visibility
    // chooses between them.
    mFreePad->setVisible(used < LotteryStore::kFreeRefreshes);
    mFreeNum->setString(std::to_string(LotteryStore::kFreeRefreshes - used).c_str());
    const bool paid = used >= LotteryStore::kFreeRefreshes;
    mDiamIcon->setVisible(paid);
    mRefreshCost->setVisible(paid);
    const int32_t price = PlayerState::instance()->priceInfo[kRefreshPrice];
    mRefreshCost->setString(std::to_string(price).c_str());
    mRefreshCost->setColor(GoodsCard::priceColour(canPay(price)));
}

void NewGambleLayer::refreshDrawCost() {
    if (m_kind != LotteryStore::kDiceKind) return;
    const int32_t price = PlayerState::instance()->priceInfo[kDrawPrice];
    mGambleCost->setString(std::to_string(price).c_str());
    mGambleCost->setColor(GoodsCard::priceColour(canPay(price)));
}

void NewGambleLayer::refreshButtons() {
    const bool refreshGrey = LotteryStore::instance()->refreshPending() || m_state != kReady;
    const bool launchGrey = m_state != kReady;
    // Bit 0 is the refresh button, bit 1 the draw button: a pending refresh while ready gives 1,
    // any roll gives 3. The stored value starts at -1, which no state gives, so the first frame
    // sets both buttons.
    const int shown = (refreshGrey ? 1 : 0) | (launchGrey ? 2 : 0);
    if (shown == m_buttonsShown) return;
    m_buttonsShown = shown;
    mRefreshBtn->setGray(refreshGrey);
    mLanchBtn->setGray(launchGrey);
}

void NewGambleLayer::refreshCountdown() {
    const tagDWORDTime now = ServerClock::instance()->now();
    const int32_t left = tagDWORDTime::compare(nextRenewal(now), now);
    // A negative difference is shown as 0. The value is therefore never the initial -1 of
    // m_countdownShown, and the first frame always writes the text.
    const int seconds = left < 0 ? 0 : left;
    // A label is set again only when its text changes: setting it rebuilds its glyphs.
    if (seconds == m_countdownShown) return;
    m_countdownShown = seconds;
    ++m_countdownWrites;
    mRechargeTime->setString(UIHelpers::formatDuration(seconds).c_str());
    mRechargeTime->setVisible(true);
}

// ---- Layout ----------------------------------------------------------------------------------

// The three draw buttons of the layout all make the same diamond draw.
const LayoutButton<NewGambleLayer> NewGambleLayer::kButtons[] = {
    {"onClose", &NewGambleLayer::onClose},
    {"onRefresh", &NewGambleLayer::onRefresh},
    {"onGamble", &NewGambleLayer::onGamble},
    {"onGambleResGold", &NewGambleLayer::onGamble},
    {"onGambleResLumber", &NewGambleLayer::onGamble},
};

void NewGambleLayer::onRefresh(CCObject*, CCControlEvent) {
    if (m_state == kReady) LotteryStore::instance()->requestRefresh(m_kind);
}

void NewGambleLayer::onGamble(CCObject*, CCControlEvent) {
    onDraw();
}

void NewGambleLayer::onLayoutBound() {
    const int before = m_kind;
    m_kind = LotteryStore::kDiceKind;
    // Binding again with the same kind does not refill the cells and prices.
    if (m_kind != before) refreshAll();
}
