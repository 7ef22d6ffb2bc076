/*
 * Runs the main HUD of the player's own village. Events subscribed from construction to
 * destruction bring changed values to small show methods, while refreshAll pulls the whole state
 * from the stores when the layout is bound. update polls what no event here announces: the
 * protection time, the hints, the account notice and the promotion. The buttons open stores,
 * panels and popups, mostly through the table of screen openers. Several small flags, kept in the
 * HUD, the player state or the pending work queue, remember which glow, badge or request is still
 * open between an event and the click that settles it.
 */
#include "game/village/ZeroLayer.h"

#include <sys/time.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "engine/CCActionInterval.h"
#include "engine/CCTouch.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/AchievementManager.h"
#include "game/data/AwaitedAnswers.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/OwnInfoReceivedEvent.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerLevelUpData.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/data/VisitStore.h"
#include "game/data/durationUnits.h"
#include "game/data/languageText.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/TextFormat.h"
#include "game/foundation/VillageEvents.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ExchangeEvents.h"
#include "game/ui/NumberRoller.h"
#include "game/ui/PopLayer.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/SlideControl.h"
#include "game/ui/SoulTip.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/figureText.h"
#include "game/ui/openExternalPage.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"
#include "game/ui/readCCBIFitted.h"
#include "game/village/RemoteInfoLayer.h"
#include "game/village/hudCovers.h"

namespace {

// The touch priority of the HUD's controls: that of popups and controls.
constexpr int kZeroLayerTouchPriority = 1;
// Player levels above this keep the experience bar where it stands.
constexpr int32_t kTopBarLevel = 99;
// The store pages the HUD's buttons open.
constexpr int kDiamondPage = 0;
constexpr int kWorkshopPage = 6;
constexpr int kDefencePage = 8;
// The answer the own-profile request waits for.
constexpr char kOwnProfileAnswer[] = "NET_SIS_visit_player_info";

}  // namespace

// Pairs each layout name with the field that receives the node. The strings are the names used for
// binding, so a field may be renamed in code only while its string stays as the layout has it.
template <class F>
void ZeroLayer::forEachMember(ZeroLayer& z, F&& f) {
    f("mRank", z.mRank);
    f("mLevel", z.mLevel);
    f("mExpRoot", z.mExpRoot);
    f("mExp", z.mExp);
    f("mAchiv", z.mAchiv);
    f("mWorkShop", z.mWorkShop);
    f("mDT", z.mDT);
    f("mMaxGold", z.mMaxGold);
    f("mMaxWood", z.mMaxWood);
    f("mMaxMeat", z.mMaxMeat);
    f("mGold", z.mGold);
    f("mWood", z.mWood);
    f("mMeat", z.mMeat);
    f("mDiamond", z.mDiamond);
    f("mGoldRoot", z.mGoldRoot);
    f("mWoodRoot", z.mWoodRoot);
    f("mMeatRoot", z.mMeatRoot);
    f("mMeatResRoot", z.mMeatResRoot);
    f("mGoldIcon", z.mGoldIcon);
    f("mWoodIcon", z.mWoodIcon);
    f("mMeatIcon", z.mMeatIcon);
    f("mDiamIcon", z.mDiamIcon);
    f("mBattleBtn", z.mBattleBtn);
    f("mStoreBtn", z.mStoreBtn);
    f("mConnectBtn", z.mConnectBtn);
    f("mConnect91Btn", z.mConnect91Btn);
    f("mcanbuynumshow", z.mcanbuynumshow);
    f("mbuynum", z.mbuynum);
    f("mAssault", z.mAssault);
    f("mAssaultednum", z.mAssaultednum);
    f("mPlayerName", z.mPlayerName);
    f("mAchieve1", z.mAchieve1);
    f("mAchieve2", z.mAchieve2);
    f("mAchievenum", z.mAchievenum);
    f("mAchievementBtn", z.mAchievementBtn);
    f("mHeroBtn", z.mHeroBtn);
    f("mHuiSiDai", z.mHuiSiDai);
    f("mHongSiDai", z.mHongSiDai);
    f("mStar1", z.mStar1);
    f("mStar2", z.mStar2);
    f("mStar3", z.mStar3);
    f("mTitle", z.mTitle);
    f("mAchieveNotice", z.mAchieveNotice);
    f("mCtrlPrize", z.mCtrlPrize);
    f("mMatchPrize", z.mMatchPrize);
    f("mMatchPrizeNode", z.mMatchPrizeNode);
    f("mBindNotice", z.mBindNotice);
    f("mSocialButton", z.mSocialButton);
    f("show_fire", z.show_fire);
    f("money_send", z.money_send);
    f("show_pic", z.show_pic);
    f("mAddWorkerBtn", z.mAddWorkerBtn);
    f("info_num", z.info_num);
    f("show_info_num", z.show_info_num);
    f("mDiamNotice", z.mDiamNotice);
    f("mSelectGroundSkinNode", z.mSelectGroundSkinNode);
}

