/*
 * Shows the state of a running battle by pulling it from the bound CombatView once per frame; user
 * actions go back to the view as calls. onLayoutBound has to run before the first refresh, because
 * it creates the rollers and bars and checks the classes that later code casts to without a test.
 * Until bind has set the view, update does nothing. Layout nodes are found by name in m_members,
 * and setText and setShown skip a name that has no fitting node.
 */
#include "game/battle/BattleZeroLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/CCAction.h"
#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/CombatView.h"
#include "game/battle/HeroShortcut.h"
#include "game/battle/soulGlow.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/InstanceData.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/data/durationUnits.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/CoverButton.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/NumberRoller.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/figureText.h"
#include "game/ui/readCCBIFitted.h"
#include "game/ui/readWithLoaders.h"

namespace {

// Every member of the layout; each must come with its node.
const char* const kBattleZeroLayerMembers[] = {
    "mName",        "mLevel",         "mInstanceName", "mNameBack",    "mWinAchieve",
    "mLoseAchieve", "mRobScore",      "mLoseScore",    "mRobGold",     "mRobWood",
    "mRobMeat",     "mGold",          "mWood",         "mMeat",        "mMaxGold",
    "mMaxWood",     "mMaxMeat",       "mGoldRoot",     "mWoodRoot",    "mMeatRoot",
    "mDiamond",     "mGoldIcon",      "mWoodIcon",     "mMeatIcon",    "mDiamIcon",
    "mStar1",       "mStar2",         "mStar3",        "mStarBG",      "mPro",
    "mTime",        "mCDTitle",       "mEndBtn",       "mBtnString",   "mCB",
    "mCost",        "mAchiv",         "msv",           "msv_ex",       "mHeroSC1",
    "mHeroSC2",     "mHeroSC3",       "xkts2",         "xkts3",        "battleSkillText",
    "mSwallow",     "mAchieveNotice", "mTitle",        "mAchiStar1",   "mAchiStar2",
    "mAchiStar3",   "mHuiSiDai",      "mHongSiDai",    "mBattleNode1", "mBattleNode2",
    "mGoldBarRoot", "mXSD",           "mScore",        "mSoulNode",    "mSoulIcon",
    "mWeightPad",   "mWeights",       "mMBCost"};

constexpr const char* kConfirmLayout = "layout/interface/hyg01.ccbi";
constexpr const char* kStarEffect = "layout/interface/zd_xx%02d.ccbi";
constexpr const char* kSurrenderKey = "battle_surrender_confirem";
constexpr int kConfirmZOrder = 2;
constexpr int32_t kGeneratedPrice = 20;
// With fewer stars than this, leaving a fight counts as surrender: refreshTexts names the button
// by it and onEnd asks first.
constexpr int32_t kSurrenderlessStars = 1;

// These tables, the bars, the rollers and the first three places of m_shown share one order: gold,
// wood, meat. Change it in all of them together.
const char* const kResourceLabels[3] = {"mGold", "mWood", "mMeat"};
const char* const kResourceIcons[3] = {"mGoldIcon", "mWoodIcon", "mMeatIcon"};
const char* const kCapacityLabels[3] = {"mMaxGold", "mMaxWood", "mMaxMeat"};
const char* const kBarRoots[3] = {"mGoldRoot", "mWoodRoot", "mMeatRoot"};
const char* const kBarFrames[3] = {"layout/layoutpic/c_sjt_huang.png",
                                   "layout/layoutpic/c_sjt_zong.png",
                                   "layout/layoutpic/c_sjt_hong.png"};
const char* const kRobLabels[3] = {"mRobGold", "mRobWood", "mRobMeat"};

using BattleZeroLayerSubscription =
    std::pair<GameEventId, void (BattleZeroLayer::*)(const GameEvent&)>;
constexpr size_t kBattleZeroLayerEventCount = 2;

// Returns a reference to the array, not a pointer, so its length stays part of the type.
// Constructor and destructor use the same table, so whatever is subscribed is also unsubscribed.
const BattleZeroLayerSubscription (&subscriptions())[kBattleZeroLayerEventCount] {
    static const BattleZeroLayerSubscription table[kBattleZeroLayerEventCount] = {
        {MsgboxResultEvent::kId, &BattleZeroLayer::onMsgboxResult},
        {AchievementDoneEvent::kId, &BattleZeroLayer::onAchievementDone},
    };
    return table;
}

// The pattern must take exactly one int; a text longer than 63 characters is cut.
std::string format(const char* pattern, int32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The actions one after the other.
CCFiniteTimeAction* sequence(std::initializer_list<CCFiniteTimeAction*> actions) {
    // Two actions at a time are joined from the left, so A, B, C becomes ((A, B), C). An empty
    // list gives null.
    CCFiniteTimeAction* chain = nullptr;
    for (CCFiniteTimeAction* action : actions)
        chain = chain ? CCSequence::createWithTwoActions(chain, action) : action;
    return chain;
}

const char* text(const char* key) {
    return StringTable::shared().get(key);
}

}  // namespace

BattleZeroLayer* BattleZeroLayer::create() {
    return UIFactory::createInitialised<BattleZeroLayer>();
}

BattleZeroLayer::BattleZeroLayer() {
    GameEventBus::instance()->setSubscribed(this, subscriptions(), true);
}

BattleZeroLayer::~BattleZeroLayer() {
    GameEventBus::instance()->setSubscribed(this, subscriptions(), false);
    if (CCNode* soul = member("mSoulNode")) soul->removeChildByTag(kSoulBoomTag, true);
    // Balances the retain in onEnd when the HUD goes away before the box was answered.
    if (m_surrenderBox) m_surrenderBox->release();
}

// ---- Figures ----------------------------------------------------------------------------------

BattleZeroLayer::Estimate BattleZeroLayer::estimate(uint32_t playerPrestige,
                                                    int32_t opponentPrestige, int32_t playerKind) {
    constexpr uint32_t kRankedPrestige = 1200;
    constexpr int32_t kRankedKind = 5;
    // An opponent of this kind gets a default Estimate once the player has 1200 prestige; below
    // that the formula applies to it as well.
    if (playerKind == kRankedKind && playerPrestige >= kRankedPrestige) return {};
    // In floating point: the player's prestige is unsigned, and the difference either way must
    // keep its sign.
    const double p = playerPrestige;
    const double o = opponentPrestige;
    // At least 200, so the divisions below are sound. It grows with the player's prestige, which
    // makes the same gap count for less higher up.
    const double d = p * 0.1 + 200.0;
    Estimate result;
    // Equal prestige gives 20 and -20. A player at 1000 against 1200 has d = 300, so win is 30.67,
    // cut to 30, and loss is -9.33, cut to -9.
    result.win = static_cast<int32_t>(std::min((o - p) * 16.0 / d + 20.0, 36.0));
    // Win stays within 4 to 36 and loss within -36 to -4: a player at 3000 against 0 would get -76
    // and -116 and is shown 4 and -36.
    if (result.win <= 4) result.win = 4;
    result.loss = static_cast<int32_t>(std::min(-20.0 - (p - o) * 16.0 / d, -4.0));
    if (result.loss <= -36) result.loss = -36;
    return result;
}

std::string BattleZeroLayer::countdownText(float seconds) {
    constexpr int kMinute = 60;
    // Fractions of a second are dropped: 59.9 shows 59 seconds, and 75.9 shows 1 minute and 15
    // seconds. From 60 on both units are shown, even with 0 seconds.
    const int t = static_cast<int>(seconds);
    const DurationUnits units = durationUnits();
    if (t < kMinute) return std::to_string(t) + " " + units.second;
    return std::to_string(t / kMinute) + " " + units.minute + " " + std::to_string(t % kMinute) +
           " " + units.second;
}

// ---- Layout -----------------------------------------------------------------------------------

// The next-opponent cost comes with the confirmation panel, read after the HUD's own layout;
// it is checked once the panel is there.
template <class F>
void BattleZeroLayer::forEachMember(BattleZeroLayer& z, F&& f) {
    // m_members[name] makes the entry if it is new and passes it by reference, so f can put the
    // node straight into the map.
    for (const char* name : kBattleZeroLayerMembers)
        f(name, z.m_members[name],
          std::strcmp(name, "mMBCost") == 0 ? LayoutMember::kOptional : LayoutMember::kRequired);
}

// The names are matched with those in the layouts, so their spelling has to stay as it is. Heroes
// and soldiers share one handler.
const LayoutButton<BattleZeroLayer> BattleZeroLayer::kButtons[] = {
    {"mOnEnd", &BattleZeroLayer::onEnd},
    {"mOnNext", &BattleZeroLayer::onNext},
    {"onClickedHero", &BattleZeroLayer::onChoose},
    {"onClicekdSoldier", &BattleZeroLayer::onChoose},
    {"onClickedOK", &BattleZeroLayer::onConfirmNext},
    {"onMBCancel", &BattleZeroLayer::onCancelNext},
};

CCNode* BattleZeroLayer::member(const char* name) const {
    // Uses find, because operator[] would add an empty entry for an unknown name and does not work
    // on a const map.
    const auto found = m_members.find(name);
    return found == m_members.end() ? nullptr : found->second;
}

HeroShortcut* BattleZeroLayer::portrait(int32_t i) const {
    // Indices start at 0 and layout names at 1, so portrait 0 is mHeroSC1. Out of range gives
    // null, as does a node of another class.
    if (i < 0 || i >= kMaxHeroPortraits) return nullptr;
    return dynamic_cast<HeroShortcut*>(member(("mHeroSC" + std::to_string(i + 1)).c_str()));
}

CCNode* BattleZeroLayer::achievementStar(int32_t i) const {
    constexpr int32_t kStars = 3;
    // The same shift by one as in portrait: star 0 is mAchiStar1.
    if (i < 0 || i >= kStars) return nullptr;
    return member(("mAchiStar" + std::to_string(i + 1)).c_str());
}

CCNode* BattleZeroLayer::required(const char* name) const {
    CCNode* node = member(name);
    if (!node) {
        // Logged before the trap, whose text is fixed and does not tell which member is absent.
        CCLog("BattleZeroLayer: no member \"%s\"", name);
        CC_TRAP("the battle HUD's layout lacks a member");
    }
    return node;
}

void BattleZeroLayer::onLayoutBound() {
    m_confirmPanel =
        readWithLoaders({{"CoverButton", CoverButtonLoader::loader()}}, kConfirmLayout, this, 0);
    if (m_confirmPanel) {
        addChild(m_confirmPanel, kConfirmZOrder);
        m_confirmPanel->setVisible(false);
    } else {
        // Not a trap, because the HUD works without the panel: onNext then asks for the next
        // opponent without a confirmation.
        CCLog("BattleZeroLayer: the next-opponent panel %s cannot be read", kConfirmLayout);
    }
    if (m_confirmPanel) required("mMBCost");
    // setText passes over a node that is no label, so a wrong class here would show only as a
    // title that never changes.
    if (!dynamic_cast<CCLabelProtocol*>(member("mCDTitle")) ||
        !dynamic_cast<CCLabelProtocol*>(member("mBtnString")))
        CC_TRAP("the battle HUD's titles are no labels");
    for (int r = 0; r < 3; ++r) {
        auto* label = dynamic_cast<CCLabelProtocol*>(member(kResourceLabels[r]));
        if (!label) CC_TRAP("a battle HUD resource is no label");
        // The text starts at the same 0 as the roller. Adding the roller as a child keeps it alive
        // and lets it run with the HUD.
        label->setString("0");
        m_rollers[r] = NumberRoller::create(label, 0);
        addChild(m_rollers[r]);
        m_bars[r] = CCProgressTimer::create(CCSprite::createWithSpriteFrameName(kBarFrames[r]));
        // A bar may be absent; showResource tests for that and still updates the figures.
        if (m_bars[r]) {
            m_bars[r]->setType(kCCProgressTimerTypeRadial);
            member(kBarRoots[r])->addChild(m_bars[r]);
        } else {
            CCLog("BattleZeroLayer: no fill bar picture %s", kBarFrames[r]);
        }
    }
    // Counts from 1 because it builds the layout's names directly, unlike portrait, which takes an
    // index from 0.
    for (int i = 1; i <= kMaxHeroPortraits; ++i) {
        auto* portrait =
            dynamic_cast<HeroShortcut*>(member(("mHeroSC" + std::to_string(i)).c_str()));
        if (!portrait) CC_TRAP("a battle HUD portrait is no hero shortcut");
        portrait->setPartsVisible(false);
    }
    for (const char* hidden :
         {"mStar1", "mStar2", "mStar3", "mAchieveNotice", "mHuiSiDai", "mWeightPad"})
        member(hidden)->setVisible(false);
    // Both rows are checked here because refresh casts them with static_cast every frame.
    auto* heroes = dynamic_cast<CCScrollView*>(member("msv_ex"));
    if (!heroes || !dynamic_cast<CCScrollView*>(member("msv")))
        CC_TRAP("the battle HUD's button rows are no scroll views");
    // Content exactly as large as the view leaves nothing to scroll.
    heroes->setContentSize(heroes->getViewSize());
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    // Below lobby level 4 both show, at 4 and 5 only xkts3, and from 6 on neither.
    setShown("xkts2", lobby < 4);
    setShown("xkts3", lobby < 6);
}

void BattleZeroLayer::bind(CombatView* view) {
    if (!view || getParent() != view) CC_TRAP("the battle HUD is bound to a view it is not under");
    if (m_view) CC_TRAP("the battle HUD is bound twice");
    // Has to be set before the last line, since isPlainPlayerBattle reads the opponent through it.
    m_view = view;
    const uint8_t soul = PlayerState::instance()->soulDropKind;
    setShown("mSoulNode", isPlainPlayerBattle() && (soul == 1 || soul == 2));
}

void BattleZeroLayer::setNextCost(bool generatedOpponent) {
    // Currency and price are both set before refreshNextCostColour, which compares the two with
    // what the player owns.
    m_nextCostInDiamonds = generatedOpponent;
    // A generated opponent costs a fixed 20 diamonds; for any other the price is in gold and
    // depends on the lobby level.
    m_nextPrice = generatedOpponent ? kGeneratedPrice
                                    : nextOpponentPrice(PlayerState::instance()->lobbyLevel());
    if (auto* cost = dynamic_cast<CCLabelProtocol*>(member("mCost")))
        cost->setString(std::to_string(m_nextPrice).c_str());
    refreshNextCostColour();
    UIHelpers::showFrame(
        dynamic_cast<CCSprite*>(member("mAchiv")),
        generatedOpponent ? "layout/layoutpic/c_zuan3.png" : "layout/layoutpic/c_jinbi3.png");
}

// Each frame: the gold or diamonds may go while the opponent stays (a search paid, a purchase),
// and the price turns red as soon as the player can no longer pay it.
void BattleZeroLayer::refreshNextCostColour() {
    auto* colour = dynamic_cast<CCRGBAProtocol*>(member("mCost"));
    if (!colour) return;
    const int32_t currency = m_nextCostInDiamonds ? ResourceMgr::kDiamonds : ResourceMgr::kGold;
    colour->setColor(
        GoodsCard::priceColour(ResourceMgr::instance()->isEnough(currency, m_nextPrice, false)));
}

void BattleZeroLayer::setContestMode(bool contest) {
    m_contestMode = contest;
    PlayerState* state = PlayerState::instance();
    if (contest) {
        // Medals and score are read at this moment only; refreshTexts and refreshScores do not
        // touch these two labels.
        setText("mXSD", std::to_string(state->contestMedals));
        setText("mScore", std::to_string(state->contestScore));
        setShown("mXSD", true);
        setShown("mScore", true);
    }
    setShown("mGoldBarRoot", !contest);
    setShown("mBattleNode1", !contest);
    setShown("mBattleNode2", contest);
    state->contestFlag = contest ? 1 : 0;
}

// ---- Stage and touches ------------------------------------------------------------------------

void BattleZeroLayer::onEnter() {
    // Mode and priority come before CCLayer::onEnter, which registers a touch-enabled layer with
    // the dispatcher using these settings.
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    CCLayer::onEnter();
    scheduleUpdate();
}

void BattleZeroLayer::onExit() {
    CCLayer::onExit();
    unscheduleUpdate();
}

// Claims a touch that begins inside mSwallow's box and lets the others go on. boundingBox is given
// in the parent's coordinates, so the touch is converted to the parent's space and not to the
// node's own.
bool BattleZeroLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    CCNode* swallow = member("mSwallow");
    if (!swallow || !swallow->getParent()) return false;
    const CCPoint point = swallow->getParent()->convertTouchToNodeSpace(touch);
    return swallow->boundingBox().containsPoint(point);
}

