#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/battle/ContestEntry.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCParticleSystem;
class CommonMsgbox;
class NetMsg;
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
                          public CCBSelectorResolver,
                          public CCBMemberVariableAssigner,
                          public CCNodeLoaderListener,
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

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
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
    // A bound member of the layout, or null.
    CCNode* member(const char* name) const;
    // The contest list kept until a contest battle begins or a new login.
    const std::vector<ContestEntry>& contestEntries() const { return m_contestEntries; }
    // The list was asked for and has neither come nor timed out, nor was its connection lost.
    bool contestRequested() const { return m_contestWatch.armed(); }
    bool cueShown() const { return m_cueShown; }
    // The hunt's meat the page shows, -1 before the first.
    int32_t shownRoshanMeat() const { return m_shownRoshanMeat; }
    // The soul button's glow (a child of "mSoulNode" under this tag).
    static constexpr int kSoulGlowTag = 2132;

private:
    // A bound member, or a trap when the layout lacks it.
    CCNode* requiredNode(const char* name) const;
    template <class T>
    T* required(const char* name) const {
        T* node = dynamic_cast<T*>(requiredNode(name));
        if (!node) CC_TRAP("a battle hub member of another kind");
        return node;
    }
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

    // The door pages' members, bound beside the hub's own.
    static const std::vector<const char*>& pageMembers();
    // Once after load: the pages' members checked and the hunt button's place kept.
    void loadPages();
    // Where the hub's popups open: the popup root that holds the hub.
    CCNode* popupRoot();
    // Per frame: the hunt, yinglingdian and contest pages, and the cue's end.
    void updatePages();
    void updateHuntPage();
    void updateYinglingdianPage();
    void updateContestPage();
    void updateCountdown(const char* title, const char* notice, int32_t seconds, bool open);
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
    void onContestData(const NetMsg& msg, int);
    // The page's cards, own card and change price from the list (while the contest is open).
    void fillContest();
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
    void setGrey(const char* name, bool grey);
    void setShown(const char* name, bool shown);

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
    void setLabel(const char* name, const std::string& text);
    // The effects behind the door, the hunt's chest and the battle buttons' pictures, once
    // after load; the effects replay from their start each time the hub is shown.
    void loadEffects();
    void addEffect(const char* layout, const char* rootName);
    void restartEffects();
    // Stops the effect's timelines and releases its manager.
    static void dropEffect(CCBAnimationManager* animations);

    CCBAnimationManager* m_animations = nullptr;  // not owned
    std::shared_ptr<OpponentDataRequest> m_request;
    std::map<std::string, CCNode*> m_members;  // the layout's members, children of the hub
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
    AnswerWatch m_contestWatch;  // armed from the list's request until its answer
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
};

class BattleSearchLayerLoader
    : public UILoader<BattleSearchLayer, CCLayerLoader, BattleSearchLayerLoader> {};