// The layout's names for its button actions, spelled as the layout spells them, mixed capitals
// included.
const LayoutButton<ZeroLayer> ZeroLayer::kButtons[] = {
    {"mOnClickedBoard", &ZeroLayer::mOnClickedBoard},
    {"mOnClickedMail", &ZeroLayer::mOnClickedMail},
    {"mOnClickedMute", &ZeroLayer::mOnClickedMute},
    {"mOnClicked91", &ZeroLayer::mOnClicked91},
    {"mOnClickedBattle", &ZeroLayer::mOnClickedBattle},
    {"mOnClickedWorkShop", &ZeroLayer::mOnClickedWorkShop},
    {"mOnClickedDefense", &ZeroLayer::mOnClickedDefense},
    {"mOnClickedDiamond", &ZeroLayer::mOnClickedDiamond},
    {"mOnClickedStore", &ZeroLayer::mOnClickedStore},
    {"mOnClickedIE", &ZeroLayer::mOnClickedIE},
    {"onClickedGameSetting", &ZeroLayer::onClickedGameSetting},
    {"OnClickedAchievement", &ZeroLayer::OnClickedAchievement},
    {"onClickedhero", &ZeroLayer::onClickedhero},
    {"onClickedSocial", &ZeroLayer::onClickedSocial},
    {"onClickedPrize", &ZeroLayer::onClickedPrize},
    {"onClickedOwn", &ZeroLayer::onClickedOwn},
    {"onClickedMatchPrize", &ZeroLayer::onClickedMatchPrize},
    {"onClickedInfo", &ZeroLayer::onClickedInfo},
    {"onBindAccount", &ZeroLayer::onBindAccount},
    {"onClickedCancel", &ZeroLayer::onClickedCancel},
    {"onClickedSure", &ZeroLayer::onClickedSure},
};