// ---- Refresh ----------------------------------------------------------------------------------

void BattleZeroLayer::setText(const char* name, const std::string& value) const {
    auto* label = dynamic_cast<CCLabelProtocol*>(member(name));
    if (!label) return;
    // Only a change: a label set again would be drawn into its texture again.
    const char* shown = label->getString();
    if (shown && value == shown) return;
    label->setString(value.c_str());
}

void BattleZeroLayer::setShown(const char* name, bool visible) const {
    if (CCNode* node = member(name)) node->setVisible(visible);
}

bool BattleZeroLayer::isPlainPlayerBattle() const {
    // Uses m_view without a test, so call it only once bind has set the view.
    const OpponentData& opponent = m_view->opponent();
    return !opponent.isContest && !opponent.isInstance;
}

void BattleZeroLayer::update(float) {
    if (!m_view) return;
    refresh();
    refreshSoulHint();
}

void BattleZeroLayer::refresh() {
    refreshTexts();
    refreshScores();
    refreshNextCostColour();
    // The countdown runs during the fight and, except for a stage, during the preparation.
    const bool counting =
        m_view->phase() == CombatView::kFighting ||
        (m_view->phase() == CombatView::kPreparing && !m_view->opponent().isInstance);
    setText("mTime", counting ? countdownText(m_view->countdown()) : std::string());
    // The countdown's plate shows with a countdown only: a stage's preparation has none.
    if (CCNode* time = member("mTime"); time && time->getParent())
        time->getParent()->setVisible(counting);
    refreshResources();
    refreshStars();
    // Has to come before the refreshes of the rows below. While both rows are still empty, it is
    // tried again on the next frame.
    if (m_armyButtons.empty() && m_heroRow.empty()) buildButtons();
    refreshArmy();
    refreshDispatch();
    refreshPortraits();
    refreshCondition();
    // Comes last, after the rows have been built and refreshed. The casts rely on the check in
    // onLayoutBound.
    static_cast<CCScrollView*>(member("msv"))->updateTouchRects();
    static_cast<CCScrollView*>(member("msv_ex"))->updateTouchRects();
}

