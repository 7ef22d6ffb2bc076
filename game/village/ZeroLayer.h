#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"
#include "game/ui/UnreadableLayouts.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCProgressTimer;
class CCSprite;
class CoverButton;
class NumberRoller;

// The main HUD over the player's village ("layout/interface/zjm.ccbi"): the player's name,
// level, experience, score and builders, the protection time, the four resource counters with
// their bars, the badges, glows and hints that draw the player to a screen, the land preview's
// confirm and cancel, and the buttons that open every other screen. The village layer opens it
// as its child at z-order 1; popups the HUD opens go under the popup root (that same village
// layer). The bound members belong to the HUD's tree; the rollers and bars are its children.
// A glow or hint whose layout cannot be read is logged once and left out. A touch that begins on
// a drawn part of the HUD (a plate, a counter, a text) is the HUD's, as its buttons' are: it
// never reaches the map beneath. Main thread only.
class ZeroLayer : public CCLayer, public LayoutBindings<ZeroLayer> {
public:
    // The glows' and hints' tags on their targets.
    static constexpr int kGlowTag = 2133;
    static constexpr int kFireGlowTag = 2134;
    static constexpr int kHintTag = 2132;
    // The tag of a resource icon's bounce.
    static constexpr int kBounceTag = 2135;
    // The builders the add-builder glow watches: none free of this many.
    static constexpr int32_t kGlowBuilders = 3;
    // The lobby level at which the builder glow lights, and the one of the battle hint.
    static constexpr int32_t kBuilderGlowLobby = 3;
    static constexpr int32_t kBattleHintLobby = 2;
    // Lobby levels of the contest board and of the lobby popup.
    static constexpr int32_t kContestLobby = 5;
    static constexpr int32_t kLobbyPopupAbove = 3;
    // Building kinds the free-building counter walks (1 to kLastBuildingKind).
    static constexpr int32_t kLastBuildingKind = 102;
    // The channel whose players are reminded to bind their account, from this lobby level.
    static constexpr int32_t kBindChannel = 4;
    static constexpr int32_t kBindLobby = 4;

    enum class Hint { Battle, Store };

    // The flags of PendingWorkQueue that remember a dismissed add-builder glow.
    static constexpr size_t kBuilderHintDismissed = 0;
    static constexpr size_t kRechargeHintDismissed = 1;

    // A new autoreleased HUD with its 21 event subscriptions, or null.
    static ZeroLayer* create();
    ~ZeroLayer() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // Claims (and swallows) a touch that begins on a drawn part of the HUD; its buttons, asked
    // first, have taken theirs.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;

    // Badges, glows, hints and counters.
    void setPrizeGlow(bool on);
    void setMatchPrizeGlow(bool on);
    void setFireGlow(bool on);
    void setAddWorkerGlow(bool on);
    void setGuideHint(Hint which, bool on);
    void updateHints();
    void updatePromotion();
    void refreshDefenceBadge();
    void setDefenceCount(int32_t count);
    void checkBuilderHint(int32_t freeBuilders, int32_t totalBuilders);
    void showAchievementNotice(int32_t achievementId);
    void setAchievementStars(int32_t count);
    void setAchievementCount(int32_t count);
    void refreshStoreNotice();
    void refreshBuildableCount();
    bool armorySlotBlocked() const;
    void setBuildableBadge(int32_t count);

    // Displays.
    void showResource(int32_t type, int32_t amount, int32_t capacity);
    void showDiamonds(int32_t amount);
    void showLevel(int32_t level);
    void showExperience(int32_t experience, int32_t level);
    void showScore(uint32_t score);
    void showBuilders();
    void showProtectionTime();
    void openLobbyPopup(int32_t level);
    void openBattleHub(bool huntEntrance);

    // Button handlers, as the layout binds them.
    void mOnClickedBoard(CCObject* sender, CCControlEvent event);
    void mOnClickedMail(CCObject* sender, CCControlEvent event);
    void mOnClickedMute(CCObject* sender, CCControlEvent event) {}
    void mOnClicked91(CCObject* sender, CCControlEvent event) {}
    void mOnClickedBattle(CCObject* sender, CCControlEvent event);
    void mOnClickedWorkShop(CCObject* sender, CCControlEvent event);
    void mOnClickedDefense(CCObject* sender, CCControlEvent event);
    void mOnClickedDiamond(CCObject* sender, CCControlEvent event);
    void mOnClickedStore(CCObject* sender, CCControlEvent event);
    void mOnClickedIE(CCObject* sender, CCControlEvent event);
    void onClickedGameSetting(CCObject* sender, CCControlEvent event);
    void OnClickedAchievement(CCObject* sender, CCControlEvent event);
    void onClickedhero(CCObject* sender, CCControlEvent event);
    void onClickedSocial(CCObject* sender, CCControlEvent event);
    void onClickedPrize(CCObject* sender, CCControlEvent event);
    void onClickedOwn(CCObject* sender, CCControlEvent event);
    void onClickedMatchPrize(CCObject* sender, CCControlEvent event);
    void onClickedInfo(CCObject* sender, CCControlEvent event);
    void onBindAccount(CCObject* sender, CCControlEvent event);
    void onClickedCancel(CCObject* sender, CCControlEvent event);
    void onClickedSure(CCObject* sender, CCControlEvent event);

