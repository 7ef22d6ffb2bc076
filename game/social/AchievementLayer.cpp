/*
 * Builds the scrolling achievement list from the manager's records and keeps it current through
 * two event bus subscriptions that last as long as the object. refresh() sorts the open ids, sizes
 * the scroll content, then creates the rows and files them in m_rows by id. A state event either
 * runs refresh() again or updates one row found through m_rows; a close event closes the popup.
 * m_rows holds plain pointers to children of the scroll container, so map and container must be
 * emptied together.
 */
#include "game/social/AchievementLayer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/AchievementManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/social/AchvItem.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopupUnder.h"

AchievementLayer* AchievementLayer::create() {
    return UIFactory::createInitialised<AchievementLayer>();
}

AchievementLayer::AchievementLayer() {
    GameEventBus* bus = GameEventBus::instance();
    bus->subscribe(AchievementStateEvent::kId, this, &AchievementLayer::onAchievementState);
    bus->subscribe(AchievementListCloseEvent::kId, this, &AchievementLayer::onListClose);
}

// The bus was handed a plain this, so each subscription is ended here with the same event id,
// object and method that the constructor used.
AchievementLayer::~AchievementLayer() {
    GameEventBus* bus = GameEventBus::instance();
    bus->unsubscribe(AchievementListCloseEvent::kId, this, &AchievementLayer::onListClose);
    bus->unsubscribe(AchievementStateEvent::kId, this, &AchievementLayer::onAchievementState);
}

std::vector<int32_t> AchievementLayer::sortedIds() {
    const AchievementManager* manager = AchievementManager::instance();
    std::vector<int32_t> ids;
    manager->openIds(ids);
    // false sorts before true, so the tuple puts unfinished before finished and claimable before
    // not claimable, with the id breaking ties. Unfinished 1, claimable 3 and finished 2 come out
    // as 3, 1, 2. The result of find() is dereferenced directly, so every id from openIds() must
    // have a record.
    const auto key = [manager](int32_t id) {
        const AchievementRecord& record = *manager->find(id);
        return std::make_tuple(record.finished(), !record.claimable(), id);
    };
    std::sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
    return ids;
}

void AchievementLayer::refresh() {
    CCNode* container = mSV->getContainer();
    container->removeAllChildrenWithCleanup(true);
    // The rows were just removed from the container; leaving their pointers here would let row()
    // hand out stale ones.
    m_rows.clear();
    const AchievementManager* manager = AchievementManager::instance();
    const std::vector<int32_t> ids = sortedIds();
    const auto hidden = [manager](int32_t id) { return manager->find(id)->hidden(); };

    const CCSize before = mSV->getContentSize();
    const float h0 = before.height;
    // Starts from the room for all open ids, then gives back one stride per hidden id while the
    // height is still above h0. With h0 at 600 and six ids, one of them hidden: 148 * 6 + 5 = 893,
    // less 148 is 745.
    float height = std::max(h0, kRowStride * static_cast<float>(ids.size()) + kRowMargin);
    for (int32_t id : ids) {
        if (!hidden(id) || height <= h0) continue;
        height -= kRowStride;
        mSV->setContentSize(CCSize(before.width, height));
    }
    // Needed when no id is hidden, as the loop then sets nothing. The height must stand before the
    // rows go in, because they are placed from the container's top.
    mSV->setContentSize(CCSize(before.width, height));

    int position = 0;
    for (int32_t id : ids) {
        if (hidden(id)) continue;
        auto* row = dynamic_cast<AchvItem*>(readPopupLayout(
            AchvItem::kLayout, "AchvItem", AchvItemLoader::loader(), this, 1, 0, 1, 0));
        if (!row) {
            CCLog("AchievementLayer: %s holds no achievement row; the list ends here",
                  AchvItem::kLayout);
            // The ids left over get no entry in m_rows, so refreshItem() and centerAchievement()
            // do nothing for them.
            break;
        }
        row->setAchievement(id);
        m_rows[id] = row;
        // Rows are spaced by their real height: at 143 high, the third row (position 2) starts 2 *
        // 148 + 5 = 301 below the top. The content height counts on kRowStride instead, so the two
        // agree for a row of 143.
        const float rowHeight = row->getContentSize().height;
        addChildAligned(container, row, 1, 0,
                        CCPoint(0, position * (rowHeight + kRowMargin) + kRowMargin));
        ++position;
    }
    // The offset is measured from the bottom, so the top shows at view height minus content
    // height: 600 - 745 = -145. Content shorter than the view gets 0.
    const CCPoint offset = mSV->getContentOffset();
    mSV->setContentOffset(CCPoint(offset.x, std::min(0.0f, mSV->getViewSize().height - height)),
                          false);
    mSV->updateTouchRects();
}

void AchievementLayer::refreshItem(int32_t id) {
    if (AchvItem* shown = row(id)) shown->setAchievement(id);
}

AchvItem* AchievementLayer::row(int32_t id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
}

void AchievementLayer::centerAchievement(int32_t id) {
    AchvItem* shown = row(id);
    if (!shown) return;
    // The row's origin is taken through world space into the scroll view's space. If it lies at
    // 500 in a view 600 high, the offset drops by 500 - 300 = 200, which brings it to 300.
    const CCPoint world = shown->convertToWorldSpace(CCPointZero);
    const float y = mSV->convertToNodeSpace(world).y;
    const CCPoint offset = mSV->getContentOffset();
    mSV->setContentOffset(CCPoint(offset.x, offset.y - (y - mSV->getViewSize().height * 0.5f)),
                          false);
}

void AchievementLayer::onAchievementState(const GameEvent& event) {
    const auto& state = static_cast<const AchievementStateEvent&>(event);
    // The single-row path changes only that row's contents: it keeps its place in the list, even
    // if its record would now sort elsewhere, until the next refresh().
    if (state.flag != 0)
        refresh();
    else
        refreshItem(state.achievementId);
}

// AchvItem::onClickedThis() posts this event before it starts a guide hint.
void AchievementLayer::onListClose(const GameEvent&) {
    close();
}

template <class F>
void AchievementLayer::forEachMember(AchievementLayer& o, F&& f) {
    f("mSV", o.mSV);
    f("mCloseBtn", o.mCloseBtn);
}

const LayoutButton<AchievementLayer> AchievementLayer::kButtons[] = {
    {"onClickedClose", &AchievementLayer::onClickedClose},
};

void AchievementLayer::onLayoutBound() {
    setVisible(false);
}