void BattleZeroLayer::refreshTexts() {
    const int phase = m_view->phase();
    // A finished battle counts as fighting here, so the stars stay on screen after its end.
    const bool fighting = phase == CombatView::kFighting || phase == CombatView::kFinished;
    setShown("mStarBG", fighting);
    for (CCNode* star : m_starEffects) star->setVisible(fighting);
    // refreshScores runs after this and may hide mCB again for a stage, so the order of the two in
    // refresh matters.
    setShown("mCB", phase == CombatView::kPreparing && !m_view->isRevenge);

    // The same condition as in onEnd: the label has to say surrender exactly when a press will ask
    // for confirmation.
    const bool surrender =
        phase == CombatView::kFighting && m_view->score().stars < kSurrenderlessStars;
    setText("mBtnString", text(surrender ? "battle_surrender" : "battle_quit"));
    // While the InstructionSystem runs, the button's visibility is left as it stands.
    if (InstructionSystem::instance()->state() != InstructionSystem::kRunning)
        setShown("mEndBtn", phase != CombatView::kWaiting);

    const OpponentData& opponent = m_view->opponent();
    if (phase == CombatView::kPreparing && !opponent.isInstance)
        setText("mCDTitle", text("battle_start_count_down"));
    else if (phase == CombatView::kFighting)
        setText("mCDTitle", text("battle_end_count_down"));
    else
        setText("mCDTitle", "");

    // The opponent's own name is the last choice. Contest mode takes the name stored at the
    // contest's start; an id from 200 to 299 or kind 5 takes one from the instance data.
    std::string name = opponent.name;
    if (m_contestMode)
        name = PlayerState::instance()->contestOpponentName;
    else if ((opponent.randPlayerId >= 200 && opponent.randPlayerId <= 299) ||
             opponent.playerKind == 5)
        name = InstanceData::instance()->randPlayerName(opponent.randPlayerId);
    setText("mName", name);
    setText("mLevel", figureText(opponent.level, kMostShownLevel));
}