namespace {

// The format must take exactly one int. Text beyond 31 characters is cut off, not written past the
// buffer.
void setNumber(CCLabelProtocol* label, const char* format, int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

// The bounce of a resource icon whose amount changed. A change during a bounce starts it
// afresh from the icon's scale of the moment, so that an icon runs one bounce however fast its
// amount changes.
void bounce(CCNode* icon) {
    icon->stopActionByTag(ZeroLayer::kBounceTag);
    // Six scalings, 0.75 seconds in all. The last one ends at 1.0, so an icon caught at any scale
    // by a restart still comes back to its normal size.
    CCAction* bounce =
        CCSequence::create(CCScaleTo::create(0.2f, 1.5f), CCScaleTo::create(0.15f, 0.6f),
                           CCScaleTo::create(0.15f, 1.3f), CCScaleTo::create(0.1f, 0.8f),
                           CCScaleTo::create(0.1f, 1.1f), CCScaleTo::create(0.05f, 1.0f));
    // The tag is how the next call finds this bounce and stops it.
    bounce->setTag(ZeroLayer::kBounceTag);
    icon->runAction(bounce);
}

// The popup root, which every HUD action that adds a popup needs: the village keeps one while
// the HUD lives.
CCLayer* requirePopupRoot() {
    CCLayer* root = getUIRoot();
    // Stops at once with a clear message instead of handing a null root to an opener. Handlers
    // that pass getUIRoot() directly skip this check.
    if (!root) CC_TRAP("the main HUD acts without a popup root");
    return root;
}

}  // namespace

ZeroLayer* ZeroLayer::create() {
    return UIFactory::createInitialised<ZeroLayer>();
}

// Subscribed for the whole life of the HUD and not just between onEnter and onExit, so changes
// that come while it is off the stage still reach its labels.
ZeroLayer::ZeroLayer() {
    subscribeAll(true);
}

ZeroLayer::~ZeroLayer() {
    subscribeAll(false);
}

// One table serves both subscribing and unsubscribing, so the two cannot drift apart. Each handler
// casts its event to the type named in its row without a check, so the id and the method of a row
// must belong together.
void ZeroLayer::subscribeAll(bool on) {
    const std::pair<GameEventId, void (ZeroLayer::*)(const GameEvent&)> events[] = {
        {ResourceChangedEvent::kId, &ZeroLayer::onResourceChanged},
        {GroundItemsChangedEvent::kId, &ZeroLayer::onGroundItemsChanged},
        {BuildingUpgradedEvent::kId, &ZeroLayer::onBuildingUpgraded},
        {PlayerLevelExpEvent::kId, &ZeroLayer::onPlayerLevelExp},
        {CombatSettledEvent::kId, &ZeroLayer::onCombatSettled},
        {PlayerNameChangedEvent::kId, &ZeroLayer::onPlayerNameChanged},
        {AchievementStateEvent::kId, &ZeroLayer::onAchievementState},
        {AchievementDoneEvent::kId, &ZeroLayer::onAchievementDone},
        {AchievementCountEvent::kId, &ZeroLayer::onAchievementCount},
        {BuilderCountChangedEvent::kId, &ZeroLayer::onBuilderCountChanged},
        {HudRefreshEvent::kId, &ZeroLayer::onHudRefresh},
        {BattleRecordsChangedEvent::kId, &ZeroLayer::onBattleRecordsChanged},
        {AwardInfoEvent::kId, &ZeroLayer::onAwardInfo},
        {ContestRewardTakenEvent::kId, &ZeroLayer::onContestRewardTaken},
        {OwnInfoReceivedEvent::kId, &ZeroLayer::onOwnInfoReceived},
        {RechargeEvent::kId, &ZeroLayer::onRecharge},
        {ExchangeHudEvent::kId, &ZeroLayer::onExchangeHud},
        {SocialBadgeEvent::kId, &ZeroLayer::onSocialBadge},
        {PickBuildingModeEvent::kId, &ZeroLayer::onPickBuildingMode},
        {PickBuildingModeEndEvent::kId, &ZeroLayer::onPickBuildingModeEnd},
        {StoreRefreshEvent::kId, &ZeroLayer::onStoreRefresh},
        {AnswerLostEvent::kId, &ZeroLayer::onAnswerLost},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

// ---- layout ----

void ZeroLayer::onLayoutBound() {
    BattleRecordDownload::instance()->request(BattleRecordDownload::kDefenceRecords);
    BattleRecordDownload::instance()->request(BattleRecordDownload::kAttackRecords);
    // The labels start at the same 0 the number rollers are created with.
    mGold->setString("0");
    mWood->setString("0");
    mMeat->setString("0");
    mBindNotice->setVisible(false);
    money_send->setVisible(false);
    info_num->setVisible(false);
    // Must come before refreshAll: showResource uses the three rollers without a null test.
    buildWidgets();
    refreshAll();
    mConnectBtn->setVisible(false);
    mConnect91Btn->setVisible(false);
    mAssault->setVisible(false);
    // The warning is hidden first and comes back only when a defence badge is still open in the
    // player state, as it may be from before this HUD was made.
    if (PlayerState::instance()->defenceBadge) refreshDefenceBadge();
    mAchieveNotice->setVisible(false);
    mRank->setVisible(true);
    refreshPrizeButtons();
    refreshSocialButton();
    setLandPreview(false);
    setFireGlow(true);
}

void ZeroLayer::buildWidgets() {
    // Each roller drives one label. As children of the HUD they are kept alive by the node tree,
    // so the fields hold plain pointers.
    goldRoller = NumberRoller::create(mGold, 0);
    woodRoller = NumberRoller::create(mWood, 0);
    meatRoller = NumberRoller::create(mMeat, 0);
    addChild(goldRoller);
    addChild(woodRoller);
    addChild(meatRoller);

    // The table holds the addresses of the bar fields, so the loop can fill each one. The bars are
    // made at 100 percent and run reversed, which means empty, in step with the 0 of the labels;
    // the experience bar runs forwards and starts at 0.
    const std::pair<CCProgressTimer**, std::pair<const char*, CCNode*>> bars[] = {
        {&goldBar, {"layout/layoutpic/c_sjt_huang.png", mGoldRoot}},
        {&woodBar, {"layout/layoutpic/c_sjt_zong.png", mWoodRoot}},
        {&meatBar, {"layout/layoutpic/c_sjt_hong.png", mMeatRoot}},
    };
    for (const auto& [bar, picture] : bars) {
        *bar = UIHelpers::makeProgressBar(picture.first, 100.0f);
        // A bar that cannot be made stays null; the amount is then shown as a number only, since
        // showResource tests the pointer.
        if (!*bar) continue;
        (*bar)->setReverseProgress(true);
        addChildAligned(picture.second, *bar, 1, 1, CCPointZero);
    }
    expBar = UIHelpers::makeProgressBar("layout/layoutpic/c_sjt_zi.png", 0.0f);
    if (expBar) addChildAligned(mExpRoot, expBar, 1, 1, CCPointZero);

    buildSharedLayers();

    // The glow hangs on the notice's inner control, so it shows and hides along with the notice.
    // If its layout cannot be read, the notice works without a glow.
    if (CCNode* bindGlow = m_layouts.read("layout/interface/eff_icon_03.ccbi", loadCCBINode))
        addChildAligned(mBindNotice->getControl(), bindGlow, 1, 1, CCPointZero);

    openScreen(screenOpeners().requestFriends, "friend list request");
}

void ZeroLayer::buildSharedLayers() {
    // The hub is given this HUD as its parent, whereas openBattleHub shows it on the popup root.
    openScreen(screenOpeners().keepBattleHub, "battle hub", this);
}

// Reads every figure afresh from the player state and the resource manager, so the display is
// right even when no event has come yet. The event handlers use the same show methods with the
// values the events carry.
void ZeroLayer::refreshAll() {
    PlayerState* state = PlayerState::instance();
    ResourceMgr* resources = ResourceMgr::instance();
    showLevel(state->record().level());
    showExperience(state->record().experience(), state->record().level());
    showScore(state->prestige());
    showBuilders();
    // The first argument is the resource type: 0 gold, 1 wood, 2 meat, the order of the table in
    // showResource.
    showResource(0, resources->gold(), resources->goldCap());
    showResource(1, resources->wood(), resources->woodCap());
    showResource(2, resources->meat(), resources->meatCap());
    showDiamonds(state->record().diamonds());
    mPlayerName->setString(state->record().name().c_str());
    AchievementManager::instance()->postClaimableCount();
    refreshStoreNotice();
    // The full refresh puts the goals' NEW down: what is open now is no longer news, so that a
    // new login's whole list, which opens every achievement again, raises it only for an
    // opening that was still news (the language's reload shows the mark as it was before).
    mAchieve2->setVisible(false);
    AchievementManager::instance()->markOpenSeen();
}

// ---- life cycle ----

void ZeroLayer::onEnter() {
    // Mode, priority and the enabled state are set before CCLayer::onEnter, which registers the
    // layer for touches with the settings it finds.
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kZeroLayerTouchPriority);
    setTouchEnabled(true);
    CCLayer::onEnter();
    scheduleUpdate();
}

// Claims a touch only where the HUD covers the point, tested as a rectangle of no size. Elsewhere
// false leaves the touch to the layers beneath, so the village can still be dragged and tapped.
bool ZeroLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    const CCPoint at = touch->getLocation();
    return hudCovers(this, CCRect(at.x, at.y, 0, 0));
}

void ZeroLayer::onExit() {
    CCLayer::onExit();
    unscheduleUpdate();
}

// Runs each frame, so time-based displays change without an event.
void ZeroLayer::update(float dt) {
    showProtectionTime();
    updateHints();
    // Only the bind channel ever shows this notice. Being set each frame, it appears as soon as
    // the lobby reaches kBindLobby and goes once the account is bound, with no event needed.
    if (AccountPlatform::instance()->channelId() == kBindChannel) {
        const PlayerState* state = PlayerState::instance();
        mBindNotice->setVisible(state->lobbyLevel() >= kBindLobby && !state->accountBound);
    }
    updatePromotion();
}

// ---- displays ----

void ZeroLayer::showResource(int32_t type, int32_t amount, int32_t capacity) {
    // Gathers the widgets of one resource, so the code below is the same for all three.
    struct Display {
        CCLabelBMFont* max;
        NumberRoller* roller;
        CCProgressTimer* bar;
        CCSprite* icon;
    };
    const Display displays[] = {
        {mMaxGold, goldRoller, goldBar, mGoldIcon},
        {mMaxWood, woodRoller, woodBar, mWoodIcon},
        {mMaxMeat, meatRoller, meatBar, mMeatIcon},
    };
    // Keeps the table index in range. Type 3, the diamonds, is sent to showDiamonds by
    // onResourceChanged and has no row here.
    if (type < 0 || type > 2) return;
    const Display& d = displays[type];
    // "Max:3000" in the game's language.
    d.max->setString((languageText("storage_capacity") + ":" + std::to_string(capacity)).c_str());
    // The amount the storages report, as the counter shows it: none below 0.
    const auto shown =
        static_cast<int32_t>(shownFigure(amount, std::numeric_limits<int32_t>::max()));
    // The roller moves the label to the new amount; the label itself is not set here.
    d.roller->setTarget(shown);
    // A storage of no capacity holds nothing more: it shows as full.
    const float x = capacity > 0 ? static_cast<float>(shown) / static_cast<float>(capacity) : 1.0f;
    // A reversed bar takes the empty share. With 750 of 3000, x is 0.25: a reversed bar is set to
    // 75, a forward one to 25.
    if (d.bar) d.bar->setPercentage(d.bar->isReverseDirection() ? (1.0f - x) * 100.0f : x * 100.0f);
    if (type == 2) mMeatResRoot->setVisible(true);
    bounce(d.icon);
}

void ZeroLayer::showDiamonds(int32_t amount) {
    mDiamond->setString(figureText(amount).c_str());
    bounce(mDiamIcon);
}

void ZeroLayer::showLevel(int32_t level) {
    mLevel->setString(figureText(level, kMostShownLevel).c_str());
}

// The number is shown in any case; the bar moves only when its level, its widget and the needed
// experience are all usable.
void ZeroLayer::showExperience(int32_t experience, int32_t level) {
    mExp->setString(figureText(experience).c_str());
    if (level < 1 || level > kTopBarLevel || !expBar) return;
    // The table counts from 0, so level 5 reads entry 4. If that entry is 1200 and the player has
    // 300, the bar stands at 25. An entry of 0 or less would spoil the division and leaves the bar
    // as it was.
    const int32_t needed = PlayerLevelUpData::instance()->experienceAt(level - 1);
    if (needed <= 0) return;
    expBar->setPercentage(static_cast<float>(experience) / static_cast<float>(needed) * 100.0f);
}

void ZeroLayer::showScore(uint32_t score) {
    mAchiv->setString(figureText(score).c_str());
}

// Shows the free builders before the total, so 1 free of 3 reads "1/3". Both counts go on to the
// builder hint, which is thus checked each time the display changes.
void ZeroLayer::showBuilders() {
    int32_t free = 0, total = 0;
    PlayerState::instance()->workshopsFree(free, total);
    char text[32];
    // Two numbers of at most 11 characters each, the slash and the end mark take 24 bytes, so the
    // buffer holds any pair.
    std::snprintf(text, sizeof text, "%d/%d", free, total);
    mWorkShop->setString(text);
    checkBuilderHint(free, total);
}

void ZeroLayer::showProtectionTime() {
    const int32_t seconds = DefenceTimeManager::instance()->secondsLeft();
    // Any value other than 0 is shown as a duration; 0 alone gives the text for no protection.
    if (seconds != 0) {
        mDT->setString(formatDuration(seconds, durationUnits()).c_str());
        return;
    }
    // The game's language even when the string is missing: "NONE" is the English game's.
    mDT->setString(languageText("protection_time_none").c_str());
}

void ZeroLayer::openLobbyPopup(int32_t level) {
    // Levels up to and including kLobbyPopupAbove bring no popup.
    if (level <= kLobbyPopupAbove) return;
    openScreen(screenOpeners().openLobbyPages, "lobby pages", this, level);
}

// The flag picks the hunt entrance. Here only onExchangeHud asks for it; the battle button and the
// HUD refresh event open the hub without it.
void ZeroLayer::openBattleHub(bool huntEntrance) {
    openScreen(screenOpeners().openBattleHub, "battle hub", requirePopupRoot(), huntEntrance);
}

// ---- events ----

void ZeroLayer::onResourceChanged(const GameEvent& event) {
    const auto& e = static_cast<const ResourceChangedEvent&>(event);
    // Diamonds have no capacity and no bar, so the event's cap is ignored for them.
    if (e.type == 3)
        showDiamonds(e.amount);
    else
        showResource(e.type, e.amount, e.cap);
}

void ZeroLayer::onGroundItemsChanged(const GameEvent& event) {
    // The event's content is not needed: the builder counts are read afresh from the player state.
    showBuilders();
}

void ZeroLayer::onBuildingUpgraded(const GameEvent& event) {
    const auto& e = static_cast<const BuildingUpgradedEvent&>(event);
    // The event carries only the id; kind and level come from the player state, which must hold
    // the new level by the time the event is posted. A building no longer there is ignored.
    const s_building_info* building = PlayerState::instance()->findBuilding(e.buildingId);
    if (!building) return;
    if (building->kind == PlayerState::kLobby)
        openLobbyPopup(building->level);
    else if (building->kind == PlayerState::kWorkshop && building->level == 1)
        showBuilders();
}

void ZeroLayer::onPlayerLevelExp(const GameEvent& event) {
    const auto& e = static_cast<const PlayerLevelExpEvent&>(event);
    showLevel(e.level);
    showExperience(e.experience, e.level);
}

void ZeroLayer::onCombatSettled(const GameEvent& event) {
    // The score is the prestige, which the record holds unsigned.
    showScore(static_cast<uint32_t>(static_cast<const CombatSettledEvent&>(event).result));
}

void ZeroLayer::onPlayerNameChanged(const GameEvent& event) {
    mPlayerName->setString(PlayerState::instance()->record().name().c_str());
}

void ZeroLayer::onAchievementState(const GameEvent& event) {
    const auto& state = static_cast<const AchievementStateEvent&>(event);
    // An achievement the player has read about is not new again when a new login opens it.
    if (!state.flag || AchievementManager::instance()->openSeen(state.achievementId)) return;
    // The mark for new goals takes the place of the other achievement mark; the two are not shown
    // together from here.
    mAchieve2->setVisible(true);
    mAchieve1->setVisible(false);
}

void ZeroLayer::onAchievementDone(const GameEvent& event) {
    showAchievementNotice(static_cast<const AchievementDoneEvent&>(event).achievementId);
}

void ZeroLayer::onAchievementCount(const GameEvent& event) {
    setAchievementCount(static_cast<const AchievementCountEvent&>(event).count);
}

void ZeroLayer::onBuilderCountChanged(const GameEvent& event) {
    refreshBuildableCount();
}

void ZeroLayer::onHudRefresh(const GameEvent& event) {
    openBattleHub(false);
}

void ZeroLayer::onBattleRecordsChanged(const GameEvent& event) {
    // Both conditions must hold: a defence badge is still open, and the event's ok field is 0. Any
    // other value of ok leaves the badge as it is.
    if (PlayerState::instance()->defenceBadge &&
        static_cast<const BattleRecordsChangedEvent&>(event).ok == 0)
        refreshDefenceBadge();
}

void ZeroLayer::onContestRewardTaken(const GameEvent& event) {
    // Hides the whole node, button and glow together, since nothing is left to collect.
    mMatchPrizeNode->setVisible(false);
}

void ZeroLayer::onOwnInfoReceived(const GameEvent& event) {
    // The last step of onClickedInfo's request: the profile opens and the pending flag is cleared,
    // so the button may ask again.
    RemoteInfoLayer::open(getUIRoot());
    visitInfoPending = 0;
}

// The door gave the own profile up (the lost-connection notice tells it): the button asks again
// once connected.
void ZeroLayer::onAnswerLost(const GameEvent& event) {
    // The event names the lost answer by the hash of its name, so the expected name is hashed the
    // same way. Other lost answers must not clear the flag, as the profile could still arrive.
    if (static_cast<const AnswerLostEvent&>(event).answer == hashName(kOwnProfileAnswer))
        visitInfoPending = 0;
}

void ZeroLayer::onRecharge(const GameEvent& event) {
    // The first purchase ends the store notice's offer.
    refreshStoreNotice();
    // The glow needs a value other than 0 and a hint the player has not yet dismissed; the
    // dismissal is kept in the pending work queue, outside the HUD.
    if (!static_cast<const RechargeEvent&>(event).value) return;
    if (PendingWorkQueue::instance()->hudFlag(kRechargeHintDismissed)) return;
    setAddWorkerGlow(true);
    // Records why the button glows, so that mOnClickedWorkShop dismisses the recharge hint and not
    // the one for busy builders.
    workerGlowRecharge = 1;
}

void ZeroLayer::onExchangeHud(const GameEvent& event) {
    openBattleHub(true);
}

void ZeroLayer::onSocialBadge(const GameEvent& event) {
    // The count is asked for afresh and the event serves only as a signal. Below 1 the whole badge
    // is hidden, so no 0 is ever shown in it.
    const int32_t unread = openScreen(screenOpeners().socialBadgeCount, "social badge count");
    if (unread < 1) {
        info_num->setVisible(false);
        return;
    }
    info_num->setVisible(true);
    setNumber(show_info_num, "%d", unread);
}

void ZeroLayer::onPickBuildingMode(const GameEvent& event) {
    const auto& e = static_cast<const PickBuildingModeEvent&>(event);
    // Both goods ids are stored before the preview is switched on, since setLandPreview itself is
    // told only on or off.
    previewPreviousGoods = e.skinInUse;
    previewGoods = e.goodsId;
    setLandPreview(true);
}

void ZeroLayer::onPickBuildingModeEnd(const GameEvent& event) {
    setLandPreview(false);
}

void ZeroLayer::onStoreRefresh(const GameEvent& event) {
    refreshStoreNotice();
}

// ---- buttons ----

void ZeroLayer::mOnClickedBoard(CCObject* sender, CCControlEvent event) {
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    // The level is tested before the contest. Lobby level too low: the level notice, even during
    // an open contest; level reached but no contest: match_not_open.
    if (lobby >= kContestLobby && InstanceManager::instance()->contestOpen()) {
        openScreen(screenOpeners().openScoreRanking, "score ranking", getUIRoot());
        return;
    }
    const char* key = lobby < kContestLobby ? "open_match_lobby_level_limit" : "match_not_open";
    GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
}

void ZeroLayer::mOnClickedMail(CCObject* sender, CCControlEvent event) {
    // Taken first, so that a missing root traps before the badge is cleared.
    CCLayer* root = requirePopupRoot();
    mAssault->setVisible(false);
    // Clearing the badge also keeps later record events from raising the warning again, as
    // onBattleRecordsChanged tests it.
    PlayerState::instance()->defenceBadge = 0;
    openScreen(screenOpeners().openDefenceRecords, "defence records", root);
}

void ZeroLayer::mOnClickedBattle(CCObject* sender, CCControlEvent event) {
    // Posted before the hub opens, so listeners have handled the refresh by the time it shows.
    GameEventBus::instance()->post(BattleHubRefreshEvent());
    openBattleHub(false);
}

void ZeroLayer::mOnClickedWorkShop(CCObject* sender, CCControlEvent event) {
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(kWorkshopPage);
    // The glow can be lit for two reasons, each with its own dismissal flag. Only the reasons
    // active now are dismissed: if just the recharge glow is on, the busy-builder hint can still
    // appear later. This happens even when the store did not open.
    const std::pair<uint8_t*, size_t> glows[] = {
        {&workerGlowBusy, kBuilderHintDismissed},
        {&workerGlowRecharge, kRechargeHintDismissed},
    };
    for (const auto& [glow, dismissed] : glows) {
        if (!*glow) continue;
        PendingWorkQueue::instance()->setHudFlag(dismissed, true);
        setAddWorkerGlow(false);
        *glow = 0;
    }
}

void ZeroLayer::mOnClickedDefense(CCObject* sender, CCControlEvent event) {
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(kDefencePage);
}

void ZeroLayer::mOnClickedDiamond(CCObject* sender, CCControlEvent event) {
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(kDiamondPage);
}

void ZeroLayer::mOnClickedStore(CCObject* sender, CCControlEvent event) {
    // Without a store there is nothing to switch, and the click has no effect.
    StoreLayer* store = openStore(getUIRoot());
    if (!store) return;
    store->switchPage(1, 0);
    store->setVisible(true);
}

void ZeroLayer::mOnClickedIE(CCObject* sender, CCControlEvent event) {
    openPlatformForum();
}

void ZeroLayer::onClickedGameSetting(CCObject* sender, CCControlEvent event) {
    openScreen(screenOpeners().openGameSettings, "settings panel", this);
}

void ZeroLayer::OnClickedAchievement(CCObject* sender, CCControlEvent event) {
    // Opening the list counts as reading the news: the mark goes down and the open achievements
    // are noted as seen, so onAchievementState will not raise it for them again.
    mAchieve2->setVisible(false);
    AchievementManager::instance()->markOpenSeen();
    openScreen(screenOpeners().openAchievements, "achievements", getUIRoot());
}

void ZeroLayer::onClickedhero(CCObject* sender, CCControlEvent event) {
    // The guide hint starts only after the console has opened. If it did not, heroLeadPending
    // stays set and the next click that opens it starts the hint.
    if (!openScreen(screenOpeners().openHeroConsole, "hero console", requirePopupRoot())) return;
    if (heroLeadPending) {
        startGuideHint("hero_lead");
        heroLeadPending = 0;
    }
}

void ZeroLayer::setHeroLeadPending(uint8_t flag) {
    heroLeadPending = flag;
    // Only the value 1 stamps the time; clearing the flag, or setting another value, keeps the
    // earlier stamp.
    if (flag != 1) return;
    timeval now{};
    // Wall-clock milliseconds: 10 seconds and 250000 microseconds give 10250. The seconds are
    // widened to 64 bits before multiplying, so a 32-bit time type cannot overflow. A failed clock
    // call gives 0.
    heroLeadMillis = gettimeofday(&now, nullptr) == 0
                         ? static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000
                         : 0;
}

void ZeroLayer::onClickedSocial(CCObject* sender, CCControlEvent event) {
    openScreen(screenOpeners().openSocialPanel, "social panel", requirePopupRoot());
}

void ZeroLayer::onClickedPrize(CCObject* sender, CCControlEvent event) {
    // The glow goes out on the click itself, whether or not the award panel then opens.
    setPrizeGlow(false);
    openScreen(screenOpeners().openEnterPrize, "seven-day award", getUIRoot());
}

void ZeroLayer::onClickedOwn(CCObject* sender, CCControlEvent event) {
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(kDiamondPage);
    // The guide is started after the diamond page is chosen, for the goods whose id the player
    // record holds at kShopId.
    startPromotedGoodsGuide(PlayerState::instance()->record().i32At(PlayerRecord::kShopId));
}

void ZeroLayer::onClickedMatchPrize(CCObject* sender, CCControlEvent event) {
    PlayerState* state = PlayerState::instance();
    // The flag lives in the player state, so a HUD made anew still knows that the prize was
    // opened. Once it is set, further clicks do nothing.
    if (state->contestPrizeOpened) return;
    openScreen(screenOpeners().openContestPrize, "contest prize", this);
    state->contestPrizeOpened = 1;
    setMatchPrizeGlow(false);
}

void ZeroLayer::onClickedInfo(CCObject* sender, CCControlEvent event) {
    // One request at a time: clicks are ignored until onOwnInfoReceived or onAnswerLost clears the
    // flag.
    if (visitInfoPending) return;
    // Unsent, the request waits for no answer: the button stays usable.
    if (!PlayerState::connected()) {
        CCLog("ZeroLayer: the own profile cannot be asked while disconnected");
        return;
    }
    // Marked as pending only when the store reports the request as made; otherwise no answer would
    // come to clear the flag and the button would stay dead.
    if (VisitStore::instance()->requestPlayerInfo(PlayerState::instance()->record().playerId()))
        visitInfoPending = 1;
}

void ZeroLayer::onBindAccount(CCObject* sender, CCControlEvent event) {
    // A bound account has nothing to bind, so a click made just before the notice disappears opens
    // no form.
    if (PlayerState::instance()->accountBound) return;
    openAccountForm(this, AccountForm::Bind);
}
