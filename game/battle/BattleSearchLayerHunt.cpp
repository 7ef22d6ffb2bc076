/*
 * Recomputes the hunt and yinglingdian pages from the current game state on each updatePages call,
 * which also hides an old cue and updates the contest page. Events cover what happens between
 * those calls, such as changed meat or a refresh. A hunt refresh toggles an open door and sets a
 * flag; updateHuntPage later sees the door closed and posts the reopening. loadPages has to run
 * before the first update, because the hunt button's resting place is read there.
 */
#include <optional>

#include "engine/CCProtocols.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/HubPageEvents.h"
#include "game/battle/RefreshRouShanNotice.h"
#include "game/data/ContestDataEvent.h"
#include "game/data/HeroEvents.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CoverButton.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/openPopup.h"

// The hunt (page 1) and yinglingdian (page 2) pages behind the hub's door, and what the three
// pages share: their events and the per-frame update.

namespace {

// The lobby levels of the pages: below kBattleSearchLayerHuntPagesFrom the doors are hidden; the
// hunt opens from kBattleSearchLayerHuntHuntFrom; the yinglingdian and the contest from
// kBattleSearchLayerHuntModesFrom, as do the hunt's paid buttons.
constexpr int32_t kBattleSearchLayerHuntPagesFrom = 3;
constexpr int32_t kBattleSearchLayerHuntHuntFrom = 4;
constexpr int32_t kBattleSearchLayerHuntModesFrom = 5;
constexpr int32_t kSecondsPerHour = 3600;
// A refreshed page re-opens once the server clock is this many seconds past the refresh.
constexpr int32_t kBattleSearchLayerHuntReopenSeconds = 1;
// The cue hides itself once the server clock is more than this many seconds past its showing.
constexpr int32_t kCueSeconds = 10;
constexpr int kBattleSearchLayerHuntPopupZ = 2;
constexpr int kYinglingdianFlags = CloudScene::kCleanupOld | CloudScene::kThroughCloud;
constexpr char kHuntBoxLayout[] = "layout/interface/unsealrefurbish.ccbi";

const ccColor3B kBattleSearchLayerHuntWhite = {255, 255, 255};
const ccColor3B kBattleSearchLayerHuntRed = {255, 0, 0};

// Sets a label's colour only when it changes.
void setColour(CCNode* node, const ccColor3B& colour) {
    // The colour interface is a separate base from CCNode, so it is reached by a cross cast. A
    // null node or one without colour is passed over.
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
    if (!rgba) return;
    const ccColor3B now = rgba->getColor();
    if (now.r != colour.r || now.g != colour.g || now.b != colour.b) rgba->setColor(colour);
}

}  // namespace

void BattleSearchLayer::loadPages() {
    // placeHuntButtons moves this button to the centre and back, so the layout's own x must be
    // saved before the first move.
    m_roshanX = mRoshan->getPositionX();
}