void BattleZeroLayer::refreshScores() {
    const OpponentData& opponent = m_view->opponent();
    // Null for a battle that is no stage and for a stage without a row; both go on to show the win
    // and loss figures.
    const InstanceRow* row =
        opponent.isInstance ? InstanceData::instance()->findInstance(opponent.instanceId) : nullptr;
    if (row) {
        setShown("mNameBack", false);
        setShown("mLoseAchieve", false);
        setShown("mWinAchieve", false);
        setShown("mInstanceName", true);
        setText("mInstanceName", row->title);
        // Left-aligned: the title grows to the right of its place.
        CCNode* title = member("mInstanceName");
        title->setAnchorPoint(CCPoint(0.0f, title->getAnchorPoint().y));
        if (!row->isYinglingdian) setShown("mCB", false);
        return;
    }
    setShown("mNameBack", true);
    setShown("mWinAchieve", true);
    setShown("mLoseAchieve", true);
    setShown("mInstanceName", false);
    // longInfo serves as the opponent's prestige here. Computing this each frame is cheap on the
    // labels, as setText skips an unchanged value.
    const Estimate figures =
        estimate(PlayerState::instance()->prestige(), opponent.longInfo, opponent.playerKind);
    setText("mRobScore", format("%d", figures.win));
    setText("mLoseScore", format("%d", figures.loss));
}

