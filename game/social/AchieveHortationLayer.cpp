/*
 * Turns the parcel answer into a scrolling list of cells and, on a tap, into a claim. The callback
 * given to m_parcel copies the answer into the fields, and fill rebuilds the list from them and
 * shows the popup. The claim handler later reads the same m_items, so what goes into the bag is
 * what was listed.
 */
#include "game/social/AchieveHortationLayer.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/ItemManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/VillageEvents.h"
#include "game/social/AchieveHortationBtn.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopupUnder.h"

namespace {

// Resource types of the cells.
constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;
constexpr int32_t kMeat = 2;
constexpr int32_t kDiamonds = 3;

}  // namespace

AchieveHortationLayer* AchieveHortationLayer::create() {
    return UIFactory::createInitialised<AchieveHortationLayer>();
}

// The callback captures this. m_parcel is declared last, so it is destroyed before the fields the
// callback writes.
AchieveHortationLayer::AchieveHortationLayer()
    : m_parcel([this](const GiveoutParcel::Parcel* parcel) { onParcel(parcel); }) {}

AchieveHortationLayer::~AchieveHortationLayer() = default;

void AchieveHortationLayer::onParcel(const GiveoutParcel::Parcel* parcel) {
    if (!parcel) {
        GameEventBus::instance()->post(AchievementPopupEvent(0));
        return;
    }
    // Copied, with no pointer to the parcel kept: onClickedAchieve needs the items long after this
    // call returns.
    m_meat = parcel->meat;
    m_wood = parcel->wood;
    m_gold = parcel->gold;
    m_diamonds = parcel->diamonds;
    m_items = parcel->items;
    fill();
}

void AchieveHortationLayer::fill() {
    setVisible(true);
    CCNode* container = mSV->getContainer();
    // Without this, a second parcel's cells would be laid over the first one's.
    container->removeAllChildrenWithCleanup(true);
    const std::pair<int32_t, uint32_t> resources[] = {
        {kMeat, m_meat}, {kGold, m_gold}, {kWood, m_wood}, {kDiamonds, m_diamonds}};
    // Zero amounts are left out here and again when cells are made; the two tests must agree. Meat
    // 50, gold 100 and three items make 5 rows, so 5 * 80 = 400 high, unless the content is
    // already higher.
    size_t rows = m_items.size();
    for (const auto& resource : resources)
        if (resource.second != 0) ++rows;
    const CCSize before = mSV->getContentSize();
    const float height = std::max(before.height, static_cast<float>(rows) * kRowHeight);
    mSV->setContentSize(CCSize(before.width, height));

    int row = 0;
    const auto addCell = [&]() -> AchieveHortationBtn* {
        auto* cell = dynamic_cast<AchieveHortationBtn*>(
            readPopupLayout(AchieveHortationBtn::kLayout, "AchieveHortationBtn",
                            AchieveHortationBtnLoader::loader(), this, 0, 0, 1, 0));
        if (!cell) {
            CCLog("AchieveHortationLayer: %s holds no cell", AchieveHortationBtn::kLayout);
            return nullptr;
        }
        // Rows step by the cell's own height plus the margin, whereas the content height counts
        // kRowHeight per row: a cell 75 high steps by exactly 80.
        const float cellHeight = cell->getContentSize().height;
        addChildAligned(container, cell, 0, 0, CCPoint(0, row * (cellHeight + kRowMargin)));
        // Advanced only once a cell is placed, so one that fails to load leaves no gap.
        ++row;
        return cell;
    };
    for (const auto& resource : resources) {
        if (resource.second == 0) continue;
        if (AchieveHortationBtn* cell = addCell())
            cell->setResource(resource.first, resource.second);
    }
    for (const Item& item : m_items)
        if (AchieveHortationBtn* cell = addCell())
            cell->setItem(static_cast<int32_t>(item.id), item.count);

    // Lines the content's top up with the view's: a view of 300 over 400 of content gives -100,
    // and content shorter than the view gives 0.
    const CCPoint offset = mSV->getContentOffset();
    mSV->setContentOffset(CCPoint(offset.x, std::min(0.0f, mSV->getViewSize().height - height)),
                          false);
    mSV->updateTouchRects();
    show(kDefaultDim);
}

void AchieveHortationLayer::onClickedAchieve(CCObject*, CCControlEvent) {
    // The claim goes first, so a failed send adds nothing to the bag and the button can be tapped
    // again.
    if (!GiveoutParcel::claim()) {
        CCLog("AchieveHortationLayer: the claim cannot go out; the parcel stays");
        return;
    }
    ItemManager* bag = ItemManager::instance();
    for (const Item& item : m_items)
        bag->addItem(static_cast<int32_t>(item.id), static_cast<int32_t>(item.count));
    close();
}

template <class F>
void AchieveHortationLayer::forEachMember(AchieveHortationLayer& o, F&& f) {
    f("mSV", o.mSV);
}

const LayoutButton<AchieveHortationLayer> AchieveHortationLayer::kButtons[] = {
    {"mOnClickedClose", &AchieveHortationLayer::onClickedClose},
    {"onClickedAchieve", &AchieveHortationLayer::onClickedAchieve},
};

void AchieveHortationLayer::onLayoutBound() {
    setVisible(false);
}