    // The HUD's own.
    CCProgressTimer* expBar = nullptr;  // children of the HUD's tree
    NumberRoller* goldRoller = nullptr;
    NumberRoller* woodRoller = nullptr;
    NumberRoller* meatRoller = nullptr;
    CCProgressTimer* goldBar = nullptr;
    CCProgressTimer* woodBar = nullptr;
    CCProgressTimer* meatBar = nullptr;
    int32_t resourceSlots = 0;
    int32_t otherSlots = 0;
    uint8_t visitInfoPending = 0;
    uint8_t workerGlowBusy = 0;
    uint8_t workerGlowRecharge = 0;
    int32_t previewPreviousGoods = 0;
    int32_t previewGoods = 0;
    uint8_t heroLeadPending = 0;
    int64_t heroLeadMillis = 0;  // when the flag was last set, 0 when the clock failed

    // The hero-lead flag; setting it also records the time in milliseconds.
    void setHeroLeadPending(uint8_t flag);

    ZeroLayer();

    // Nodes of the layout that other screens and the tests read.
    CCNode* mailBadge() const { return info_num; }
    CCNode* achievementNoticeBack() const { return mAchieve1; }
    CCNode* achievementNoticeFront() const { return mAchieve2; }
    CCNode* achievementNotice() const { return mAchieveNotice; }
    CoverButton* achievementButton() const { return mAchievementBtn; }
    CCLabelTTF* achievementCountLabel() const { return mAchievenum; }
    CCLabelBMFont* scoreLabel() const { return mAchiv; }
    CCControlButton* addBuilderButton() const { return mAddWorkerBtn; }
    CCNode* defenceBadge() const { return mAssault; }
    CCLabelTTF* defenceLabel() const { return mAssaultednum; }
    CoverButton* battleButton() const { return mBattleBtn; }
    CoverButton* bindButton() const { return mBindNotice; }
    CCControlButton* prizeButton() const { return mCtrlPrize; }
    CCLabelBMFont* protectionLabel() const { return mDT; }
    CCSprite* diamondIcon() const { return mDiamIcon; }
    CCNode* storeNotice() const { return mDiamNotice; }
    CCLabelBMFont* diamondLabel() const { return mDiamond; }
    CCLabelBMFont* experienceLabel() const { return mExp; }
    CCLabelBMFont* goldLabel() const { return mGold; }
    CCSprite* goldIcon() const { return mGoldIcon; }
    CCNode* heroButton() const { return mHeroBtn; }
    CCSprite* redRibbon() const { return mHongSiDai; }
    CCSprite* greyRibbon() const { return mHuiSiDai; }
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCControlButton* matchPrizeButton() const { return mMatchPrize; }
    CCNode* matchPrizeNode() const { return mMatchPrizeNode; }
    CCLabelBMFont* maxGoldLabel() const { return mMaxGold; }
    CCLabelBMFont* maxMeatLabel() const { return mMaxMeat; }
    CCLabelBMFont* maxWoodLabel() const { return mMaxWood; }
    CCLabelBMFont* meatLabel() const { return mMeat; }
    CCNode* meatResourceRoot() const { return mMeatResRoot; }
    CCLabelTTF* playerNameLabel() const { return mPlayerName; }
    CCControlButton* rankButton() const { return mRank; }
    CCNode* groundSkinNotice() const { return mSelectGroundSkinNode; }
    CCNode* socialButton() const { return mSocialButton; }
    CCNode* star1() const { return mStar1; }
    CCNode* star2() const { return mStar2; }
    CCNode* star3() const { return mStar3; }
    CCControlButton* storeButton() const { return mStoreBtn; }
    CCLabelTTF* achievementTitleLabel() const { return mTitle; }
    CCLabelBMFont* woodLabel() const { return mWood; }
    CCLabelBMFont* buildersLabel() const { return mWorkShop; }
    CCLabelTTF* buildableLabel() const { return mbuynum; }
    CCNode* buildableBadge() const { return mcanbuynumshow; }
    CoverButton* rechargeButton() const { return money_send; }
    CCNode* fireGlowTarget() const { return show_fire; }
    CCLabelTTF* mailCountLabel() const { return show_info_num; }

private:
    friend class LayoutBindings<ZeroLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ZeroLayer& z, F&& f);
    static const LayoutButton<ZeroLayer> kButtons[];
    // Builds the bars, rollers and shared layers, and shows the state.
    void onLayoutBound();

    void subscribeAll(bool on);
    void buildWidgets();
    void buildSharedLayers();
    void refreshAll();
    void refreshPrizeButtons();
    void refreshSocialButton();
    void setLandPreview(bool on);
    // The glow of the table on the target, and whether the target is a control button.
    void setGlow(CCNode* target, const char* layout, int tag, bool on, bool button);

    void onResourceChanged(const GameEvent& event);
    void onGroundItemsChanged(const GameEvent& event);
    void onBuildingUpgraded(const GameEvent& event);
    void onPlayerLevelExp(const GameEvent& event);
    void onCombatSettled(const GameEvent& event);
    void onPlayerNameChanged(const GameEvent& event);
    void onAchievementState(const GameEvent& event);
    void onAchievementDone(const GameEvent& event);
    void onAchievementCount(const GameEvent& event);
    void onBuilderCountChanged(const GameEvent& event);
    void onHudRefresh(const GameEvent& event);
    void onBattleRecordsChanged(const GameEvent& event);
    void onAwardInfo(const GameEvent& event) {}
    void onContestRewardTaken(const GameEvent& event);
    void onOwnInfoReceived(const GameEvent& event);
    void onRecharge(const GameEvent& event);
    void onExchangeHud(const GameEvent& event);
    void onSocialBadge(const GameEvent& event);
    void onPickBuildingMode(const GameEvent& event);
    void onPickBuildingModeEnd(const GameEvent& event);
    void onStoreRefresh(const GameEvent& event);
    void onAnswerLost(const GameEvent& event);

    UnreadableLayouts m_layouts{"ZeroLayer"};

    // Bound from the layout.
    CCControlButton* mRank = nullptr;
    CCLabelBMFont* mLevel = nullptr;
    CCNode* mExpRoot = nullptr;
    CCLabelBMFont* mExp = nullptr;
    CCLabelBMFont* mAchiv = nullptr;
    CCLabelBMFont* mWorkShop = nullptr;
    CCLabelBMFont* mDT = nullptr;
    CCLabelBMFont* mMaxGold = nullptr;
    CCLabelBMFont* mMaxWood = nullptr;
    CCLabelBMFont* mMaxMeat = nullptr;
    CCLabelBMFont* mGold = nullptr;
    CCLabelBMFont* mWood = nullptr;
    CCLabelBMFont* mMeat = nullptr;
    CCLabelBMFont* mDiamond = nullptr;
    CCNode* mGoldRoot = nullptr;
    CCNode* mWoodRoot = nullptr;
    CCNode* mMeatRoot = nullptr;
    CCNode* mMeatResRoot = nullptr;
    CCSprite* mGoldIcon = nullptr;
    CCSprite* mWoodIcon = nullptr;
    CCSprite* mMeatIcon = nullptr;
    CCSprite* mDiamIcon = nullptr;
    CoverButton* mBattleBtn = nullptr;
    CCControlButton* mStoreBtn = nullptr;
    CCNode* mConnectBtn = nullptr;
    CCNode* mConnect91Btn = nullptr;
    CCNode* mcanbuynumshow = nullptr;
    CCLabelTTF* mbuynum = nullptr;
    CCNode* mAssault = nullptr;
    CCLabelTTF* mAssaultednum = nullptr;
    CCLabelTTF* mPlayerName = nullptr;
    CCNode* mAchieve1 = nullptr;
    CCNode* mAchieve2 = nullptr;
    CCLabelTTF* mAchievenum = nullptr;
    CoverButton* mAchievementBtn = nullptr;
    CCNode* mHeroBtn = nullptr;
    CCSprite* mHuiSiDai = nullptr;
    CCSprite* mHongSiDai = nullptr;
    CCNode* mStar1 = nullptr;
    CCNode* mStar2 = nullptr;
    CCNode* mStar3 = nullptr;
    CCLabelTTF* mTitle = nullptr;
    CCNode* mAchieveNotice = nullptr;
    CCControlButton* mCtrlPrize = nullptr;
    CCControlButton* mMatchPrize = nullptr;
    CCNode* mMatchPrizeNode = nullptr;
    CoverButton* mBindNotice = nullptr;
    CCNode* mSocialButton = nullptr;
    CCNode* show_fire = nullptr;
    CoverButton* money_send = nullptr;
    CCSprite* show_pic = nullptr;
    CCControlButton* mAddWorkerBtn = nullptr;
    CCNode* info_num = nullptr;
    CCLabelTTF* show_info_num = nullptr;
    CCNode* mDiamNotice = nullptr;
    CCNode* mSelectGroundSkinNode = nullptr;
};

class ZeroLayerLoader : public UILoader<ZeroLayer, CCLayerLoader, ZeroLayerLoader> {};
