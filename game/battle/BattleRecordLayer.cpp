/*
 * Shows the battle records on two scrolling pages and starts replays and revenges from their rows.
 * Bus events and page changes build, extend or drop the rows, which are children of the scroll
 * containers and carry an index into the downloaded lists. The lists stay in BattleRecordDownload,
 * so a summary is looked up by index when it is needed. m_pendingFetch and m_pendingRevenge hold
 * the index of the work under way, -1 for none, and block new starts. A loaded village or opponent
 * leads to the next scene through the clouds.
 */
#include "game/battle/BattleRecordLayer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/battle/CombatScene.h"
#include "game/battle/RecordListEvents.h"
#include "game/battle/RecordSlot.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ReplayScene.h"
#include "game/battle/makeBattleScene.h"
#include "game/data/AwaitedAnswers.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/OpponentDataEvents.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/PlayerState.h"
#include "game/data/ReplayVillageEvent.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopMenu.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kMenuZOrder = 999;
constexpr char kMenuLayout[] = "layout/interface/zdjl_02.ccbi";
constexpr uint8_t kDefencePage = 0, kAttackPage = 1;
constexpr int kCloudFlags = CloudScene::kCleanupOld | CloudScene::kThroughCloud;

using Subscription = std::pair<GameEventId, void (BattleRecordLayer::*)(const GameEvent&)>;
// Must equal the number of rows in the table: one row too many fails to compile, one too few
// leaves a null handler at the end.
constexpr size_t kEventCount = 7;

// Subscribing and unsubscribing both read this one table. It is returned as a reference to an
// array, so its length stays part of the type.
const Subscription (&subscriptions())[kEventCount] {
    static const Subscription table[kEventCount] = {
        {MsgboxResultEvent::kId, &BattleRecordLayer::onMsgboxResult},
        {BattleRecordsChangedEvent::kId, &BattleRecordLayer::onRecordsChanged},
        {BattleStartFailedEvent::kId, &BattleRecordLayer::onBattleStartFailed},
        {ReplayDataReadyEvent::kId, &BattleRecordLayer::onReplayDataReady},
        {CloseRecordListEvent::kId, &BattleRecordLayer::onCloseRecordList},
        {ReplayVillageEvent::kId, &BattleRecordLayer::onReplayVillage},
        {AnswerLostEvent::kId, &BattleRecordLayer::onAnswerLost},
    };
    return table;
}

const std::vector<BattleRecordSummary>& listOf(uint8_t page) {
    BattleRecordDownload* records = BattleRecordDownload::instance();
    return page == kAttackPage ? records->attackRecords() : records->defenceRecords();
}

}  // namespace

BattleRecordLayer* BattleRecordLayer::create() {
    return UIFactory::createInitialised<BattleRecordLayer>();
}