void BattleZeroLayer::bounce(const char* icon) const {
    CCNode* node = member(icon);
    if (!node) return;
    // A change during a bounce would otherwise leave two scalings working on the icon at once. The
    // last step ends at scale 1, so a full run of 0.75 seconds restores the size.
    node->stopAllActions();
    node->runAction(sequence({CCScaleTo::create(0.2f, 1.5f), CCScaleTo::create(0.15f, 0.6f),
                              CCScaleTo::create(0.15f, 1.3f), CCScaleTo::create(0.1f, 0.8f),
                              CCScaleTo::create(0.1f, 1.1f), CCScaleTo::create(0.05f, 1.0f)}));
}

void BattleZeroLayer::showResource(int r, int32_t value, int32_t capacity) {
    if (value != m_shown[r]) {
        // -1 marks a figure not shown yet. A first value of 0 does not bounce, a first 500 does,
        // and so does a later fall from 500 to 0.
        if (m_shown[r] != -1 || value != 0) bounce(kResourceIcons[r]);
        m_shown[r] = value;
    }
    setText(kCapacityLabels[r], format("%d", capacity));
    m_rollers[r]->setTarget(value);
    if (m_bars[r]) {
        // The cast comes before the division, or whole numbers would give 0 for every part-filled
        // store. 250 of 1000 is 25 percent, and a bar with reversed direction is given 75. A
        // capacity of 0 shows as empty.
        const float percent = capacity > 0 ? static_cast<float>(value) / capacity * 100.0f : 0.0f;
        m_bars[r]->setPercentage(m_bars[r]->isReverseDirection() ? 100.0f - percent : percent);
    }
}

