/*
 * Runs the hub's door, its frame-by-frame labels and the starts of its battles. The starts shown
 * here share one pattern: drop the call if the shared request is busy, set the request going, then
 * let enterBattle() bring in the clouds, whose ready test asks that same request. The door is a
 * small state machine: toggleDoor() begins a move, the end of the animation settles it, and
 * showDoorHalves() derives what is visible from the state. The node pointers are null until
 * onLayoutBound() sets m_read, so the showing and door methods test that flag before touching
 * them.
 */
#include "game/battle/BattleSearchLayer.h"

#include <cstring>
#include <optional>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/battle/CombatScene.h"
#include "game/battle/ContestMatchBtn.h"
#include "game/battle/HubPageEvents.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/battle/battleSearchPrice.h"
#include "game/battle/makeBattleScene.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/data/clearStaleHuntRefresh.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/CoverButton.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/SoulTip.h"
#include "game/ui/TouchesSwallower.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/readWithLoaders.h"
#include "game/ui/setSearchBattleButtonText.h"

namespace {

// A search paid in gold from the hub.
constexpr uint32_t kGoldSearch = 0;
// The clouds of a player search and a first instance, and of every other start.
constexpr int kSearchFlags =
    CloudScene::kCleanupOld | CloudScene::kThroughCloud | CloudScene::kNoEffect;
constexpr int kStageFlags = CloudScene::kCleanupOld | CloudScene::kThroughCloud;
// The lobby levels from which the hunt's notice and the yinglingdian pad show.
constexpr int32_t kHuntNoticeAbove = 3;
constexpr int32_t kYinglingdianFrom = 5;
// The lobby level from which the hunt's door opens (one below it answers a notice).
constexpr int32_t kHuntFrom = 4;

}  // namespace

BattleSearchLayer* BattleSearchLayer::create() {
    return UIFactory::createInitialised<BattleSearchLayer>();
}

BattleSearchLayer* BattleSearchLayer::read(CCObject* owner, CCBAnimationManager** animations) {
    // The cast also turns a root of another class into null, so a caller has a single failure
    // value to test.
    return dynamic_cast<BattleSearchLayer*>(
        readWithLoaders({{"BattleSearchLayer", BattleSearchLayerLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()},
                         {"InstEnterItem", InstEnterItemLoader::loader()},
                         {"TouchesSwallower", TouchesSwallowerLoader::loader()},
                         {"ChapterItem", ChapterItemLoader::loader()},
                         {"InstChapterNode", InstChapterNodeLoader::loader()},
                         {"RewardBtn", RewardBtnLoader::loader()},
                         {"InstEntranceNode", InstEntranceNodeLoader::loader()},
                         {"ContestMatchBtn", ContestMatchBtnLoader::loader()},
                         {"SoulTip", SoulTipLoader::loader()}},
                        "layout/interface/zdss_xg01.ccbi", owner, 0, animations));
}

BattleSearchLayer::BattleSearchLayer()
    : PopLayer(false), m_request(std::make_shared<OpponentDataRequest>()) {
    // Events can arrive from here on, before a layout is bound; refresh() and the door methods
    // therefore have to cope with an unread hub.
    subscribeAll(true);
    subscribePages(true);
}

BattleSearchLayer::~BattleSearchLayer() {
    // The subscriptions go first, so that no event posted during the teardown reaches a hub whose
    // members are already being released.
    subscribePages(false);
    subscribeAll(false);
    // Still set when the hub goes away before the warning was answered: this balances the retain
    // in onClickedSearch().
    if (m_warning) m_warning->release();
    for (CCBAnimationManager* animations : m_effectAnimations) dropEffect(animations);
    dropEffect(m_chestAnimations);
}