void BattleSearchLayer::subscribePages(bool on) {
    // One table serves both subscribing and unsubscribing, so a handler added here is also taken
    // off when on is false. The contest page's handlers are in it too.
    const std::pair<GameEventId, void (BattleSearchLayer::*)(const GameEvent&)> events[] = {
        {MeatHillChangedEvent::kId, &BattleSearchLayer::onMeatHillChanged},
        {RoshanRefreshedEvent::kId, &BattleSearchLayer::onRoshanRefreshed},
        {OpenRoshanDoorEvent::kId, &BattleSearchLayer::onOpenRoshanDoor},
        {ContestCardDetailEvent::kId, &BattleSearchLayer::onCardDetail},
        {ContestOpponentSelectedEvent::kId, &BattleSearchLayer::onOpponentSelected},
        {OpenMatchDoorEvent::kId, &BattleSearchLayer::onOpenMatchDoor},
        {ContestListResetEvent::kId, &BattleSearchLayer::onContestListReset},
        {MatchRefreshedEvent::kId, &BattleSearchLayer::onMatchRefreshed},
        {SoulProbabilityBoughtEvent::kId, &BattleSearchLayer::onSoulBought},
        {BattleHubRefreshEvent::kId, &BattleSearchLayer::onHubRefresh},
        {ContestDataEvent::kId, &BattleSearchLayer::onContestData},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

CCNode* BattleSearchLayer::popupRoot() {
    // Popups hang on the hub's parent, beside the hub and not inside it. The result is null while
    // the hub has no parent.
    return getParent();
}

void BattleSearchLayer::setGrey(CCNode* node, bool grey) {
    // CoverButton is tried first because it has its own grey call. Other nodes must offer
    // CCGrayScaleProtocol; one that does not, or a null node, ends in the trap.
    if (auto* cover = dynamic_cast<CoverButton*>(node)) {
        cover->setGray(grey);
        return;
    }
    auto* greyable = dynamic_cast<CCGrayScaleProtocol*>(node);
    if (!greyable) CC_TRAP("a battle hub member that cannot grey");
    if (greyable->isGrayScale() != grey) greyable->setGrayScale(grey);
}

void BattleSearchLayer::setShown(CCNode* node, bool shown) {
    // The node is used without a null check, so callers must pass a member that exists.
    if (node->isVisible() != shown) node->setVisible(shown);
}

void BattleSearchLayer::updatePages() {
    updateHuntPage();
    updateYinglingdianPage();
    // The comparison is strict: a cue shown at second 100 is still there at 110 and is toggled
    // away from 111.
    if (m_cueShown &&
        tagDWORDTime::compare(ServerClock::instance()->now(), m_cueTime) > kCueSeconds)
        toggleCue();
    updateContestPage();
}

// The notice of a page's window: hidden title and open or closed text without a countdown,
// else the hours left (under one: "roshan_notice_time_less").
void BattleSearchLayer::updateCountdown(CCNode* title, CCLabelProtocol* notice, int32_t seconds,
                                        bool open) {
    StringTable& strings = StringTable::shared();
    // Exactly -1 means there is no countdown. Zero still counts as one and ends in the text for
    // less than an hour.
    if (seconds == -1) {
        setShown(title, false);
        setLabel(notice, strings.get(open ? "roshan_notice_open" : "roshan_notice_close"));
        return;
    }
    setShown(title, true);
    if (seconds < kSecondsPerHour) {
        setLabel(notice, strings.get("roshan_notice_time_less"));
        return;
    }
    // Hours are rounded down: 3600 to 7199 seconds read as 1 and 7200 as 2.
    setLabel(notice, fillPlaceholder(strings.get("roshan_notice_time"), 'd',
                                     std::to_string(seconds / kSecondsPerHour)));
}

// --- The hunt ---------------------------------------------------------------------------------

bool BattleSearchLayer::huntMeat(int32_t& full, int32_t& left) const {
    // The level picks the hill, and the hill's instance id finds both the fixed row and the
    // player's progress. The outputs are written only when both exist, so on false the caller's
    // starting values stand.
    const MeatHillRow* hill =
        InstanceData::instance()->meatHillFor(PlayerState::instance()->lobbyLevel());
    if (!hill) return false;
    const InstanceRow* row = InstanceData::instance()->findInstance(hill->instanceId);
    const InstanceProgress* progress = InstanceManager::instance()->progressOf(hill->instanceId);
    if (!row || !progress) return false;
    full = row->meat;
    left = progress->meat;
    return true;
}

void BattleSearchLayer::showRoshanMeat() {
    if (!m_read) return;
    // The chest is hidden before the lookup, so it goes away even when there is no meat to show.
    setShown(mChestRoot, false);
    int32_t full = 0, left = 0;
    if (!huntMeat(full, left)) {
        // Without the hunt's row or its progress there is no meat to show.
        CCLog("BattleSearchLayer: no hunt row or progress at lobby level %d",
              PlayerState::instance()->lobbyLevel());
        setLabel(mRoshanMeat, "");
        // -1 stands for no number shown and so stays distinct from a hunt with 0 meat left.
        m_shownRoshanMeat = -1;
        return;
    }
    // A fresh hunt that was not opened by payment shows its full meat, whatever the progress
    // holds. With 100 in the row and 40 in the progress it shows 100; in other cases it shows 40.
    const bool unpaidFresh =
        InstanceManager::instance()->isFreshHunt() &&
        PlayerState::instance()->record().u32At(PlayerRecord::kMeatHillOpenTime) == 0;
    showRoshanMeat(unpaidFresh ? full : left);
}

void BattleSearchLayer::showRoshanMeat(int32_t meat) {
    setLabel(mRoshanMeat, std::to_string(meat));
    m_shownRoshanMeat = meat;
}

void BattleSearchLayer::onMeatHillChanged(const GameEvent&) {
    showRoshanMeat();
}

void BattleSearchLayer::onRoshanRefreshed(const GameEvent&) {
    // The door, flag and time are handled before the m_read check, so a refresh that comes before
    // the layout is ready is still remembered.
    if (m_doorState == kDoorOpen) toggleDoor(1);
    m_roshanRefreshed = true;
    m_roshanRefreshTime = ServerClock::instance()->now();
    if (!m_read) return;
    setShown(mChestRoot, false);
    int32_t full = 0, left = 0;
    // Shows the full amount directly and does not consult the progress, which may still hold the
    // count from before the refresh.
    if (huntMeat(full, left)) showRoshanMeat(full);
}

void BattleSearchLayer::onOpenRoshanDoor(const GameEvent&) {
    toggleDoor(1);
}

void BattleSearchLayer::onClickedRoshan(CCObject*, CCControlEvent) {
    const MeatHillRow* hill =
        InstanceData::instance()->meatHillFor(PlayerState::instance()->lobbyLevel());
    int32_t full = 0, left = 0;
    // huntMeat is called here for its result alone: the stage is entered only if both the hunt's
    // row and its progress exist. The two amounts are not used.
    if (!hill || !huntMeat(full, left)) {
        CCLog("BattleSearchLayer: no hunt to enter at lobby level %d",
              PlayerState::instance()->lobbyLevel());
        return;
    }
    InstanceManager::instance()->tryEnterStage(hill->instanceId, 1);
}

void BattleSearchLayer::onClickedRoshanRefresh(CCObject*, CCControlEvent) {
    PlayerRecord& record = PlayerState::instance()->record();
    // A non-zero time means the refresh has been used, so no box opens. updateHuntPage hides the
    // button by the same field, and this check covers a tap that still gets through.
    if (record.u32At(PlayerRecord::kMeatHillRefreshTime) != 0) return;
    if (auto* box = dynamic_cast<RefreshRouShanNotice*>(
            openPopup(kHuntBoxLayout, "RefreshRouShanNotice", RefreshRouShanNoticeLoader::loader(),
                      this, popupRoot(), 1, 1, 1, kBattleSearchLayerHuntPopupZ, 0)))
        box->showFor(RefreshRouShanNotice::kRefresh,
                     record.i32At(PlayerRecord::kRoshanRefreshPrice));
}

void BattleSearchLayer::onClickedRoshanOpen(CCObject*, CCControlEvent) {
    // The same box and layout serve opening and refreshing; showFor tells it which. The opening
    // price is a constant, while the refresh price comes from the player's record.
    if (auto* box = dynamic_cast<RefreshRouShanNotice*>(
            openPopup(kHuntBoxLayout, "RefreshRouShanNotice", RefreshRouShanNoticeLoader::loader(),
                      this, popupRoot(), 1, 1, 1, kBattleSearchLayerHuntPopupZ, 0)))
        box->showFor(RefreshRouShanNotice::kOpen, RefreshRouShanNotice::kOpenPrice);
}

// The hunt button centred alone, or at its place beside the refresh or open button.
void BattleSearchLayer::placeHuntButtons(bool huntShown, bool centred, bool greyed,
                                         bool refreshShown, bool openShown) {
    CCNode* hunt = mRoshan;
    float x = m_roshanX;
    // Centred takes priority over the other flags: the hunt button is shown even if huntShown is
    // false, and both paid buttons are hidden. In a parent 300 wide its x becomes 150; without a
    // parent it keeps m_roshanX.
    if (centred)
        if (CCNode* parent = hunt->getParent()) x = parent->getContentSize().width / 2;
    if (hunt->getPositionX() != x) hunt->setPositionX(x);
    setShown(mRoshan, huntShown || centred);
    setGrey(mRoshan, greyed);
    setShown(mRoshanRefresh, !centred && refreshShown);
    setShown(mRoshanOpen, !centred && openShown);
}

void BattleSearchLayer::updateHuntPage() {
    const InstanceManager* instances = InstanceManager::instance();
    const PlayerRecord& record = PlayerState::instance()->record();
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    const bool open = instances->roshanOpen();
    // In both fields zero means not done, so any other value marks the hunt as opened by payment
    // or already refreshed.
    const bool paid = record.u32At(PlayerRecord::kMeatHillOpenTime) != 0;
    const bool refreshed = record.u32At(PlayerRecord::kMeatHillRefreshTime) != 0;
    // The paid buttons' prices, red while the player cannot pay them.
    const int32_t refreshPrice = record.i32At(PlayerRecord::kRoshanRefreshPrice);
    const ResourceMgr* purse = ResourceMgr::instance();
    setLabel(mRefreshCost, std::to_string(refreshPrice));
    setColour(mRefreshCost,
              GoodsCard::priceColour(purse->isEnough(ResourceMgr::kDiamonds, refreshPrice, false)));
    setLabel(mOpenCost, std::to_string(RefreshRouShanNotice::kOpenPrice));
    setColour(mOpenCost, GoodsCard::priceColour(purse->isEnough(
                             ResourceMgr::kDiamonds, RefreshRouShanNotice::kOpenPrice, false)));

    if (open) {
        int32_t full = 0, left = 0;
        const bool known = huntMeat(full, left);
        // A fresh hunt counts as untouched, whatever the progress says, so no refresh is offered
        // for it.
        const int32_t remaining = instances->isFreshHunt() ? full : left;
        // The refresh button appears only when meat is missing, the level is at least 5 and no
        // refresh was made. With 40 of 100 left at level 5 both buttons show; with 100 of 100 the
        // hunt button stands alone. Unknown amounts also leave it alone.
        if (!known || remaining == full || lobby < kBattleSearchLayerHuntModesFrom || refreshed)
            placeHuntButtons(true, true, false, false, false);
        else
            placeHuntButtons(true, false, false, true, false);
    } else if (paid) {
        // While the hunt is closed, a paid one keeps its button usable, a level below 5 shows it
        // greyed, and from level 5 only the open button is offered.
        placeHuntButtons(true, true, false, false, false);
    } else if (lobby < kBattleSearchLayerHuntModesFrom) {
        placeHuntButtons(true, true, true, false, false);
    } else {
        placeHuntButtons(false, false, false, false, true);
    }
    setShown(mRoshanShadow, !open);
    setShown(mRoshanPic, open);

    // Below the hunt's lobby level its countdown has nothing to tell: its plate goes with it.
    if (lobby < kBattleSearchLayerHuntHuntFrom) setShown(mNoticeRoot, false);
    // The buttons and prices above are set at all levels; from here the level decides the door.
    // Level 2 hides it, level 3 shows it greyed without its glow, and from 4 it follows the hunt's
    // state.
    if (lobby < kBattleSearchLayerHuntPagesFrom) {
        setShown(mDoorRoot, false);
        return;
    }
    setShown(mDoorRoot, true);
    if (lobby < kBattleSearchLayerHuntHuntFrom) {
        setShown(mRoshanBG, false);
        setGrey(mDoorBtn, true);
        setShown(mBtnEffectRoot, false);
        return;
    }
    setShown(mBtnEffectRoot, open);
    setGrey(mDoorBtn, false);
    // The plate and background are touched only with the door closed, so this update does not
    // disturb them while it is open or moving.
    if (m_doorState == kDoorClosed) {
        setShown(mNoticeRoot, true);
        setShown(mRoshanBG, false);
        if (m_roshanRefreshed &&
            tagDWORDTime::compare(ServerClock::instance()->now(), m_roshanRefreshTime) >=
                kBattleSearchLayerHuntReopenSeconds) {
            // Clearing the flag before posting keeps the next update from posting again. If the
            // door is still closing when the second has passed, the reopening waits until it is
            // closed.
            m_roshanRefreshed = false;
            m_roshanRefreshTime = tagDWORDTime();
            GameEventBus::instance()->post(OpenRoshanDoorEvent());
        }
    }

    // An open hunt counts down to its closing, a paid one to its free opening, and any other to
    // its opening. Only that last title is red, while the notice below is red whenever the hunt is
    // closed.
    setLabel(mNoticeTitle, StringTable::shared().get(open   ? "roshan_notice_close_title"
                                                     : paid ? "roshan_notice_free_open_title"
                                                            : "roshan_notice_open_title"));
    setColour(mNoticeTitle, open || paid ? kBattleSearchLayerHuntWhite : kBattleSearchLayerHuntRed);
    setColour(mNotice, open ? kBattleSearchLayerHuntWhite : kBattleSearchLayerHuntRed);
    // Comes last because it has the final say on the title: without a countdown it hides the title
    // just set.
    updateCountdown(mNoticeTitle, mNotice, instances->secondsToMeatHillChange(), open);
}

// --- The yinglingdian -------------------------------------------------------------------------

void BattleSearchLayer::updateYinglingdianPage() {
    const bool open = InstanceManager::instance()->yinglingdianOpen();
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    // The two side buttons are greyed before the level checks, so they follow the opening state at
    // every level.
    setGrey(mScourge, !open);
    setGrey(mSentine, !open);
    if (lobby < kBattleSearchLayerHuntPagesFrom) {
        setShown(mSPDoor, false);
        return;
    }
    setShown(mSPDoor, true);
    // At levels 3 and 4 the door stands greyed without its glow, and the return leaves the title
    // and countdown untouched.
    if (lobby < kBattleSearchLayerHuntModesFrom) {
        setGrey(mSPEnterBtn, true);
        setShown(mSPEftRoot, false);
        return;
    }
    setShown(mSPEftRoot, open);
    setGrey(mSPEnterBtn, false);
    // As on the hunt page, the pad and background are reset only with the door closed.
    if (m_doorState == kDoorClosed) {
        setShown(mSPPad, true);
        setShown(mSPBG, false);
    }
    setLabel(mSPTitle, StringTable::shared().get(open ? "roshan_notice_close_title"
                                                      : "roshan_notice_open_title"));
    setColour(mSPTitle, open ? kBattleSearchLayerHuntWhite : kBattleSearchLayerHuntRed);
    setColour(mSPNotice, open ? kBattleSearchLayerHuntWhite : kBattleSearchLayerHuntRed);
    // The same countdown helper as the hunt's is used, so -1 hides this title too and leaves just
    // the open or closed text.
    updateCountdown(mSPTitle, mSPNotice, InstanceManager::instance()->secondsToYinglingdianChange(),
                    open);
}

void BattleSearchLayer::onLanchScourge(CCObject*, CCControlEvent) {
    startYinglingdian(1);
}

void BattleSearchLayer::onLanchSentine(CCObject*, CCControlEvent) {
    startYinglingdian(2);
}

// No battle of the day's count is taken.
void BattleSearchLayer::startYinglingdian(uint32_t side) {
    // The side is 1 from onLanchScourge and 2 from onLanchSentine. A busy request stops here, so a
    // second tap during the first one sends nothing and does not enter the battle twice.
    if (!InstanceManager::instance()->yinglingdianOpen() || m_request->isBusy()) return;
    // The callback ignores its result, and enterBattle follows at once without waiting for the
    // reply.
    m_request->combatYinglingdian([](const std::optional<OpponentData>&) {}, side, 0, std::nullopt);
    enterBattle("", kYinglingdianFlags);
}