void BattleZeroLayer::refreshResources() {
    const BattleLoot& loot = m_view->loot();
    const int32_t capacities[3] = {loot.goldMax, loot.woodMax, loot.meatMax};
    for (int r = 0; r < 3; ++r)
        showResource(r, static_cast<int32_t>(m_view->availableResource(r)), capacities[r]);
    // Diamonds use the fourth place of m_shown and have neither capacity, roller nor bar. Their
    // first value appears without a bounce, whatever it is.
    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    if (diamonds != m_shown[3]) {
        if (m_shown[3] != -1) bounce("mDiamIcon");
        m_shown[3] = diamonds;
    }
    setText("mDiamond", figureText(diamonds));

    // Adds up what can still be taken from buildings and heroes. Each share is cut to a whole
    // number before it is added: two entries of 101 at ratio 0.5 give 50 + 50 = 100.
    for (int r = 0; r < 3; ++r) {
        uint64_t left = 0;
        for (const auto& entry : loot.buildings) {
            const uint32_t amount[3] = {entry.second.gold, entry.second.wood, entry.second.meat};
            left += static_cast<uint64_t>(entry.second.ratio * amount[r]);
        }
        for (const auto& entry : loot.heroes) {
            const uint32_t amount[3] = {entry.second.gold, entry.second.wood, entry.second.meat};
            left += static_cast<uint64_t>(entry.second.ratio * amount[r]);
        }
        // The sum is held at INT32_MAX because format takes a signed 32-bit value, which a larger
        // sum would not fit.
        setText(kRobLabels[r],
                format("%d", static_cast<int32_t>(std::min<uint64_t>(left, INT32_MAX))));
    }
}

