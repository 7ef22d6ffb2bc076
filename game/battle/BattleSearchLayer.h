#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ContestEntry.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelProtocol;
class CCParticleSystem;
class CommonMsgbox;
class ContestMatchBtn;
class InstChapterNode;
class InstEntranceNode;
class OpponentDataRequest;
class TranscriptPrompt;

// The battle-search hub, from which every battle starts: the paid player search, the campaign's
// chapter list and stage map with their detail panel, and the double door over its pages
// (1 hunt, 2 yinglingdian, 3 contest), with the soul-drop offer and the cue. Every start runs
// the hub's one opponent request and the clouds towards the battle scene. The main HUD keeps one
// hub and its animation manager for the whole run (sharedBattleHub); the manager holds the hub
// as its root, so the hub does not hold the manager. A new login shows the chapter list again.
class BattleSearchLayer : public PopLayer,
                          public LayoutBindings<BattleSearchLayer>,
                          public CCBAnimationManagerDelegate,
                          public ClientStateHolder {
public:
    // The door over the pages.
    enum DoorState { kDoorClosed = 0, kDoorOpening = 1, kDoorOpen = 2, kDoorClosing = 3 };
    // The battles the count shows as full.
    static constexpr int32_t kFullBattles = 5;

    // A new autoreleased hub, or null.
    static BattleSearchLayer* create();
    // The hub read from its layout with the classes it holds, its reader's animation manager in
    // animations; null when the layout cannot be read.
    static BattleSearchLayer* read(CCObject* owner, CCBAnimationManager** animations);
    BattleSearchLayer();
    ~BattleSearchLayer() override;

    void update(float dt) override;
    void onEnter() override;
    // A tap outside the panel leaves the hub open.
    void onTouchOutside() override {}

    void completedAnimationSequenceNamed(const char* name) override;

    // The player search: asks first during the protection, nothing while a load is pending.
    void onClickedSearch(CCObject* sender, CCControlEvent event);
    void onClickedBattle(CCObject* sender, CCControlEvent event);
    // Closes the open door; a touch down on either door half does the same.
    void onClickedExit(CCObject* sender, CCControlEvent event);
    void onClickedOpen(CCObject* sender, CCControlEvent event);
    void onClickedOpenSP(CCObject* sender, CCControlEvent event);
    void onClickedOpenMatch(CCObject* sender, CCControlEvent event);
    void onNothing(CCObject* sender, CCControlEvent event) {}
    // The hunt page: the hunt, its paid refresh and its paid opening.
    void onClickedRoshan(CCObject* sender, CCControlEvent event);
    void onClickedRoshanRefresh(CCObject* sender, CCControlEvent event);
    void onClickedRoshanOpen(CCObject* sender, CCControlEvent event);
    // The yinglingdian page: a battle on side 1 (Scourge) or 2 (Sentinel).
    void onLanchScourge(CCObject* sender, CCControlEvent event);
    void onLanchSentine(CCObject* sender, CCControlEvent event);
    // The contest page: the own card, its battle, the ranking board and the change of opponents.
    void onClickedPlayer1(CCObject* sender, CCControlEvent event);
    void onPlayer1(CCObject* sender, CCControlEvent event);
    void onClickedScore(CCObject* sender, CCControlEvent event);
    void onClickedRefreshMatch(CCObject* sender, CCControlEvent event);
    // The soul-drop offer and the cue.
    void onSoulBtn(CCObject* sender, CCControlEvent event);
    void onShowCue(CCObject* sender, CCControlEvent event);

    // Before each showing: the search price, the button text, the lists, the player's level.
    void refresh();
    // The door opens on page p when closed, closes when open; nothing while it moves.
    void toggleDoor(int page);
    // The hunt's page behind the door, as the HUD's exchange asks for it.
    void showHuntEntrance() { toggleDoor(1); }
    // The chapter list (currentChapter -1) or the stage map of currentChapter.
    void refreshLists();
    void showChapterList(int32_t group);
    void showChapter(int32_t group);
    // The detail panel shown (or hidden) on its page for a stage, group or chapter.
    void showDetail(int page, int32_t id, bool show);
    // The first instance of a new hero: waits for the server's instance answer (no request of
    // its own) and takes the clouds to its battle. Nothing while a load is pending.
    void startInstance(int32_t instanceId);
    // The chapter list again, before a new login.
    void reset() override { m_currentChapter = -1; }

    void setAnimationManager(CCBAnimationManager* manager) { m_animations = manager; }
    CCBAnimationManager* animationManager() const { return m_animations; }
    const std::shared_ptr<OpponentDataRequest>& request() const { return m_request; }
    int doorState() const { return m_doorState; }
    int32_t currentChapter() const { return m_currentChapter; }
    InstChapterNode* chapterNode() const { return m_chapterNode; }
    InstEntranceNode* entranceNode() const { return m_entranceNode; }
    // The prompt that offers a battle for diamonds, or null without its layout.
    TranscriptPrompt* transcriptPrompt() const { return m_transcriptPrompt; }
    // What the hub shows, for the guide and the tests; null on a hub not read from its layout.
    CCControlButton* searchButton() const { return mPVPBtn; }
    CCLabelBMFont* searchPrice() const { return mSearchPrice; }
    CCLabelBMFont* battleCount() const { return mLeftCnt; }
    CCLabelBMFont* refillTime() const { return mLeftSec; }
    CCScrollView* chapterList() const { return mChapterSV; }
    CCScrollView* stageList() const { return mInstSV; }
    // The detail panel and its pages of a stage (0), a group (1) and a chapter (2).
    CCNode* detailPanel() const { return mPad; }
    CCNode* detailPage(size_t page) const { return page < kDetailPages ? mPads[page] : nullptr; }
    // A stage's meat, gold and wood; a group's resource; a closed chapter's warning.
    CCLabelBMFont* stageMeat() const { return mRep; }
    CCLabelBMFont* stageGold() const { return mReWood; }
    CCLabelBMFont* stageWood() const { return mReGold; }
    CCLabelBMFont* groupRewardAmount() const { return mRewardNum0; }
    CCLabelTTF* chapterWarning() const { return mWarning; }
    // A half of the door, and the hunt's page behind it.
    CCControl* leftDoor() const { return mLeftDoor; }
    CCNode* huntPage() const { return mRoshanBG; }
    // The door buttons of the hunt and the contest.
    CCControlButton* huntDoorButton() const { return mDoorBtn; }
    CCControlButton* contestDoorButton() const { return mMatchEnterBtn; }
    // The hunt page: its battle, refresh and open buttons, its picture, meat, notice and chest.
    CCControlButton* huntButton() const { return mRoshan; }
    CCControlButton* huntRefreshButton() const { return mRoshanRefresh; }
    CCControlButton* huntOpenButton() const { return mRoshanOpen; }
    CCNode* huntPicture() const { return mRoshanPic; }
    CCLabelBMFont* huntMeatText() const { return mRoshanMeat; }
    CCLabelTTF* huntNotice() const { return mNotice; }
    CCNode* chestRoot() const { return mChestRoot; }
    // The yinglingdian's Scourge side.
    CCControlButton* scourgeButton() const { return mScourge; }
    // The contest page: the ranking, opponent card k (null when it was not read as one) and
    // the own card's name, stars, perfect mark and battle.
    CCLabelBMFont* worldRanking() const { return mWorldRanking; }
    ContestMatchBtn* contestCard(size_t k) const;
    CCLabelTTF* ownCardName() const { return mPlayerName1; }
    CCSprite* ownCardStar(size_t s) const { return s < kOwnStars ? mStars[s] : nullptr; }
    CCSprite* ownCardPerfect() const { return mPerfectPic1; }
    CCControlButton* ownCardBattle() const { return mImpact1; }
    // The roots of the effects: the three door glows, the hunt's and the search button's.
    std::vector<CCNode*> effectRoots() const;
    // The soul-drop offer's button.
    CCNode* soulButton() const { return mSoulNode; }
    // The contest list kept until a contest battle begins or a new login.
    const std::vector<ContestEntry>& contestEntries() const { return m_contestEntries; }
    // The list was asked for and has neither come nor timed out, nor was its connection lost.
    static bool contestRequested();
    bool cueShown() const { return m_cueShown; }
    // The hunt's meat the page shows, -1 before the first.
    int32_t shownRoshanMeat() const { return m_shownRoshanMeat; }
    // The soul button's glow (a child of "mSoulNode" under this tag).
    static constexpr int kSoulGlowTag = 2132;
    static constexpr size_t kDetailPages = 3;
    static constexpr size_t kOwnStars = 3;
    static constexpr size_t kContestCards = 4;

private:
    friend class LayoutBindings<BattleSearchLayer>;
    // The hub's nodes, the pages' behind the door, and the roots of the effects, which only
    // a layout whose effects are read needs.
    template <class F>
    static void forEachMember(BattleSearchLayer& h, F&& f) {
        f("qiang", h.mSearchPrice);
        f("mBattleBMFont", h.mBattleBMFont);
        f("mPVPBtn", h.mPVPBtn);
        f("mInstSV", h.mInstSV);
        f("mChapterSV", h.mChapterSV);
        f("mPad", h.mPad);
        f("mPad0", h.mPads[0]);
        f("mPad1", h.mPads[1]);
        f("mPad2", h.mPads[2]);
        f("mRep", h.mRep);
        f("mReWood", h.mReWood);
        f("mReGold", h.mReGold);
        f("mRepNow", h.mRepNow);
        f("mRewardIcon0", h.mRewardIcon0);
        f("mItemIcon", h.mItemIcon);
        f("mItemCover", h.mItemCover);
        f("mItemBG", h.mItemBG);
        f("mRewardNum0", h.mRewardNum0);
        f("mItemNum", h.mItemNum);
        f("mItemRoot", h.mItemRoot);
        f("mWarning", h.mWarning);
        f("mLeftCnt", h.mLeftCnt);
        f("mLeftSec", h.mLeftSec);
        f("mLeftDoor", h.mLeftDoor);
        f("mRightDoor", h.mRightDoor);
        f("mRoshanBG", h.mRoshanBG);
        f("mNoticeRoot", h.mNoticeRoot);
        f("mSPBG", h.mSPBG);
        f("mSPPad", h.mSPPad);
        f("mMatchBG", h.mMatchBG);
        f("mNoticeTitle", h.mNoticeTitle);
        f("mNotice", h.mNotice);
        f("mfr", h.mHuntEffectRoot, LayoutMember::kOptional);
        f("show_effect", h.mSearchEffectRoot, LayoutMember::kOptional);
        // The hunt.
        f("mDoorRoot", h.mDoorRoot);
        f("mDoorBtn", h.mDoorBtn);
        f("mBtnEffectRoot", h.mBtnEffectRoot);
        f("mRoshan", h.mRoshan);
        f("mRefreshRoshanBtn", h.mRefreshRoshanBtn);
        f("mRoshanRefresh", h.mRoshanRefresh);
        f("mRoshanOpen", h.mRoshanOpen);
        f("mRefreshCost", h.mRefreshCost);
        f("mOpenCost", h.mOpenCost);
        f("mRoshanMeat", h.mRoshanMeat);
        f("mRoshanShadow", h.mRoshanShadow);
        f("mRoshanPic", h.mRoshanPic);
        f("meat_hill_reward", h.mChestRoot);
        // The yinglingdian.
        f("mSPDoor", h.mSPDoor);
        f("mSPEftRoot", h.mSPEftRoot);
        f("mScourge", h.mScourge);
        f("mSentine", h.mSentine);
        f("mSPEnterBtn", h.mSPEnterBtn);
        f("mSPTitle", h.mSPTitle);
        f("mSPNotice", h.mSPNotice);
        // The contest.
        f("mMatchNode1", h.mMatchNode1);
        f("mMatchPad", h.mMatchPad);
        f("mMatchDoor", h.mMatchDoor);
        f("mMatchEftRoot", h.mMatchEftRoot);
        f("mStar1", h.mStars[0]);
        f("mStar2", h.mStars[1]);
        f("mStar3", h.mStars[2]);
        f("mMatchNode2", h.mCards[0]);
        f("mMatchNode3", h.mCards[1]);
        f("mMatchNode4", h.mCards[2]);
        f("mMatchNode5", h.mCards[3]);
        f("mMatchEnterBtn", h.mMatchEnterBtn);
        f("mImpact1", h.mImpact1);
        f("mMatchRefresh", h.mMatchRefresh);
        f("mPlayerIcon1", h.mPlayerIcon1);
        f("mPerfectPic1", h.mPerfectPic1);
        f("mPlayerName1", h.mPlayerName1);
        f("mWorldRanking", h.mWorldRanking);
        f("mMatchGold", h.mMatchGold);
        f("mMatchWood", h.mMatchWood);
        f("mMatchRefreshCost", h.mMatchRefreshCost);
        // The soul-drop offer.
        f("mSoulNode", h.mSoulNode);
        f("mSoulIcon", h.mSoulIcon);
    }
    static const LayoutButton<BattleSearchLayer> kButtons[];
    void onLayoutBound();

    void subscribeAll(bool on);
    void onMsgboxResult(const GameEvent& event);
    void onSearchBattler(const GameEvent& event);
    void onTranscriptConfirm(const GameEvent& event);
    void onStageEnter(const GameEvent& event);
    void onDataChanged(const GameEvent& event);
    void onChapterCleared(const GameEvent& event);
    void onChapterSelected(const GameEvent& event);
    void onChapterDetail(const GameEvent& event);
    void onGroupDetail(const GameEvent& event);
    void onShowTranscriptPrompt(const GameEvent& event);
    void onShowGroupAward(const GameEvent& event);
    void onShowContestPrompt(const GameEvent& event);
    void onStartContestBattle(const GameEvent& event);
    // Reads the transcript prompt once and keeps it as a child.
    void readTranscriptPrompt();

    // Once after load: the hunt button's place kept.
    void loadPages();
    // Where the hub's popups open: the popup root that holds the hub.
    CCNode* popupRoot();
    // Per frame: the hunt, yinglingdian and contest pages, and the cue's end.
    void updatePages();
    void updateHuntPage();
    void updateYinglingdianPage();
    void updateContestPage();
    void updateCountdown(CCNode* title, CCLabelProtocol* notice, int32_t seconds, bool open);
    void placeHuntButtons(bool huntShown, bool centred, bool greyed, bool refreshShown,
                          bool openShown);
    // The hunt's full meat and the meat it still holds, false without its row or record.
    bool huntMeat(int32_t& full, int32_t& left) const;
    void showRoshanMeat();
    void showRoshanMeat(int32_t meat);
    void onMeatHillChanged(const GameEvent& event);
    void onRoshanRefreshed(const GameEvent& event);
    void onOpenRoshanDoor(const GameEvent& event);
    void startYinglingdian(uint32_t side);
    void onContestData(const GameEvent& event);
    // The page's cards, own card and change price from the list (while the contest is open).
    void fillContest();
    // Opponent card k; a trap when its nested layout was not read as one.
    ContestMatchBtn* card(size_t k) const;
    int32_t matchRefreshPrice() const;
    void showContestDetail(int32_t items, int32_t medals);
    void startContest(int32_t opponentId, int32_t slot, const std::string& name);
    void onCardDetail(const GameEvent& event);
    void onOpponentSelected(const GameEvent& event);
    void onOpenMatchDoor(const GameEvent& event);
    void onContestListReset(const GameEvent& event);
    void onMatchRefreshed(const GameEvent& event);
    // The soul button by the heroes and the bought drop; its glow on or off.
    void refreshSoulButton();
    void setSoulGlow(bool on);
    void onSoulBought(const GameEvent& event);
    void onHubRefresh(const GameEvent& event);
    void toggleCue();
    void subscribePages(bool on);
    // The contest door: closes when open; when closed asks for the list or shows the page.
    void openContestDoor();
    // Greys (or not) a control button or cover button member.
    static void setGrey(CCNode* node, bool grey);
    static void setShown(CCNode* node, bool shown);

    // Pays the price in gold and starts the search, without an exchange offer (a notice when
    // short) or with one.
    void searchPaying(int32_t price, bool offerExchange);
    // Takes the clouds towards the battle scene of the pending request.
    void enterBattle(const std::string& mapName, int flags);
    void showPage(int page);
    void showDoorHalves();
    void updateBattleCount();
    void fillStageDetail(int32_t id);
    void fillGroupDetail(int32_t group);
    void fillChapterDetail(int32_t group);
    static void setLabel(CCLabelProtocol* label, const std::string& text);
    // The effects behind the door, the hunt's chest and the battle buttons' pictures, once
    // after load; the effects replay from their start each time the hub is shown.
    void loadEffects();
    void addEffect(const char* layout, CCNode* root, const char* rootName);
    void restartEffects();
    // Stops the effect's timelines and releases its manager.
    static void dropEffect(CCBAnimationManager* animations);

    CCBAnimationManager* m_animations = nullptr;  // not owned
    std::shared_ptr<OpponentDataRequest> m_request;
    bool m_read = false;  // the layout was read and bound: the members below are set
    InstChapterNode* m_chapterNode = nullptr;
    InstEntranceNode* m_entranceNode = nullptr;
    CommonMsgbox* m_warning = nullptr;               // the protection warning, retained while asked
    TranscriptPrompt* m_transcriptPrompt = nullptr;  // a child of the hub
    std::vector<CCParticleSystem*> m_roshanParticles;      // children of "mRoshanPic"
    std::vector<CCBAnimationManager*> m_effectAnimations;  // retained; replayed when shown
    CCBAnimationManager* m_chestAnimations = nullptr;  // retained: the chest's timelines run on it
    int m_doorState = kDoorClosed;
    int32_t m_currentChapter = -1;

    std::vector<ContestEntry> m_contestEntries;
    int32_t m_ownCardOpponentId = 0;
    int32_t m_ownCardIndex = 0;
    bool m_matchRefreshed = false;
    tagDWORDTime m_matchRefreshTime;
    bool m_roshanRefreshed = false;
    tagDWORDTime m_roshanRefreshTime;
    bool m_cueShown = false;
    tagDWORDTime m_cueTime;
    int32_t m_shownRoshanMeat = -1;
    float m_roshanX = 0;  // the hunt button's place beside the refresh and open buttons

    // The layout's nodes, children of the hub.
    CCLabelBMFont* mSearchPrice = nullptr;
    CCLabelBMFont* mBattleBMFont = nullptr;
    CCControlButton* mPVPBtn = nullptr;
    CCScrollView* mInstSV = nullptr;
    CCScrollView* mChapterSV = nullptr;
    CCNode* mPad = nullptr;  // the detail panel, with a page per stage, group and chapter
    CCNode* mPads[kDetailPages] = {};
    CCLabelBMFont* mRep = nullptr;  // the stage's rewards, named after other resources
    CCLabelBMFont* mReWood = nullptr;
    CCLabelBMFont* mReGold = nullptr;
    CCLabelBMFont* mRepNow = nullptr;
    CCSprite* mRewardIcon0 = nullptr;
    CCSprite* mItemIcon = nullptr;
    CCSprite* mItemCover = nullptr;
    CCSprite* mItemBG = nullptr;
    CCLabelBMFont* mRewardNum0 = nullptr;
    CCLabelBMFont* mItemNum = nullptr;
    CCNode* mItemRoot = nullptr;
    CCLabelTTF* mWarning = nullptr;
    CCLabelBMFont* mLeftCnt = nullptr;
    CCLabelBMFont* mLeftSec = nullptr;
    CCControl* mLeftDoor = nullptr;
    CCControl* mRightDoor = nullptr;
    CCNode* mRoshanBG = nullptr;
    CCNode* mNoticeRoot = nullptr;
    CCNode* mSPBG = nullptr;
    CCNode* mSPPad = nullptr;
    CCNode* mMatchBG = nullptr;
    CCLabelTTF* mNoticeTitle = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCNode* mHuntEffectRoot = nullptr;
    CCNode* mSearchEffectRoot = nullptr;
    CCNode* mDoorRoot = nullptr;
    CCControlButton* mDoorBtn = nullptr;
    CCNode* mBtnEffectRoot = nullptr;
    CCControlButton* mRoshan = nullptr;
    CCNode* mRefreshRoshanBtn = nullptr;
    CCControlButton* mRoshanRefresh = nullptr;
    CCControlButton* mRoshanOpen = nullptr;
    CCLabelBMFont* mRefreshCost = nullptr;
    CCLabelBMFont* mOpenCost = nullptr;
    CCLabelBMFont* mRoshanMeat = nullptr;
    CCNode* mRoshanShadow = nullptr;
    CCNode* mRoshanPic = nullptr;
    CCNode* mChestRoot = nullptr;
    CCNode* mSPDoor = nullptr;
    CCNode* mSPEftRoot = nullptr;
    CCControlButton* mScourge = nullptr;
    CCControlButton* mSentine = nullptr;
    CCControlButton* mSPEnterBtn = nullptr;
    CCLabelTTF* mSPTitle = nullptr;
    CCLabelTTF* mSPNotice = nullptr;
    CCNode* mMatchNode1 = nullptr;
    CCNode* mMatchPad = nullptr;
    CCNode* mMatchDoor = nullptr;
    CCNode* mMatchEftRoot = nullptr;
    CCSprite* mStars[kOwnStars] = {};  // the own card's stars
    CCNode* mCards[kContestCards] =
        {};  // the opponents' cards: nested layouts, read as they are used
    CCControlButton* mMatchEnterBtn = nullptr;
    CCControlButton* mImpact1 = nullptr;  // the own card's battle
    CCControlButton* mMatchRefresh = nullptr;
    CCSprite* mPlayerIcon1 = nullptr;
    CCSprite* mPerfectPic1 = nullptr;
    CCLabelTTF* mPlayerName1 = nullptr;
    CCLabelBMFont* mWorldRanking = nullptr;
    CCLabelBMFont* mMatchGold = nullptr;
    CCLabelBMFont* mMatchWood = nullptr;
    CCLabelBMFont* mMatchRefreshCost = nullptr;
    CCNode* mSoulNode = nullptr;
    CCSprite* mSoulIcon = nullptr;
};

class BattleSearchLayerLoader
    : public UILoader<BattleSearchLayer, CCLayerLoader, BattleSearchLayerLoader> {};
