#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/BattleRecordDownload.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCScrollView;
class CoverButton;
class OpponentDataRequest;
class RecordSlot;
struct BattleRecordSummary;
struct OpponentData;

// The battle record list ("layout/interface/kinescope.ccbi"): the defence page (attacks on the
// player's village, each with its revenge) and the attack page (the player's saved replays, at
// most kMaxSaved, each to delete). A row's play fetches the defending village of its battle and
// enters the replay. One list serves the whole run (sharedBattleRecordLayer); closing it only
// takes it off the stage, and a new login resets it. Rows are made while the list shows, at most
// kMaxDefenceRows on the defence page; a list changed while it is hidden makes its rows when its
// page next shows. At most one fetch or revenge is under way. The fetch of a replay's village goes
// through BattleRecordDownload and waits at the door (PlayerState::ask): left unanswered, the lost
// connection tells it, and its AnswerLostEvent ends the fetch here.
class BattleRecordLayer : public PopLayer,
                          public ClientStateHolder,
                          public LayoutBindings<BattleRecordLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/kinescope.ccbi";
    static constexpr char kRowLayout[] = "layout/interface/kinescope_01.ccbi";
    static constexpr float kRowHeight = 207.0f;
    // The most defence rows the page shows, for the first summaries of the server's list: each
    // row is a layout of its own, and hundreds of them stall the frame that makes them and take
    // hundreds of megabytes.
    static constexpr size_t kMaxDefenceRows = 50;
    static constexpr size_t kMaxSaved = BattleRecordDownload::kMaxAttackRecords;
    // The tag of the warning that a revenge ends the protection.
    static constexpr int32_t kRevengeWarningTag = 300;

    // A new autoreleased list, or null.
    static BattleRecordLayer* create();
    // Reads the list's layout; null when it cannot be read.
    static BattleRecordLayer* read();
    BattleRecordLayer();
    ~BattleRecordLayer() override;

    // Deletes the saved replay at the index (BattleRecordDownload::deleteAttackRecord): the server
    // is told, the summary leaves the attack list and the page is rebuilt. Nothing when the
    // request cannot go out or the index is not in the list.
    static bool deleteAttackRecord(int32_t index);

    // Shows the list; in delete mode only the attack page, its tab in the defence tab's place,
    // without play buttons. Must come after the list entered the running scene.
    void open(bool deleteMode);
    void showPage(bool defence);
    // The summary at the index of the attack list (page 1) or the defence list; null outside.
    const BattleRecordSummary* recordAt(int32_t index, uint8_t page) const;
    // A row's play: asks the server for the battle's village, unless a fetch or revenge is
    // under way.
    void fetchReplay(int32_t index, uint8_t page);
    // A defence row's revenge: under protection the player is asked first.
    void askRevenge(int32_t index);
    void revenge(int32_t index);
    void reset() override;

    void onClickedClose(CCObject* sender, CCControlEvent event);
    void onDefendPage(CCObject* sender, CCControlEvent event);
    void onAttackPage(CCObject* sender, CCControlEvent event);

    void onMsgboxResult(const GameEvent& event);
    void onRecordsChanged(const GameEvent& event);
    void onBattleStartFailed(const GameEvent& event);
    void onReplayDataReady(const GameEvent& event);
    void onCloseRecordList(const GameEvent& event);
    void onReplayVillage(const GameEvent& event);
    void onAnswerLost(const GameEvent& event);

    bool defenceShown() const { return m_defenceShown; }
    bool deleteMode() const { return m_deleteMode; }
    int32_t pendingFetch() const { return m_pendingFetch; }
    int32_t pendingRevenge() const { return m_pendingRevenge; }
    const std::vector<RecordSlot*>& defenceRows() const { return m_defenceRows; }
    const std::vector<RecordSlot*>& attackRows() const { return m_attackRows; }
    const std::shared_ptr<OpponentDataRequest>& revengeRequest() const { return m_request; }

    // What the list shows: the defence and attack pages' rows and backgrounds, their buttons,
    // and the count of attack records.
    CCScrollView* defenceList() const { return mDfdSV; }
    CCScrollView* attackList() const { return mAtkSV; }
    CCNode* defenceBackground() const { return mDfdBG; }
    CoverButton* defenceButton() const { return mDefendBtn; }
    CoverButton* attackButton() const { return mAttackBtn; }
    CCLabelBMFont* attackCount() const { return mAtkNum; }

private:
    friend class LayoutBindings<BattleRecordLayer>;
    template <class F>
    static void forEachMember(BattleRecordLayer& p, F&& f) {
        f("mDfdSV", p.mDfdSV);
        f("mAtkSV", p.mAtkSV);
        f("mDefendBtn", p.mDefendBtn);
        f("mAttackBtn", p.mAttackBtn);
        f("mDfdBG", p.mDfdBG);
        f("mAtkBG", p.mAtkBG);
        f("mDfdNotice", p.mDfdNotice);
        f("mAtkNotice", p.mAtkNotice);
        f("mAtkNum", p.mAtkNum);
    }
    static const LayoutButton<BattleRecordLayer> kButtons[];
    void onLayoutBound();

    void subscribeAll(bool on);
    // On the stage and visible: rows are made only then, the others when a page shows.
    bool shown() const;
    // The page's rows dropped, to be made when it shows.
    static void forgetRows(std::vector<RecordSlot*>& rows, CCScrollView* view);
    void buildDefencePage();
    void buildAttackPage();
    // Rows for the attack summaries from the first index on.
    void addAttackRows(size_t first);
    RecordSlot* makeRow(int32_t index, uint8_t page);
    void finishAttackPage();
    // "mAtkNum" shows the attack list's count of kMaxSaved, its parent only with summaries; also
    // while the list is hidden, as the rows wait for the page.
    void showAttackCount();
    static void scrollToTop(CCScrollView* view);
    void refreshPage();
    bool fetchPending() const { return m_pendingFetch != -1; }
    void onRevengeLoaded(const std::optional<OpponentData>& data);

    std::vector<RecordSlot*> m_defenceRows;  // children of the defence container, in row order
    std::vector<RecordSlot*> m_attackRows;
    std::shared_ptr<OpponentDataRequest> m_request;
    CCPoint m_defendBtnPosition;
    CCPoint m_attackBtnPosition;
    int32_t m_pendingFetch = -1;
    uint8_t m_pendingFetchPage = 0;
    int32_t m_pendingRevenge = -1;
    bool m_defenceShown = true;
    bool m_deleteMode = false;

    CCScrollView* mDfdSV = nullptr;  // nodes of the layout
    CCScrollView* mAtkSV = nullptr;
    CoverButton* mDefendBtn = nullptr;
    CoverButton* mAttackBtn = nullptr;
    CCNode* mDfdBG = nullptr;
    CCNode* mAtkBG = nullptr;
    CCNode* mDfdNotice = nullptr;
    CCNode* mAtkNotice = nullptr;
    CCLabelBMFont* mAtkNum = nullptr;
};

class BattleRecordLayerLoader
    : public UILoader<BattleRecordLayer, CCLayerLoader, BattleRecordLayerLoader> {};
