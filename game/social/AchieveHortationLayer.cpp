#include "game/social/AchieveHortationLayer.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/VillageEvents.h"
#include "game/social/AchieveHortationBtn.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopupUnder.h"

namespace {

constexpr size_t kMeatAt = 8;
constexpr size_t kWoodAt = 12;
constexpr size_t kGoldAt = 16;
constexpr size_t kDiamondsAt = 20;
constexpr size_t kCountAt = 24;
constexpr size_t kFlagAt = 28;
constexpr uint32_t kAwardBytes = 8;
// Resource types of the cells.
constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;
constexpr int32_t kMeat = 2;
constexpr int32_t kDiamonds = 3;

const NetSubscription<AchieveHortationLayer> kSubscriptions[] = {
    {"NET_SIS_giveout_data", &AchieveHortationLayer::onGiveoutData,
     NetMsgSize::atLeast(AchieveHortationLayer::kDataBytes)},
};

}  // namespace

AchieveHortationLayer* AchieveHortationLayer::create() {
    return UIFactory::createInitialised<AchieveHortationLayer>();
}

AchieveHortationLayer::AchieveHortationLayer() {
    NetDispatcher::instance()->setSubscribed(this, kSubscriptions, true);
}

AchieveHortationLayer::~AchieveHortationLayer() {
    NetDispatcher::instance()->setSubscribed(this, kSubscriptions, false);
}

void AchieveHortationLayer::onGiveoutData(const NetMsg& msg, int) {
    const NetReader reader(msg);
    uint32_t count = 0, flag = 0;
    reader.u32At(kCountAt, count);
    reader.u32At(kFlagAt, flag);
    if (kDataBytes + uint64_t{kItemBytes} * count > msg.size()) {
        CCLog("AchieveHortationLayer: the parcel counts %u items in %u bytes; dropped", count,
              msg.size());
        return;
    }
    if (flag == 0) {
        GameEventBus::instance()->post(AchievementPopupEvent(0));
        return;
    }
    reader.u32At(kMeatAt, m_meat);
    reader.u32At(kWoodAt, m_wood);
    reader.u32At(kGoldAt, m_gold);
    reader.u32At(kDiamondsAt, m_diamonds);
    m_items.assign(count, Item{});
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kDataBytes + size_t{i} * kItemBytes;
        reader.u32At(at, m_items[i].id);
        reader.u32At(at + 4, m_items[i].count);
    }
    fill();
}

void AchieveHortationLayer::fill() {
    setVisible(true);
    CCNode* container = mSV->getContainer();
    container->removeAllChildrenWithCleanup(true);
    const std::pair<int32_t, uint32_t> resources[] = {
        {kMeat, m_meat}, {kGold, m_gold}, {kWood, m_wood}, {kDiamonds, m_diamonds}};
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
        const float cellHeight = cell->getContentSize().height;
        addChildAligned(container, cell, 0, 0, CCPoint(0, row * (cellHeight + kRowMargin)));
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

    const CCPoint offset = mSV->getContentOffset();
    mSV->setContentOffset(CCPoint(offset.x, std::min(0.0f, mSV->getViewSize().height - height)),
                          false);
    mSV->updateTouchRects();
    show(kDefaultDim);
}

void AchieveHortationLayer::onClickedAchieve(CCObject*, CCControlEvent) {
    if (!PlayerState::instance()->send(NetWriter("NET_SIC_get_giveout_award", kAwardBytes))) {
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