BattleRecordLayer* BattleRecordLayer::read() {
    return dynamic_cast<BattleRecordLayer*>(
        readWithLoaders({{"BattleRecordLayer", BattleRecordLayerLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        kLayout, nullptr, 0));
}

BattleRecordLayer::BattleRecordLayer()
    : PopLayer(true), m_request(std::make_shared<OpponentDataRequest>()) {
    // Subscribed from construction on, so events also come while the list is hidden; the handlers
    // that make rows ask shown() first.
    subscribeAll(true);
}

BattleRecordLayer::~BattleRecordLayer() {
    subscribeAll(false);
    // The completion of a revenge captures this list as a raw pointer, while the shared request
    // may live longer than the list.
    m_request->cancel();
}

void BattleRecordLayer::subscribeAll(bool on) {
    GameEventBus::instance()->setSubscribed(this, subscriptions(), on);
}

// ---- Layout -----------------------------------------------------------------------------------

const LayoutButton<BattleRecordLayer> BattleRecordLayer::kButtons[] = {
    {"onClickedClose", &BattleRecordLayer::onClickedClose},
    {"onDefendPage", &BattleRecordLayer::onDefendPage},
    {"onAttackPage", &BattleRecordLayer::onAttackPage},
};

void BattleRecordLayer::onLayoutBound() {
    // The count's parent is used without a test by the attack page's methods, so a layout without
    // it stops here.
    if (!mAtkNum->getParent()) CC_TRAP("the record list's attack count has no holder");
    mAtkNum->getParent()->setVisible(false);
    mDfdSV->setBounceable(false);
    mAtkSV->setBounceable(false);
    // Kept before open() moves anything: in delete mode the attack tab takes the defence tab's
    // place and needs its own again at the next normal opening.
    m_defendBtnPosition = mDefendBtn->getPosition();
    m_attackBtnPosition = mAttackBtn->getPosition();
    setVisible(false);
    if (CCNode* menu = readWithLoaders(
            {{"PopMenu", PopMenuLoader::loader()}, {"CoverButton", CoverButtonLoader::loader()}},
            kMenuLayout, nullptr, 0)) {
        menu->setVisible(false);
        addChild(menu, kMenuZOrder);
    } else {
        CCLog("BattleRecordLayer: the menu %s cannot be read", kMenuLayout);
    }
}

// ---- Pages ------------------------------------------------------------------------------------

void BattleRecordLayer::open(bool deleteMode) {
    // Set before showPage(), because the attack rows read the mode to show or hide their replay
    // buttons.
    m_deleteMode = deleteMode;
    mDefendBtn->setVisible(!deleteMode);
    mDfdBG->setVisible(!deleteMode);
    mAtkBG->setVisible(!deleteMode);
    mAttackBtn->setPosition(deleteMode ? m_defendBtnPosition : m_attackBtnPosition);
    showPage(!deleteMode);
    setVisible(true);
    show(kDefaultDim);
}

// Switching changes visibility alone, and both scroll views keep their rows; refreshPage() then
// builds or updates those of the page now chosen.
void BattleRecordLayer::showPage(bool defence) {
    m_defenceShown = defence;
    if (CCNode* cover = mDefendBtn->getCover()) cover->setVisible(defence);
    if (CCNode* cover = mAttackBtn->getCover()) cover->setVisible(!defence);
    mDfdNotice->setVisible(defence);
    mAtkNotice->setVisible(!defence);
    mDfdSV->setVisible(defence);
    mAtkSV->setVisible(!defence);
    refreshPage();
}

void BattleRecordLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void BattleRecordLayer::onDefendPage(CCObject*, CCControlEvent) {
    showPage(true);
}

void BattleRecordLayer::onAttackPage(CCObject*, CCControlEvent) {
    showPage(false);
}

// The sign is tested before the cast, since -1 would become a huge size_t. The pointer leads into
// the downloaded vector, so it must not be kept across a change of that list.
const BattleRecordSummary* BattleRecordLayer::recordAt(int32_t index, uint8_t page) const {
    const std::vector<BattleRecordSummary>& list = listOf(page);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

RecordSlot* BattleRecordLayer::makeRow(int32_t index, uint8_t page) {
    auto* row = dynamic_cast<RecordSlot*>(readWithLoaders(
        {{"RecordSlot", RecordSlotLoader::loader()}, {"CoverButton", CoverButtonLoader::loader()}},
        kRowLayout, nullptr, 0));
    if (!row) {
        CCLog("BattleRecordLayer: the row %s cannot be read", kRowLayout);
        return nullptr;
    }
    row->set(this, index, page);
    return row;
}

// View height minus content height brings the upper edges together. With a view 600 high and five
// rows of 207 the content is 1035 high and the offset -435.
void BattleRecordLayer::scrollToTop(CCScrollView* view) {
    const float viewHeight = view->getViewSize().height;
    view->setContentOffset(CCPoint(0, viewHeight - view->getContainer()->getContentSize().height),
                           false);
    view->updateTouchRects();
}

bool BattleRecordLayer::shown() const {
    return getParent() && isVisible();
}

// Both steps belong together: the vector holds plain pointers to the container's children, which
// could dangle if only the children were removed.
void BattleRecordLayer::forgetRows(std::vector<RecordSlot*>& rows, CCScrollView* view) {
    rows.clear();
    view->getContainer()->removeAllChildrenWithCleanup(true);
}

void BattleRecordLayer::buildDefencePage() {
    const std::vector<BattleRecordSummary>& list = listOf(kDefencePage);
    // With no defence records the page is left as it stands, whereas buildAttackPage() drops its
    // rows first.
    if (list.empty()) return;
    forgetRows(m_defenceRows, mDfdSV);
    CCNode* container = mDfdSV->getContainer();
    const size_t rows = std::min(list.size(), kMaxDefenceRows);
    const CCSize size = container->getContentSize();
    // The height does not fall below what the container already has. Three records need 621;
    // eighty are cut to 50 rows, which need 10350.
    container->setContentSize(
        CCSize(size.width, std::max(size.height, kRowHeight * static_cast<float>(rows))));
    for (size_t i = 0; i < rows; ++i) {
        RecordSlot* row = makeRow(static_cast<int32_t>(i), kDefencePage);
        if (!row) break;
        // The offset rises by 207 a row, so row 2 gets 414; on the attack page it falls instead.
        addChildAligned(container, row, 0, 0, CCPoint(0, kRowHeight * static_cast<float>(i)));
        m_defenceRows.push_back(row);
    }
    scrollToTop(mDfdSV);
}

// Starts from nothing, so an emptied list ends with no rows and no count. The container takes
// exactly the height of the records, 828 for four, and so can shrink.
void BattleRecordLayer::buildAttackPage() {
    forgetRows(m_attackRows, mAtkSV);
    CCNode* container = mAtkSV->getContainer();
    const std::vector<BattleRecordSummary>& list = listOf(kAttackPage);
    if (list.empty()) {
        mAtkNum->getParent()->setVisible(false);
        return;
    }
    container->setContentSize(
        CCSize(container->getContentSize().width, kRowHeight * static_cast<float>(list.size())));
    addAttackRows(0);
    finishAttackPage();
}

// Rows for the indexes below first must already be there. A row that cannot be made ends the loop
// instead of being skipped, so m_attackRows.size() stays the next index to make.
void BattleRecordLayer::addAttackRows(size_t first) {
    const std::vector<BattleRecordSummary>& list = listOf(kAttackPage);
    CCNode* container = mAtkSV->getContainer();
    for (size_t i = first; i < list.size(); ++i) {
        RecordSlot* row = makeRow(static_cast<int32_t>(i), kAttackPage);
        if (!row) break;
        row->replayButton()->setVisible(!m_deleteMode);
        addChildAligned(container, row, 0, 2, CCPoint(0, -kRowHeight * static_cast<float>(i)));
        m_attackRows.push_back(row);
    }
}

void BattleRecordLayer::finishAttackPage() {
    scrollToTop(mAtkSV);
    showAttackCount();
}

void BattleRecordLayer::showAttackCount() {
    if (listOf(kAttackPage).empty()) {
        mAtkNum->getParent()->setVisible(false);
        return;
    }
    const std::string count =
        std::to_string(listOf(kAttackPage).size()) + "/" + std::to_string(kMaxSaved);
    mAtkNum->setString(count.c_str());
    mAtkNum->getParent()->setVisible(true);
}

// An empty row vector stands for a page still to be built; existing rows are kept and brought up
// to date.
void BattleRecordLayer::refreshPage() {
    if (m_defenceShown) {
        if (m_defenceRows.empty()) {
            buildDefencePage();
            return;
        }
        for (RecordSlot* row : m_defenceRows) {
            const BattleRecordSummary* s = recordAt(row->index(), kDefencePage);
            // Asked at each refresh, as the record may have been marked revenged since the row was
            // made. A row whose index is no longer in the list loses its button too.
            row->revengeButton()->setVisible(s && s->revenged == 0);
        }
        scrollToTop(mDfdSV);
        for (RecordSlot* row : m_defenceRows) row->refreshTime();
        return;
    }
    // A list made after the summaries came (the full box's, over a battle) has no rows yet.
    if (m_attackRows.empty()) {
        buildAttackPage();
        return;
    }
    for (RecordSlot* row : m_attackRows) {
        row->replayButton()->setVisible(!m_deleteMode);
        row->refreshTime();
    }
}

// The event's ok names the list: 1 is the attack list, another value the defence list. While the
// list shows, the changed page is rebuilt even if the other one is in front.
void BattleRecordLayer::onRecordsChanged(const GameEvent& event) {
    const bool attack = static_cast<const BattleRecordsChangedEvent&>(event).ok == 1;
    if (!shown()) {
        if (attack) {
            // Without rows, refreshPage() builds the page anew when it next shows; the count is
            // corrected at once.
            forgetRows(m_attackRows, mAtkSV);
            showAttackCount();
        } else if (!listOf(kDefencePage).empty()) {
            forgetRows(m_defenceRows, mDfdSV);
        }
        return;
    }
    if (attack)
        buildAttackPage();
    else
        buildDefencePage();
}

void BattleRecordLayer::onReplayDataReady(const GameEvent&) {
    if (!shown()) {
        forgetRows(m_attackRows, mAtkSV);
        showAttackCount();
        return;
    }
    if (m_attackRows.empty()) {
        buildAttackPage();
        return;
    }
    const std::vector<BattleRecordSummary>& list = listOf(kAttackPage);
    // Rows are only appended from here on: with three rows and four summaries just index 3 is
    // made. With nothing to add, the page keeps its scroll position.
    if (m_attackRows.size() >= list.size()) return;
    CCNode* container = mAtkSV->getContainer();
    const CCSize size = container->getContentSize();
    container->setContentSize(
        CCSize(size.width, std::max(size.height, kRowHeight * static_cast<float>(list.size()))));
    addAttackRows(m_attackRows.size());
    finishAttackPage();
}

void BattleRecordLayer::onCloseRecordList(const GameEvent&) {
    close();
}

bool BattleRecordLayer::deleteAttackRecord(int32_t index) {
    return index >= 0 &&
           BattleRecordDownload::instance()->deleteAttackRecord(static_cast<size_t>(index));
}

// ---- Replays ----------------------------------------------------------------------------------

void BattleRecordLayer::fetchReplay(int32_t index, uint8_t page) {
    // A replay and a revenge both lead to another scene, so one may not start while either is
    // under way.
    if (m_pendingRevenge != -1 || m_request->isBusy() || fetchPending()) return;
    if (!recordAt(index, page) || !BattleRecordDownload::instance()->fetchReplay(
                                      static_cast<size_t>(index), page == kAttackPage))
        return;
    // Noted only once the request went out, so a refused one does not block the next try.
    // onReplayVillage() takes the index from here.
    m_pendingFetch = index;
    m_pendingFetchPage = page;
}

void BattleRecordLayer::onReplayVillage(const GameEvent& event) {
    const auto& village = static_cast<const ReplayVillageEvent&>(event);
    const uint8_t page = village.attack ? kAttackPage : kDefencePage;
    if (m_pendingFetch == -1 || m_pendingFetchPage != page) return;
    const BattleRecordSummary* s = recordAt(m_pendingFetch, page);
    // Cleared before the checks below, so an answer that does not fit also frees the list for
    // another fetch.
    m_pendingFetch = -1;
    if (!s || !village.read) {
        CCLog("BattleRecordLayer: a village answer that does not fit its list; dropped");
        return;
    }
    auto data = std::make_shared<ReplayData>();
    data->buildings = village.buildings;
    data->plants = village.plants;
    data->animals = village.animals;
    data->summary = *s;
    close();
    // The closure shares ownership of the data, summary included, so the replay needs neither this
    // list nor the downloaded one when the scene is made.
    std::shared_ptr<const ReplayData> replay = data;
    CloudScene::enter([replay] { return makeReplayScene(replay); }, kCloudFlags);
}

void BattleRecordLayer::onAnswerLost(const GameEvent& event) {
    // m_pendingFetchPage counts only while a fetch is pending. The lost answer comes as a hashed
    // name, so the name awaited for that page is hashed and compared; another answer's loss
    // changes nothing.
    if (m_pendingFetch == -1) return;
    const char* answer = BattleRecordDownload::replayAnswer(m_pendingFetchPage == kAttackPage);
    if (static_cast<const AnswerLostEvent&>(event).answer == hashName(answer)) m_pendingFetch = -1;
}

// ---- Revenge ----------------------------------------------------------------------------------

void BattleRecordLayer::askRevenge(int32_t index) {
    if (m_pendingRevenge != -1 || m_request->isBusy() || fetchPending()) return;
    if (DefenceTimeManager::instance()->secondsLeft() > 0) {
        // The index waits here while the question is open, which also keeps out fetchReplay() and
        // a second askRevenge(); onMsgboxResult() takes it up.
        m_pendingRevenge = index;
        const std::string title = StringTable::shared().get("notice");
        CommonMsgbox::show(this, kRevengeWarningTag, title,
                           StringTable::shared().get("notice_lost_def"));
        return;
    }
    revenge(index);
}

void BattleRecordLayer::revenge(int32_t index) {
    const BattleRecordSummary* s = recordAt(index, kDefencePage);
    // A running request still needs its pending index, so this return leaves it untouched, while
    // the refusals below release it.
    if (m_request->isBusy()) return;
    if (!s || s->revenged != 0 || fetchPending()) {
        m_pendingRevenge = -1;
        return;
    }
    // Kept before the start: the completion marks the summary it names.
    m_pendingRevenge = index;
    m_request->revenge([this](const std::optional<OpponentData>& data) { onRevengeLoaded(data); },
                       s->opponentId, s->time);
}

void BattleRecordLayer::onRevengeLoaded(const std::optional<OpponentData>& data) {
    if (!data) {
        m_pendingRevenge = -1;
        return;
    }
    // The scene's maker captures the request and the map name and not this list, so it does not
    // depend on the list's life.
    std::shared_ptr<OpponentDataRequest> request = m_request;
    const std::string map = StoreData::instance()->skinName(data->mapGoodsId);
    CloudScene::enter([request, map]() -> CCScene* { return makeBattleScene(request, map, true); },
                      kCloudFlags);
    DefenceTimeManager* protection = DefenceTimeManager::instance();
    if (protection->secondsLeft() > 0) protection->set(tagDWORDTime(), 0);
    // reset() may have set the index to -1 while the request ran, and a negative value must not
    // reach the cast.
    if (m_pendingRevenge >= 0)
        BattleRecordDownload::instance()->markRevenged(static_cast<size_t>(m_pendingRevenge));
    m_pendingRevenge = -1;
}

void BattleRecordLayer::onMsgboxResult(const GameEvent& event) {
    const auto& answer = static_cast<const MsgboxResultEvent&>(event);
    if (m_pendingRevenge == -1) return;
    // With an index waiting, ok on the warning's tag starts the revenge; another box's answer, or
    // a refusal, gives it up.
    if (answer.ok && answer.tag == kRevengeWarningTag)
        revenge(m_pendingRevenge);
    else
        m_pendingRevenge = -1;
}

void BattleRecordLayer::onBattleStartFailed(const GameEvent& event) {
    // The reason names the key; the text is shown as it stands, never used as a format.
    const std::string key =
        "revenge_error_online" +
        std::to_string(static_cast<const BattleStartFailedEvent&>(event).reason);
    const std::string title = StringTable::shared().get("notice");
    // Reason 2, for example, shows the text of revenge_error_online2. Tag 0 differs from
    // kRevengeWarningTag, so confirming this box cannot start a revenge.
    CommonMsgbox::show(this, 0, title, StringTable::shared().get(key.c_str()));
}

// The null tests allow a reset before the layout is bound. With m_pendingFetch at -1, a village
// answer that comes late is ignored. The page and the mode are set again by open().
void BattleRecordLayer::reset() {
    m_defenceRows.clear();
    m_attackRows.clear();
    if (mDfdSV) mDfdSV->getContainer()->removeAllChildrenWithCleanup(true);
    if (mAtkSV) mAtkSV->getContainer()->removeAllChildrenWithCleanup(true);
    m_pendingFetch = -1;
    m_pendingRevenge = -1;
    m_defenceShown = false;
    m_deleteMode = false;
    if (mAtkNum && mAtkNum->getParent()) mAtkNum->getParent()->setVisible(false);
}