void BattleSearchLayer::subscribeAll(bool on) {
    // One table serves both directions, so an event added here is also unsubscribed by the
    // destructor.
    const std::pair<GameEventId, void (BattleSearchLayer::*)(const GameEvent&)> events[] = {
        {MsgboxResultEvent::kId, &BattleSearchLayer::onMsgboxResult},
        {SearchBattlerEvent::kId, &BattleSearchLayer::onSearchBattler},
        {TranscriptConfirmEvent::kId, &BattleSearchLayer::onTranscriptConfirm},
        {InstanceStageEnterEvent::kId, &BattleSearchLayer::onStageEnter},
        {InstanceDataChangedEvent::kId, &BattleSearchLayer::onDataChanged},
        {InstanceChapterClearedEvent::kId, &BattleSearchLayer::onChapterCleared},
        {InstanceChapterSelectedEvent::kId, &BattleSearchLayer::onChapterSelected},
        {InstanceChapterDetailEvent::kId, &BattleSearchLayer::onChapterDetail},
        {InstanceGroupDetailEvent::kId, &BattleSearchLayer::onGroupDetail},
        {ShowTranscriptPromptEvent::kId, &BattleSearchLayer::onShowTranscriptPrompt},
        {ShowGroupAwardEvent::kId, &BattleSearchLayer::onShowGroupAward},
        {ShowContestPromptEvent::kId, &BattleSearchLayer::onShowContestPrompt},
        {StartContestBattleEvent::kId, &BattleSearchLayer::onStartContestBattle},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

// --- Layout -----------------------------------------------------------------------------------

const LayoutButton<BattleSearchLayer> BattleSearchLayer::kButtons[] = {
    {"onClickedSearch", &BattleSearchLayer::onClickedSearch},
    {"mOnClickedBattle", &BattleSearchLayer::onClickedBattle},
    {"onClickedSel", &BattleSearchLayer::onNothing},
    {"onClickedExit", &BattleSearchLayer::onClickedExit},
    {"onSPExit", &BattleSearchLayer::onClickedExit},
    {"onClickedOpen", &BattleSearchLayer::onClickedOpen},
    {"onClickedOpenSP", &BattleSearchLayer::onClickedOpenSP},
    {"onClickedOpenMatch", &BattleSearchLayer::onClickedOpenMatch},
    {"onClickedRoshan", &BattleSearchLayer::onClickedRoshan},
    {"onClickedRoshanRefresh", &BattleSearchLayer::onClickedRoshanRefresh},
    {"onClickedRoshanOpen", &BattleSearchLayer::onClickedRoshanOpen},
    {"onLanchScourge", &BattleSearchLayer::onLanchScourge},
    {"onLanchSentine", &BattleSearchLayer::onLanchSentine},
    {"onClickedPlayer1", &BattleSearchLayer::onClickedPlayer1},
    {"onPlayer1", &BattleSearchLayer::onPlayer1},
    {"mOnClickedScore", &BattleSearchLayer::onClickedScore},
    {"onClickedRefreshMatch", &BattleSearchLayer::onClickedRefreshMatch},
    {"onSoulBtn", &BattleSearchLayer::onSoulBtn},
    {"on_show_cue", &BattleSearchLayer::onShowCue},
};

std::vector<CCNode*> BattleSearchLayer::effectRoots() const {
    // Entries can be null: the hunt's and the search button's roots are optional in the layout,
    // and none is set before binding.
    return {mBtnEffectRoot, mSPEftRoot, mMatchEftRoot, mHuntEffectRoot, mSearchEffectRoot};
}

void BattleSearchLayer::onLayoutBound() {
    // The typed lists are the scroll views' own containers, so they are looked up once here and
    // kept as plain pointers. A layout with other content traps at once rather than failing at the
    // first use.
    m_entranceNode = dynamic_cast<InstEntranceNode*>(mInstSV->getContainer());
    m_chapterNode = dynamic_cast<InstChapterNode*>(mChapterSV->getContainer());
    if (!m_entranceNode || !m_chapterNode) CC_TRAP("the battle hub's lists lack their content");
    // Has to precede the calls below: refresh() returns at once while the flag is false, and the
    // first showing would stay empty.
    m_read = true;
    readTranscriptPrompt();
    loadPages();
    refresh();
    // The halves are plain controls without a layout callback, so they are wired by hand. They
    // stay visible while the door moves, but onClickedExit() ignores a touch then.
    for (CCControl* half : {mLeftDoor, mRightDoor})
        half->addTarget(this, cccontrol_selector(BattleSearchLayer::onClickedExit),
                        CCControlEventTouchDown);
    loadEffects();
}

// --- Showing ----------------------------------------------------------------------------------

void BattleSearchLayer::refresh() {
    if (!m_read) return;
    // The stage map returns to its origin without scrolling there, so each showing starts from the
    // same place.
    mInstSV->setContentOffset(CCPointZero, false);
    const int32_t price = battleSearchPrice();
    auto* priceLabel = mSearchPrice;
    priceLabel->setString(std::to_string(price).c_str());
    priceLabel->setColor(GoodsCard::priceColour(
        ResourceMgr::instance()->isEnough(ResourceMgr::kGold, price, false)));
    setSearchBattleButtonText(mBattleBMFont);
    refreshLists();
    // Puts away a detail panel left open by the previous showing.
    mPad->setVisible(false);
    setLabel(mRepNow, std::to_string(PlayerState::instance()->record().level()));
    refreshSoulButton();
}

void BattleSearchLayer::onEnter() {
    // The hub is kept between showings and may have been left with its door open or half way.
    // State and picture are reset together; a leftover kDoorOpening would make toggleDoor() ignore
    // every tap.
    m_doorState = kDoorClosed;
    if (m_animations) m_animations->runAnimations("reset");
    restartEffects();
    if (m_read) {
        const int32_t lobby = PlayerState::instance()->lobbyLevel();
        // The two limits compare differently: above 3 means from lobby level 4, while the pad
        // appears from level 5 itself.
        mNoticeTitle->setVisible(lobby > kHuntNoticeAbove);
        mNotice->setVisible(lobby > kHuntNoticeAbove);
        mSPPad->setVisible(lobby >= kYinglingdianFrom);
        showDoorHalves();
        showRoshanMeat();
    }
    PopLayer::onEnter();
}

void BattleSearchLayer::update(float) {
    // Comes before the m_read test because it works on the player's record and needs no nodes.
    clearStaleHuntRefresh(PlayerState::instance()->record(), ServerClock::instance()->now());
    if (!m_read) return;
    updateBattleCount();
    // The stage map moves with the hub's pages: its controls take touches only inside its
    // window where it is now.
    mInstSV->updateTouchRects();
    updatePages();
}

void BattleSearchLayer::updateBattleCount() {
    const InstanceManager* instances = InstanceManager::instance();
    // A negative count is shown as zero: -1 reads "0/5".
    const int32_t count = instances->battleCount();
    setLabel(mLeftCnt, std::to_string(count < 0 ? 0 : count) + "/" + std::to_string(kFullBattles));
    // With the battles full there is no refill to wait for, so a text takes the countdown's place;
    // "N/A" stands in when the string table lacks it.
    if (count >= kFullBattles) {
        const char* full = StringTable::shared().find("battle_refill_full");
        setLabel(mLeftSec, full ? full : "N/A");
        return;
    }
    // Seconds elapsed since the last refill. It is negative when that time lies ahead of the
    // server clock; the full interval is then shown, not a longer one. With 90 seconds elapsed,
    // the label shows kRefillSeconds - 90.
    const int32_t since =
        tagDWORDTime::compare(ServerClock::instance()->now(), instances->lastRefillTime());
    const int32_t left =
        since < 0 ? InstanceManager::kRefillSeconds : InstanceManager::kRefillSeconds - since;
    setLabel(mLeftSec, UIHelpers::formatDuration(left));
}

// A label is set only when its text changes: a bitmap label lays its letters out anew on every
// set.
void BattleSearchLayer::setLabel(CCLabelProtocol* label, const std::string& text) {
    if (text != label->getString()) label->setString(text.c_str());
}

// --- Door -------------------------------------------------------------------------------------

void BattleSearchLayer::toggleDoor(int page) {
    // The page counts only when opening, and is chosen as the move begins so that it is already in
    // place behind the parting halves. While the door moves neither branch applies: the tap is
    // dropped until completedAnimationSequenceNamed() settles the state.
    if (m_doorState == kDoorClosed) {
        if (m_animations) m_animations->runAnimations("open");
        m_doorState = kDoorOpening;
        showPage(page);
    } else if (m_doorState == kDoorOpen) {
        if (m_animations) m_animations->runAnimations("close");
        m_doorState = kDoorClosing;
    }
    showDoorHalves();
}

void BattleSearchLayer::completedAnimationSequenceNamed(const char* name) {
    // The names match those toggleDoor() runs. Another timeline, such as "reset", leaves the state
    // as it is.
    if (std::strcmp(name, "open") == 0)
        m_doorState = kDoorOpen;
    else if (std::strcmp(name, "close") == 0)
        m_doorState = kDoorClosed;
    if (m_read) showDoorHalves();
}

void BattleSearchLayer::showPage(int page) {
    if (!m_read) return;
    // Each line both shows and hides, so opening on page 2 also clears what page 1 or 3 left
    // visible.
    mRoshanBG->setVisible(page == 1);
    mNoticeRoot->setVisible(page == 1);
    mSPBG->setVisible(page == 2);
    mSPPad->setVisible(page == 2);
    mMatchBG->setVisible(page == 3);
}

void BattleSearchLayer::showDoorHalves() {
    if (!m_read) return;
    // Also true for a fully open door: its halves must stay visible there, since a touch on them
    // closes it.
    const bool moving = m_doorState != kDoorClosed;
    mLeftDoor->setVisible(moving);
    mRightDoor->setVisible(moving);
    // A page lies over the chapter list and the stage map: they are put away with it, so that
    // nothing of them shows or takes a touch through the page.
    if (CCNode* lists = mChapterSV->getParent()) lists->setVisible(!moving);
    // The backgrounds are hidden only once the door is shut, so the page remains in view during
    // the closing animation.
    if (moving) return;
    for (CCNode* background : {mRoshanBG, mSPBG, mMatchBG}) background->setVisible(false);
}

// Closes the whole hub, not the door, and starts no battle.
void BattleSearchLayer::onClickedBattle(CCObject*, CCControlEvent) {
    close();
}

void BattleSearchLayer::onClickedExit(CCObject*, CCControlEvent) {
    // The state is tested first because toggleDoor() on a closed door would open it. The page
    // passed is not used when closing.
    if (m_doorState == kDoorOpen) toggleDoor(0);
}

// Each door opens from its lobby level and answers a notice below it.
void BattleSearchLayer::onClickedOpen(CCObject*, CCControlEvent) {
    // With kHuntFrom at 4, the notice answers lobby level 3.
    if (PlayerState::instance()->lobbyLevel() == kHuntFrom - 1) {
        GameEventBus::instance()->post(NoticeTextEvent("roshan_not_ready", 0));
        return;
    }
    // Hides the chest just before the hunt's page opens. The same button also closes an open door,
    // and then the chest is left alone.
    if (m_doorState == kDoorClosed && m_read) setShown(mChestRoot, false);
    toggleDoor(1);
}

void BattleSearchLayer::onClickedOpenSP(CCObject*, CCControlEvent) {
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    // Lobby levels 3 and 4 get the notice; from 5 the door moves.
    if (lobby >= kHuntFrom - 1 && lobby < kYinglingdianFrom) {
        GameEventBus::instance()->post(NoticeTextEvent("sp_not_ready", 0));
        return;
    }
    toggleDoor(2);
}

void BattleSearchLayer::onClickedOpenMatch(CCObject*, CCControlEvent) {
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    if (lobby >= kHuntFrom - 1 && lobby < kYinglingdianFrom) {
        GameEventBus::instance()->post(NoticeTextEvent("match_not_ready", 0));
        return;
    }
    // Tested after the level, so a player at level 3 or 4 hears about the level even while no
    // contest is running.
    if (!InstanceManager::instance()->contestOpen()) {
        GameEventBus::instance()->post(NoticeTextEvent("match_not_open", 0));
        return;
    }
    openContestDoor();
}

// --- Battles ----------------------------------------------------------------------------------

void BattleSearchLayer::onClickedSearch(CCObject*, CCControlEvent) {
    DefenceTimeManager* defence = DefenceTimeManager::instance();
    // While protection time remains, this tap only opens the warning; the search itself continues
    // in onMsgboxResult() after an OK.
    if (defence->secondsLeft() > 0) {
        // A second tap replaces the box, so the reference to the earlier one is given back first.
        // The new box is retained so that the pointer remains valid for the parent test even after
        // the box has left the screen.
        if (m_warning) m_warning->release();
        m_warning =
            CommonMsgbox::show(this, CommonMsgbox::kLostDefenceTag, "notice", "notice_lost_def");
        if (m_warning) m_warning->retain();
        defence->lostPending = 1;
        return;
    }
    // Without this test a second tap during a pending load would spend the gold twice.
    if (m_request->isBusy()) return;
    searchPaying(battleSearchPrice(), true);
}

// Only the hub's own warning, while it is open, starts a search: another box's OK with the same
// tag must spend nothing.
void BattleSearchLayer::onMsgboxResult(const GameEvent& event) {
    const auto& result = static_cast<const MsgboxResultEvent&>(event);
    if (result.tag != CommonMsgbox::kLostDefenceTag || !m_warning) return;
    // Read before the release, which may destroy the box. A box without a parent is no longer on
    // screen, so the answer came from another one.
    const bool ours = m_warning->getParent() != nullptr;
    m_warning->release();
    m_warning = nullptr;
    // The warning is already forgotten here, whatever the answer, so one box can start at most one
    // search.
    if (!ours || !result.ok || m_request->isBusy()) return;
    searchPaying(battleSearchPrice(), false);
}

// The event that searchPaying() hands to the exchange comes back here with the price quoted then,
// and that price is charged. No further exchange is offered, so gold that is still short ends in a
// notice instead of a loop of offers.
void BattleSearchLayer::onSearchBattler(const GameEvent& event) {
    if (!m_request->isBusy())
        searchPaying(static_cast<const SearchBattlerEvent&>(event).value, false);
}

void BattleSearchLayer::searchPaying(int32_t price, bool offerExchange) {
    ResourceMgr* resources = ResourceMgr::instance();
    // Nothing is spent and no request starts on this path: with 300 gold and a price of 500, the
    // player gets either the notice or the exchange.
    if (resources->gold() < price) {
        int32_t shortfall = 0, diamonds = 0;
        if (!offerExchange)
            GameEventBus::instance()->post(NoticeTextEvent("gold_not_enough", 0));
        else if (resources->exchangeCost(ResourceMgr::kGold, price, shortfall, diamonds))
            ExchangeWaiter::instance()->open(
                SearchBattlerEvent(price),
                ExchangeRequest{"notice", ResourceMgr::kGold, diamonds, shortfall});
        return;
    }
    ResourceChanges changes;
    // The payment comes before the request, so a refused one leaves the request idle and the hub
    // on screen. The changes it records travel with the search.
    if (!resources->spend(ResourceMgr::kGold, price, changes)) return;
    // The callback is empty because the answer is read from the request itself, once the clouds
    // find it ready.
    m_request->searchPlayer([](const std::optional<OpponentData>&) {}, changes, kGoldSearch);
    enterBattle("", kSearchFlags);
}

void BattleSearchLayer::onTranscriptConfirm(const GameEvent& event) {
    const auto& confirm = static_cast<const TranscriptConfirmEvent&>(event);
    // A confirmation that arrives during a pending load is dropped before anything is looked up.
    if (m_request->isBusy()) return;
    const InstanceRow* row = InstanceData::instance()->findInstance(confirm.instanceId);
    if (!row) CC_TRAP("a stage without a row was confirmed");
    const auto ignore = [](const std::optional<OpponentData>&) {};
    // The hunt's request carries no stage id, yet the id must still name a row: the battle's map
    // comes from it on both branches.
    if (confirm.flag)
        m_request->combatMeatHill(ignore);
    else
        m_request->combatInstance(ignore, static_cast<uint32_t>(confirm.instanceId));
    enterBattle(row->mapName, kStageFlags);
}

void BattleSearchLayer::startInstance(int32_t instanceId) {
    if (m_request->isBusy()) return;
    const InstanceRow* row = InstanceData::instance()->findInstance(instanceId);
    if (!row) CC_TRAP("a first instance without a row");
    // Marks the request as waiting before the clouds start, since their ready test asks it.
    m_request->awaitInstance([](const std::optional<OpponentData>&) {});
    enterBattle(row->mapName, kSearchFlags);
}

void BattleSearchLayer::enterBattle(const std::string& mapName, int flags) {
    // The lambdas capture this copy and not the hub, so the request stays alive for the clouds
    // even if the hub is destroyed on the way. The map name is copied for the same reason. One
    // lambda builds the battle scene from the request; the other tells the clouds whether its data
    // is there.
    std::shared_ptr<OpponentDataRequest> request = m_request;
    CloudScene::enter(
        [request, mapName]() -> CCScene* { return makeBattleScene(request, mapName, false); },
        flags, [request] { return request->isReady(); });
}
