/*
 * Runs what compose popups have in common, from filling to closing. showFor and each change of the
 * bag go through refill, which drops the old arrows and calls the derived class's fill; that in
 * turn uses membersBound, placeCell, showName and showRecipe. m_arrowsShown carries the arrows'
 * visibility from one fill to the next, until showFor resets it.
 */
#include "game/heroes/ConvertLayer.h"

#include <cstdio>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroEvents.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/heroes/ItemIcon.h"
#include "game/heroes/qualityColour.h"
#include "game/heroes/showItemCell.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "game/ui/readCCBIFitted.h"

namespace {

constexpr char kArrowLayout[] = "layout/common/jt_y.ccbi";
// Equals the initial m_itemId, by which the handlers know that no item has been shown yet.
constexpr int32_t kNoItem = -1;
constexpr int32_t kWarning = 0;

}  // namespace

ConvertLayer::ConvertLayer() {
    GameEventBus::instance()->subscribe(ItemsChangedEvent::kId, this,
                                        &ConvertLayer::onItemsChanged);
}

ConvertLayer::~ConvertLayer() {
    GameEventBus::instance()->unsubscribe(ItemsChangedEvent::kId, this,
                                          &ConvertLayer::onItemsChanged);
    // The arrows are children of the UI root, so they would outlive the popup on screen.
    removeArrows();
}

void ConvertLayer::showFor(int32_t itemId) {
    // Reset before the fill, because pointAtCell gives each new arrow this visibility.
    m_arrowsShown = false;
    if (!refill(itemId)) {
        close();
        return;
    }
    show(kDefaultDim);
}

bool ConvertLayer::refill(int32_t itemId) {
    removeArrows();
    // Stored before the fill, so that membersBound logs the right item.
    m_itemId = itemId;
    return fill(itemId);
}

void ConvertLayer::onItemsChanged(const GameEvent&) {
    if (m_itemId != kNoItem && !refill(m_itemId)) close();
}

void ConvertLayer::placeCell(CCNode* holder, int32_t itemId, int32_t held, int32_t needed,
                             bool shortage) {
    ItemIcon* cell = showItemCell(holder, kCellTag, itemId, held, needed, shortage, shortage);
    if (cell == nullptr || !shortage) return;
    // An exact count is enough: 5 of 5 shows no marks, 4 of 5 shows them and gets an arrow.
    const bool lacking = held < needed;
    if (cell->spiritMark()) cell->spiritMark()->setVisible(lacking);
    if (cell->itemButtonLabel()) cell->itemButtonLabel()->setVisible(lacking);
    if (cell->itemButton()) cell->itemButton()->setVisible(lacking);
    if (lacking) pointAtCell(cell);
}

bool ConvertLayer::membersBound(std::initializer_list<const CCNode*> own) const {
    bool all = mTitle && mBottomNotice && mCost && mBtn;
    for (const CCNode* node : own) all = all && node != nullptr;
    if (!all) CCLog("ConvertLayer: the layout of item %d's compose lacks a member", m_itemId);
    return all;
}

void ConvertLayer::showName(CCLabelTTF* label, const ItemInfo& row) {
    label->setString(row.name.c_str());
    label->setColor(qualityColour(row.color));
}

void ConvertLayer::showRecipe(int32_t source, const ItemInfo& sourceRow, const ItemInfo& target) {
    const std::string title = StringTable::shared().get("compose") + target.name;
    mTitle->setString(title.c_str());
    mBottomNotice->setString(target.common_desc.c_str());
    char cost[16];
    std::snprintf(cost, sizeof cost, "%d", sourceRow.cost);
    mCost->setString(cost);
    // Meat equal to the cost covers it. The colour looks at meat alone, while the button follows
    // canCompose.
    const bool covered = ResourceMgr::instance()->meat() >= sourceRow.cost;
    mCost->setColor(covered ? ccc3(255, 255, 255) : ccc3(255, 0, 0));
    mBtn->setGray(!ItemManager::instance()->canCompose(source));
}

void ConvertLayer::pointAtCell(CCNode* cell) {
    CCLayer* root = getUIRoot();
    if (root == nullptr) return;
    CCNode* arrow = loadCCBINode(kArrowLayout);
    if (arrow == nullptr) {
        CCLog("ConvertLayer: no pointer arrow from %s", kArrowLayout);
        return;
    }
    // The arrow goes to the cell's top right corner: a cell at (100, 200) sized 80 by 80 puts it
    // at (180, 280). The place is worked out once, so the arrow does not follow a cell that moves
    // later.
    const CCRect rect = nodeWorldRect(cell);
    arrow->setPosition(CCPoint(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height));
    arrow->setRotation(kArrowRotation);
    arrow->setScale(kArrowScale);
    arrow->setVisible(m_arrowsShown);
    root->addChild(arrow, kArrowZ);
    // Keeps the pointer in m_arrows valid even if the root drops its children first; removeArrows
    // gives the reference back.
    arrow->retain();
    m_arrows.push_back(arrow);
}

void ConvertLayer::removeArrows() {
    for (CCNode* arrow : m_arrows) {
        arrow->removeFromParentAndCleanup(true);
        arrow->release();
    }
    m_arrows.clear();
}

void ConvertLayer::onClickedOK(CCObject*, CCControlEvent) {
    // With no item there is nothing to compose and the popup just closes. A result other than 1
    // counts as failure and keeps it open.
    if (m_itemId == kNoItem || ItemManager::instance()->compose(m_itemId) == 1) {
        close();
        return;
    }
    GameEventBus::instance()->post(
        NoticeTextEvent(StringTable::shared().get("item_soul_not_enough"), kWarning));
    // Remembered as well as applied, so that arrows made by a later refill are visible at once.
    m_arrowsShown = true;
    for (CCNode* arrow : m_arrows) arrow->setVisible(true);
}

void ConvertLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void ConvertLayer::onLayoutBound() {
    setVisible(false);
}