void BattleZeroLayer::refreshStars() {
    BattleScore& score = m_view->score();
    // Brings the score up to date before its stars and percent are read below.
    score.update();
    // The number of effects doubles as the number of stars already shown. With one effect and
    // three stars, the loop reads zd_xx02 and zd_xx03; later frames add nothing. Effects are not
    // taken back, and there are at most three.
    while (static_cast<int32_t>(m_starEffects.size()) < score.stars && m_starEffects.size() < 3) {
        char path[64];
        std::snprintf(path, sizeof path, kStarEffect, static_cast<int>(m_starEffects.size()) + 1);
        CCNode* effect = readWithLoaders({}, path, this, 0);
        if (!effect) {
            // An empty place keeps the count, so the effect is not asked for again.
            CCLog("BattleZeroLayer: the star effect %s cannot be read", path);
            effect = CCNode::create();
        }
        addChild(effect);
        m_starEffects.push_back(effect);
    }
    setText("mPro", format("%d%%", score.percent));
}

void BattleZeroLayer::refreshCondition() {
    if (m_view->phase() == CombatView::kFighting) {
        // The fight clears the flag as well as the label, so the text does not come back by itself
        // once the fight is over.
        m_conditionShown = false;
        setShown("battleSkillText", false);
        return;
    }
    // Instance 12 looks up inst_cond12. Without such a text the label is left as it is.
    const std::string key = format("inst_cond%d", m_view->opponent().instanceId);
    const char* condition = StringTable::shared().find(key.c_str());
    if (!condition) return;
    setText("battleSkillText", condition);
    setShown("battleSkillText", m_conditionShown);
}

void BattleZeroLayer::refreshSoulHint() {
    CCNode* soul = member("mSoulNode");
    // Checked every frame, so the node stays hidden in contests and stages whatever the drop kind
    // is.
    if (!isPlainPlayerBattle()) {
        soul->setVisible(false);
        return;
    }
    const uint8_t kind = PlayerState::instance()->soulDropKind;
    if (kind != 1 && kind != 2) {
        // The node itself is not hidden, because a boom hung on it by showSoulBoom would vanish
        // with it.
        removeSoulGlow(soul, kSoulEffectTag);
        return;
    }
    soul->setVisible(true);
    UIHelpers::showFrame(
        dynamic_cast<CCSprite*>(member("mSoulIcon")),
        kind == 1 ? "layout/layoutpic/lhqy_lan1.png" : "layout/layoutpic/lhqy_zi1.png");
    addSoulGlow(soul, kind, kSoulEffectTag);
}

void BattleZeroLayer::showSoulBoom(uint8_t kind) {
    CCNode* soul = member("mSoulNode");
    // Only the icon is hidden; the node has to stay visible as the parent of the boom.
    if (CCNode* icon = member("mSoulIcon")) icon->setVisible(false);
    addSoulBoom(soul, kind, kSoulBoomTag);
    removeSoulGlow(soul, kSoulEffectTag);
}

// ---- Handlers ---------------------------------------------------------------------------------

