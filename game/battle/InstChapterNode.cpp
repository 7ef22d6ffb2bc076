/*
 * Fills the chapter cells of a list page and reports taps on them. InstChapterNode matches cells
 * to chapter groups by tag: tag 1 stands for the first group of the instance table, tag 2 for the
 * second. Each ChapterItem then reads its group's progress from InstanceManager, and a tap posts
 * an event on the bus, leaving it to the listeners to open anything.
 */
#include "game/battle/InstChapterNode.h"

#include <cstring>
#include <iterator>
#include <string>

#include "engine/core/CCArray.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

std::string keyOf(const char* prefix, int32_t group) {
    return prefix + std::to_string(group);
}

}  // namespace

ChapterItem* ChapterItem::create() {
    return UIFactory::createInitialised<ChapterItem>();
}

const LayoutButton<ChapterItem> ChapterItem::kButtons[] = {
    {"onEnter", &ChapterItem::onClickedEnter},
};

void ChapterItem::onNodeLoaded(CCNode* node, CCNodeLoader* loader) {
    CoverButton::onNodeLoaded(node, loader);
    LayoutBindings<ChapterItem>::onNodeLoaded(node, loader);
    // The control is configured only after both loading hooks have run.
    getControl()->setTapOnly(true);
}

void ChapterItem::fill(int32_t group) {
    const GroupProgress* progress =
        group < 0 ? nullptr : InstanceManager::instance()->groupOf(group);
    // A negative group, which the list passes for a cell beyond the table, and a group without
    // progress both hide the cell.
    if (!progress) {
        setVisible(false);
        return;
    }
    m_group = group;
    setVisible(true);
    StringTable& texts = StringTable::shared();
    // If the chapter's picture is not found, the icon is emptied, so a refilled cell does not keep
    // the picture of its former chapter.
    if (!UIHelpers::showFrame(m_icon, UIHelpers::tablePicture(keyOf("chapter_", group))))
        UIHelpers::clearFrame(m_icon);
    m_name->setString(texts.get(keyOf("chapter_name_", group).c_str()));
    // The same two conditions decide in onClickedEnter() whether a tap enters the chapter, so the
    // grey look and the tap's effect must change together.
    setGray(!(progress->open && progress->row->openClose));
    // Stars earned over the row's award count: 12 of 30 reads "12/30".
    m_stars->setString((std::to_string(InstanceManager::instance()->starSum(group)) + "/" +
                        std::to_string(progress->row->awardStar))
                           .c_str());
}

void ChapterItem::onClickedEnter(CCObject*, CCControlEvent) {
    // Progress is looked up again at the tap, so a chapter opened since the last fill() is entered
    // even if the cell still looks grey.
    const GroupProgress* progress = InstanceManager::instance()->groupOf(m_group);
    if (!progress) CC_TRAP("a chapter without progress was tapped");
    GameEventBus* bus = GameEventBus::instance();
    if (progress->row->openClose && progress->open)
        bus->post(InstanceChapterSelectedEvent(m_group));
    else
        bus->post(InstanceChapterDetailEvent(m_group));
}

InstChapterNode* InstChapterNode::create() {
    return UIFactory::createInitialised<InstChapterNode>();
}

void InstChapterNode::fill() {
    const auto& groups = InstanceData::instance()->groups();
    CCArray* children = getChildren();
    if (!children) return;
    for (CCObject* child : *children) {
        auto* cell = dynamic_cast<ChapterItem*>(child);
        // Skips children that are no chapter cells. The tag check also keeps the subtraction below
        // from wrapping round to a huge unsigned index.
        if (!cell || cell->getTag() < 1) continue;
        const size_t index = static_cast<size_t>(cell->getTag() - 1);
        // With groups 1, 2 and 5 in the table, the cell tagged 3 has index 2 and gets group 5,
        // while a cell tagged 4 gets -1 and hides.
        cell->fill(index < groups.size() ? std::next(groups.begin(), index)->first : -1);
    }
}

ChapterItem* InstChapterNode::itemOf(int32_t group) const {
    // The cell is found by the group's place in the table, as fill() gives it, not by the group
    // a cell was filled with: the list is scrolled to it before its first fill.
    const auto& groups = InstanceData::instance()->groups();
    const auto found = groups.find(group);
    CCArray* children = getChildren();
    if (found == groups.end() || !children) return nullptr;
    // The reverse of the step in fill(): in a table of groups 1, 2 and 5, group 5 lies at distance
    // 2 and so belongs to tag 3.
    const auto tag = static_cast<int>(std::distance(groups.begin(), found)) + 1;
    for (CCObject* child : *children) {
        auto* cell = dynamic_cast<ChapterItem*>(child);
        if (cell && cell->getTag() == tag) return cell;
    }
    // The group is in the table, but the layout has no cell with its tag.
    return nullptr;
}
