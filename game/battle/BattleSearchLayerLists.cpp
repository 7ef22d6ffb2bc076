/*
 * Switches the hub between its two scroll lists and fills the one pad both share. m_currentChapter
 * decides what refreshLists draws: -1 gives the chapter list, any other value that chapter's
 * stages. Opening a chapter stores its number in the user defaults, and the chapter list later
 * reads it back to scroll to the same place. The chapter handlers change m_currentChapter before
 * they test m_read, so a choice that comes early is kept although nothing is drawn yet.
 */
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/ItemData.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

// The hub's chapter list, stage map and detail panel.

namespace {

constexpr char kGroupRecordKey[] = "GroupRecord";
constexpr uint32_t kItemReward = 4;
// Items of this kind show their quality frame.
constexpr int32_t kFramedItemKind = 2;

}  // namespace

void BattleSearchLayer::refreshLists() {
    // The stored group is 0 when no chapter was ever opened; showChapterList then stays at the top
    // of the list.
    if (m_currentChapter == -1)
        showChapterList(CCUserDefault::sharedUserDefault()->getIntegerForKey(kGroupRecordKey, 0));
    else
        showChapter(m_currentChapter);
}

void BattleSearchLayer::showChapterList(int32_t group) {
    auto* chapters = mChapterSV;
    mInstSV->setVisible(false);
    chapters->setVisible(true);
    const float view = chapters->getViewSize().height;
    // The offset that puts the top of the content at the top of the view: a view of 600 over
    // content of 1000 gives -400.
    const float lowest = view - m_chapterNode->getContentSize().height;
    // Centres the cell of the group, held between the top and the bottom of the list. With the
    // numbers above, a cell at y 450 gives -150, one at 900 gives -600 and is held at -400, and
    // one at 100 gives 200 and is held at 0. A group without a cell leaves the list at its top.
    float offset = lowest;
    if (group != 0)
        if (ChapterItem* cell = m_chapterNode->itemOf(group))
            offset = std::max(lowest, std::min(0.0f, view / 2 - cell->getPositionY()));
    chapters->setContentOffset(CCPoint(0, offset), false);
    m_chapterNode->fill();
}

void BattleSearchLayer::showChapter(int32_t group) {
    // Flushed at once, so the place in the list also survives the end of the program.
    CCUserDefault::sharedUserDefault()->setIntegerForKey(kGroupRecordKey, group);
    CCUserDefault::sharedUserDefault()->flush();
    auto* stages = mInstSV;
    mChapterSV->setVisible(false);
    stages->setVisible(true);
    stages->setContentOffset(
        CCPoint(0, stages->getViewSize().height - m_entranceNode->getContentSize().height), false);
    m_entranceNode->showGroup(group);
}

// Page 0 is a stage, 1 a group's rewards and 2 a chapter's notice. The page is filled even when
// show is false, so the id must be valid then too: page 2 traps on a group without progress.
void BattleSearchLayer::showDetail(int page, int32_t id, bool show) {
    mPad->setVisible(show);
    for (int k = 0; k < 3; ++k) mPads[k]->setVisible(k == page);
    if (page == 0)
        fillStageDetail(id);
    else if (page == 1)
        fillGroupDetail(id);
    else
        fillChapterDetail(id);
}

void BattleSearchLayer::fillStageDetail(int32_t id) {
    const InstanceProgress* stage = InstanceManager::instance()->progressOf(id);
    // A stage without progress leaves the labels as they were.
    if (!stage) return;
    // The labels are named after another resource than they show.
    setLabel(mRep, std::to_string(stage->meat));
    setLabel(mReWood, std::to_string(stage->gold));
    setLabel(mReGold, std::to_string(stage->wood));
}

void BattleSearchLayer::fillGroupDetail(int32_t group) {
    auto* icon = mRewardIcon0;
    CCNode* amount = mRewardNum0;
    CCNode* itemRoot = mItemRoot;
    // The pad is reused from group to group, so the parts of the last one are hidden first and
    // only what this row grants is shown again.
    icon->setVisible(false);
    amount->setVisible(false);
    itemRoot->setVisible(false);
    const InstanceGroupRow* row = InstanceData::instance()->findGroup(group);
    if (!row) return;
    // Groups below awardGroupId count as taken and show 0: when it is 5, group 4 shows 0 and group
    // 5 its full amount.
    const bool taken = group < InstanceManager::instance()->awardGroupId();
    for (const GroupReward& reward : row->rewards) {
        const std::string shown = std::to_string(taken ? 0 : reward.amount);
        // Types 0 to 3 are resources and share one icon and number; type 4 is an item with its own
        // parts. Higher types show nothing.
        if (reward.type < kItemReward) {
            UIHelpers::showFrame(icon, UIHelpers::resourceIconPath(reward.type, 2));
            setLabel(mRewardNum0, shown);
            icon->setVisible(true);
            amount->setVisible(true);
        } else if (reward.type == kItemReward) {
            const ItemInfo* item = ItemData::instance()->find(reward.itemId);
            if (!item) CC_TRAP("a group reward names an item without a row");
            UIHelpers::showFrame(mItemIcon, item->icon);
            auto* cover = mItemCover;
            UIHelpers::showFrame(cover, itemQualityFrame(item->quality));
            cover->setVisible(item->item_type == kFramedItemKind);
            UIHelpers::showFrame(mItemBG, itemAwardBackground(item->quality));
            setLabel(mItemNum, "x " + shown);
            itemRoot->setVisible(true);
        }
    }
}

void BattleSearchLayer::fillChapterDetail(int32_t group) {
    if (!InstanceManager::instance()->groupOf(group))
        CC_TRAP("the notice of a chapter without progress");
    const InstanceGroupRow* row = InstanceData::instance()->findGroup(group);
    // With openClose set, the text has its 'd' placeholder replaced by openStar; otherwise a fixed
    // text without a number is taken.
    const std::string text = row->openClose
                                 ? fillPlaceholder(StringTable::shared().get("group_disable"), 'd',
                                                   std::to_string(row->openStar))
                                 : StringTable::shared().get("group_disable2");
    setLabel(mWarning, text);
}

// --- Events of the lists ----------------------------------------------------------------------

void BattleSearchLayer::onStageEnter(const GameEvent& event) {
    const auto& enter = static_cast<const InstanceStageEnterEvent&>(event);
    if (m_read) showDetail(0, enter.instanceId, enter.selected);
}

// Unlike the two chapter handlers below, this one leaves the pad as it is, since the list on
// screen stays the same.
void BattleSearchLayer::onDataChanged(const GameEvent&) {
    if (!m_read) return;
    showRoshanMeat();
    refreshLists();
}

void BattleSearchLayer::onChapterCleared(const GameEvent&) {
    m_currentChapter = -1;
    if (!m_read) return;
    refreshLists();
    // The detail on the pad belonged to the list that has just been left.
    mPad->setVisible(false);
}

void BattleSearchLayer::onChapterSelected(const GameEvent& event) {
    m_currentChapter = static_cast<const InstanceChapterSelectedEvent&>(event).group;
    if (!m_read) return;
    refreshLists();
    mPad->setVisible(false);
}

// This handler can only open the pad; hiding it is left to the others.
void BattleSearchLayer::onChapterDetail(const GameEvent& event) {
    if (m_read) showDetail(2, static_cast<const InstanceChapterDetailEvent&>(event).group, true);
}

void BattleSearchLayer::onGroupDetail(const GameEvent& event) {
    const auto& detail = static_cast<const InstanceGroupDetailEvent&>(event);
    if (m_read) showDetail(1, detail.group, detail.show);
}