void BattleZeroLayer::onEnd(CCObject*, CCControlEvent) {
    if (!m_view) return;
    if (m_view->phase() == CombatView::kFighting && m_view->score().stars < kSurrenderlessStars) {
        // One box at a time: further presses do nothing while its reference is held.
        if (m_surrenderBox) return;
        m_surrenderBox = CommonMsgbox::show(m_view, static_cast<int32_t>(hashName(kSurrenderKey)),
                                            text("notice"), text(kSurrenderKey));
        // Keeps the box's memory valid after it has left the screen, so onMsgboxResult can still
        // ask for its parent.
        if (m_surrenderBox) m_surrenderBox->retain();
        return;
    }
    m_view->endBattle();
}

// Only the answer of the HUD's own box, while it is open, ends the battle.
void BattleZeroLayer::onMsgboxResult(const GameEvent& event) {
    const auto& answer = static_cast<const MsgboxResultEvent&>(event);
    // Other boxes post this event too, so the tag is compared. A box without a parent has already
    // been taken off the screen and no longer counts.
    if (!m_surrenderBox || answer.tag != static_cast<int32_t>(hashName(kSurrenderKey)) ||
        !m_surrenderBox->getParent())
        return;
    // Released and cleared before the battle ends, so the destructor does not release it again.
    // After a refusal this also lets onEnd open a new box.
    m_surrenderBox->release();
    m_surrenderBox = nullptr;
    if (!answer.ok || !m_view) return;
    // Ending removes the HUD: it lives until this handler returns.
    retain();
    m_view->endBattle();
    // Not release: if ending the battle dropped the other references, release would destroy the
    // HUD inside its own method.
    autorelease();
}

void BattleZeroLayer::onNext(CCObject*, CCControlEvent) {
    if (!m_view || m_view->phase() != CombatView::kPreparing) return;
    // Only a price in diamonds is confirmed first; gold is spent without asking.
    if (!m_nextCostInDiamonds || !m_confirmPanel) {
        m_view->requestNextOpponent();
        return;
    }
    setText("mMBCost", std::to_string(kGeneratedPrice));
    m_confirmPanel->setVisible(true);
    m_confirmPanel->setScale(1.0f);
    constexpr float kPop = 0.06f;
    // A short pop to 1.08 and back to full size, 0.12 seconds in all.
    m_confirmPanel->runAction(CCSequence::createWithTwoActions(CCScaleTo::create(kPop, 1.08f),
                                                               CCScaleTo::create(kPop, 1.0f)));
}

void BattleZeroLayer::onConfirmNext(CCObject*, CCControlEvent) {
    if (m_confirmPanel) m_confirmPanel->setVisible(false);
    if (m_view) m_view->requestNextOpponent();
}

void BattleZeroLayer::onCancelNext(CCObject*, CCControlEvent) {
    if (m_confirmPanel) m_confirmPanel->setVisible(false);
}

void BattleZeroLayer::onAchievementDone(const GameEvent& event) {
    const int32_t id = static_cast<const AchievementDoneEvent&>(event).achievementId;
    const AchievementRecord* record = AchievementManager::instance()->find(id);
    const AchievementInfo* row = record ? AchievementData::instance()->find(id) : nullptr;
    // Without both a record and a data row there is nothing to show, and a notice on screen is
    // left alone.
    if (!row) return;
    // Past level 3 the notice shows as at its top: three stars and the red ribbon.
    const int32_t c = record->step + 1;
    // A step of 0 lights one star under mHuiSiDai, while 2 lights all three under mHongSiDai.
    for (int i = 1; i <= 3; ++i) setShown(("mAchiStar" + std::to_string(i)).c_str(), i <= c);
    const bool red = c >= 3;
    setShown("mHongSiDai", red);
    setShown("mHuiSiDai", !red);
    setText("mTitle", row->title);
    CCNode* notice = member("mAchieveNotice");
    const CCPoint home = notice->getPosition();
    const CCPoint left(home.x - notice->getContentSize().width, home.y);
    notice->stopAllActions();
    // Still hidden, the notice moves one width to the left, then appears, slides in, rests half a
    // second, slides out and hides. The last move takes it home unseen, because the next call
    // reads its resting place from the node's position.
    notice->runAction(
        sequence({CCMoveTo::create(0.1f, left), CCShow::create(), CCMoveTo::create(0.6f, home),
                  CCDelayTime::create(0.5f), CCMoveTo::create(0.6f, left), CCHide::create(),
                  CCMoveTo::create(0.1f, home)}));
}
