// What a price reads on the screens of the sample road is what the game and its server take:
// each building's menu button and upgrade panel, the store's building and hero cards and the
// shortage box show the resource and amount of the game's one price rule, and a bought upgrade
// takes exactly that, in that resource, at the client and at the loopback server, which charges
// by the same rule.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/buildings/BuildingPanel.h"
#include "game/buildings/SoldierUpBtn.h"
#include "game/buildings/SoldierUpInfoLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/data/BuildingData.h"
#include "game/data/Cost.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/StoreData.h"
#include "game/foundation/hashName.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/ControlFinder.h"
#include "tools/loopback/LoopbackGamePrices.h"

namespace {

using namespace sample_road;

constexpr int kCostFrames = 30;
constexpr int32_t kNoResource = -1;

// The pictures of the resources' cost icons, in every size the screens use.
struct IconOf {
    int32_t resource;
    std::string frame;
};
std::vector<IconOf> costIcons() {
    std::vector<IconOf> icons;
    for (int32_t r = ResourceMgr::kGold; r <= ResourceMgr::kDiamonds; ++r)
        for (int size : {2, 4})
            icons.push_back({r, UIHelpers::resourceIconPath(static_cast<unsigned>(r), size)});
    icons.push_back({ResourceMgr::kMeat, "layout/layoutpic/c_roupai3.png"});
    return icons;
}

int32_t resourceShownBy(CCSprite* sprite) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const IconOf& icon : costIcons())
        if (CCSpriteFrame* frame = cache->spriteFrameByName(icon.frame.c_str()))
            if (sprite->isFrameDisplayed(frame)) return icon.resource;
    return kNoResource;
}

void collectCostIcons(CCNode* node, std::vector<CCSprite*>& out) {
    if (!node->isVisible()) return;
    if (auto* sprite = dynamic_cast<CCSprite*>(node))
        if (resourceShownBy(sprite) != kNoResource) out.push_back(sprite);
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren()) collectCostIcons(static_cast<CCNode*>(child), out);
}

// What a screen shows as a price: the number of its cost label and the resource of the cost
// icon nearest to it on the screen.
Cost shownCost(CCNode* screen, CCNode* costLabel) {
    Cost shown;
    auto* text = dynamic_cast<CCLabelProtocol*>(costLabel);
    if (!text || !text->getString()) return shown;
    shown.amount = std::atoi(text->getString());
    std::vector<CCSprite*> icons;
    collectCostIcons(screen, icons);
    const CCRect label = nodeBoxes::worldBox(costLabel);
    float nearest = 0;
    for (CCSprite* icon : icons) {
        const CCRect box = nodeBoxes::worldBox(icon);
        const float dx = box.getMidX() - label.getMidX(), dy = box.getMidY() - label.getMidY();
        const float distance = dx * dx + dy * dy;
        if (shown.resource != kNoResource && distance >= nearest) continue;
        nearest = distance;
        shown.resource = resourceShownBy(icon);
    }
    return shown;
}

std::string describe(const Cost& cost) {
    return std::to_string(cost.amount) + " of resource " + std::to_string(cost.resource);
}

// What the client holds of a resource.
int64_t clientHeld(int32_t resource) {
    const ResourceMgr* resources = ResourceMgr::instance();
    switch (resource) {
        case ResourceMgr::kGold: return resources->gold();
        case ResourceMgr::kWood: return resources->wood();
        case ResourceMgr::kMeat: return resources->meat();
        default: return PlayerState::instance()->record().diamonds();
    }
}

// What the loopback server's village holds of gold and wood in its storages.
int64_t serverHeld(const LoopbackGameWorld& world, int32_t resource) {
    int64_t held = 0;
    for (const auto& [id, b] : world.buildings()) {
        if (resource == ResourceMgr::kGold && b.kind == 3) held += b.gold;
        if (resource == ResourceMgr::kWood && b.kind == 6) held += b.wood;
    }
    return held;
}

// The road with the server charging by the game's prices.
class SampleRoadCosts : public SampleRoad {
protected:
    SampleRoadCosts() : SampleRoadCosts(samplePlayer()) {}
    explicit SampleRoadCosts(const LoopbackPlayerFile& player) : SampleRoad(player) {
        world.setPrices(loopbackGamePrices());
    }

    GameView* village() const {
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        return scene ? scene->getView() : nullptr;
    }
    StoreLayer* openStore(TouchInjector& touches) {
        auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
        if (!hud) return nullptr;
        touches.tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(hud, hud, "mOnClickedStore")));
        frames->step(kCostFrames);
        return dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
    }
};

// The upgrade panel of the building open under the UI root, or null.
BuildingPanel* upgradePanelOf(int32_t id) {
    if (!getUIRoot()->getChildren()) return nullptr;
    for (CCObject* child : *getUIRoot()->getChildren())
        if (auto* open = dynamic_cast<BuildingPanel*>(child))
            if (open->isUpgrade() && open->buildingId() == id && open->isVisible()) return open;
    return nullptr;
}

// Every level of every kind that stands in the sample village shows, on its menu's upgrade
// button and on its upgrade panel, what the upgrade takes: the storages' upgrades too, which the
// building table prices in the other resource than the one they store. The building is
// selected, then given each level in turn.
TEST_F(SampleRoadCosts, EveryLevelsMenuAndUpgradePanelShowWhatTheUpgradeTakes) {
    playToTheVillage(false);
    GameView* view = village();
    ASSERT_NE(view, nullptr);
    TouchInjector touches(glView);
    std::set<int16_t> kinds;
    int levels = 0;
    PlayerState* state = PlayerState::instance();
    std::vector<uint32_t> ids;
    for (const auto& [id, b] : state->buildings()) ids.push_back(id);
    for (uint32_t id : ids) {
        s_building_info* b = state->findBuilding(id);
        const BuildingTypeInfo* type = BuildingData::instance()->find(b->kind);
        if (!type || type->levelCount() < 2 || !kinds.insert(b->kind).second) continue;
        BuildingMenuLayer* menu = tapBuilding(view, static_cast<int32_t>(id), touches, *frames);
        ASSERT_NE(menu, nullptr);
        const s_building_info kept = *b;
        b->upgradeStart = tagDWORDTime();  // an upgrade under way shows no price
        for (int16_t level = 1; level < type->levelCount(); ++level) {
            const Cost cost = Cost::ofUpgrade(b->kind, level);
            SCOPED_TRACE("kind " + std::to_string(b->kind) + " at level " + std::to_string(level) +
                         " costs " + describe(cost));
            b->level = level;
            menu->showFor(static_cast<int32_t>(id));
            // The frozen throne in ruins is rebuilt by the upgrade from its level.
            for (BuildingMenuLayer::Button button :
                 {BuildingMenuLayer::kUpgrade, BuildingMenuLayer::kRebuild}) {
                if (!menu->shows(button)) continue;
                CCNode* content =
                    menu->button(button)->getChildByTag(BuildingMenuLayer::kContentTag);
                ASSERT_NE(content, nullptr);
                CCNode* label = content->getChildByTag(BuildingMenuLayer::kTextTag);
                EXPECT_EQ(shownCost(content, label), cost)
                    << "the menu button " << button << " shows "
                    << describe(shownCost(content, label));
            }
            menu->openUpgradePanel(b->kind);
            frames->step(kCostFrames);
            BuildingPanel* panel = upgradePanelOf(static_cast<int32_t>(id));
            if (!panel) break;  // a kind without an upgrade panel
            ASSERT_NE(panel->costLabel(), nullptr);
            EXPECT_EQ(shownCost(panel, panel->costLabel()), cost)
                << "the panel shows " << describe(shownCost(panel, panel->costLabel()));
            panel->close();
            frames->step(kCostFrames);
            ++levels;
        }
        *b = kept;
        menu->showFor(static_cast<int32_t>(id));
    }
    EXPECT_GE(levels, 25) << "the levels of the village's kinds were walked";
}

// The sample player with gold enough for the wood store's upgrade.
LoopbackPlayerFile goldenPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    for (LoopbackPlayerFile::Building& b : player.buildings)
        if (b.kind == 3) b.held = 2000;
    return player;
}

class SampleRoadGoldenCosts : public SampleRoadCosts {
protected:
    SampleRoadGoldenCosts() : SampleRoadCosts(goldenPlayer()) {}
};

// The wood store's upgrade is paid in gold: its panel shows the gold price, and the upgrade
// takes that gold on both sides and no wood on either. The soldier camp's is paid in wood, which
// the player lacks: the shortage box offers the missing wood.
TEST_F(SampleRoadGoldenCosts, TheWoodStoresUpgradeTakesItsShownGoldOnBothSides) {
    constexpr int32_t kWoodStore = 6;
    constexpr int32_t kSoldierCamp = 8;
    playToTheVillage(false);
    const s_building_info* store = PlayerState::instance()->findBuilding(kWoodStore);
    ASSERT_NE(store, nullptr);
    const Cost cost = Cost::ofUpgrade(store->kind, store->level);
    ASSERT_EQ(cost.resource, ResourceMgr::kGold);
    const int64_t gold = clientHeld(ResourceMgr::kGold);
    const int64_t wood = clientHeld(ResourceMgr::kWood);
    ASSERT_GE(gold, cost.amount);
    ASSERT_EQ(serverHeld(world, ResourceMgr::kGold), gold);
    ASSERT_EQ(serverHeld(world, ResourceMgr::kWood), wood);

    TouchInjector touches(glView);
    auto* panel = openFromBuildingMenu<BuildingPanel>(
        *frames, touches, kWoodStore, BuildingMenuLayer::kUpgrade, "LumberStorageUpgradeLayer");
    ASSERT_NE(panel, nullptr);
    frames->step(kCostFrames);
    EXPECT_EQ(shownCost(panel, panel->costLabel()), cost);
    touches.tap(3, controlFinder::centreOf(panel->upgradeButton()));
    ASSERT_TRUE(frames->stepUntil([this] {
        for (uint32_t id : world.requestIds())
            if (id == messageId("NET_SIC_building_up_level")) return true;
        return false;
    }));
    frames->step(5);
    EXPECT_TRUE(world.buildings().at(kWoodStore).upgrading()) << "the server took the payment";
    EXPECT_EQ(clientHeld(ResourceMgr::kGold), gold - cost.amount);
    EXPECT_EQ(serverHeld(world, ResourceMgr::kGold), gold - cost.amount);
    EXPECT_EQ(clientHeld(ResourceMgr::kWood), wood);
    EXPECT_EQ(serverHeld(world, ResourceMgr::kWood), wood);

    const s_building_info* camp = PlayerState::instance()->findBuilding(kSoldierCamp);
    ASSERT_NE(camp, nullptr);
    const Cost campCost = Cost::ofUpgrade(camp->kind, camp->level);
    ASSERT_EQ(campCost.resource, ResourceMgr::kWood);
    ASSERT_LT(wood, campCost.amount);
    auto* campPanel = openFromBuildingMenu<BuildingPanel>(
        *frames, touches, kSoldierCamp, BuildingMenuLayer::kUpgrade, "SoldierCampUpgradeLayer");
    ASSERT_NE(campPanel, nullptr);
    frames->step(kCostFrames);
    touches.tap(4, controlFinder::centreOf(campPanel->upgradeButton()));
    auto* box = awaitPopup<ExchangeMsgbox>(*frames, "ExchangeMsgbox");
    ASSERT_NE(box, nullptr);
    frames->step(kCostFrames);
    EXPECT_EQ(resourceShownBy(box->costTypeIcon()), campCost.resource);
    EXPECT_EQ(std::string(box->needLabel()->getString()), std::to_string(campCost.amount - wood));
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// Every building and hero card of the store shows the price the purchase takes: the barracks'
// card the wood its construction costs, not the gold of its goods row.
TEST_F(SampleRoadCosts, EveryBuildingAndHeroCardOfTheStoreShowsWhatThePurchaseTakes) {
    playToTheVillage(false);
    TouchInjector touches(glView);
    StoreLayer* store = openStore(touches);
    ASSERT_NE(store, nullptr);
    int buildings = 0, heroes = 0;
    for (int page = 0; page < StoreLayer::kCategoryButtons; ++page) {
        store->showPage(page);
        frames->step(kCostFrames);
        for (const auto& [goods, card] : store->cards()) {
            SCOPED_TRACE("goods " + std::to_string(goods));
            if (auto* building = dynamic_cast<ConsGoodsButton*>(card)) {
                if (!building->costLabel()->isVisible()) continue;
                const Cost cost = Cost::ofPurchase(goods, building->kind());
                EXPECT_EQ(shownCost(building, building->costLabel()), cost)
                    << "the card shows " << describe(shownCost(building, building->costLabel()));
                ++buildings;
            } else if (auto* hero = dynamic_cast<HeroStoreButton*>(card)) {
                if (!nodeBoxes::shown(hero->costLabel())) continue;
                const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
                ASSERT_NE(row, nullptr);
                const Cost cost = Cost::ofHero(goods, row->type_ex);
                const Cost shown = shownCost(hero, hero->costLabel());
                EXPECT_EQ(shown.amount, cost.amount);
                if (cost.resource != Cost::kSouls) EXPECT_EQ(shown.resource, cost.resource);
                ++heroes;
            }
        }
    }
    EXPECT_GE(buildings, 5);
    EXPECT_GE(heroes, 1);
}

// The research lab's slots show what each soldier's next research step takes, and launching
// the archer's takes that gold at the client and at the server.
TEST_F(SampleRoadCosts, TheResearchSlotsShowWhatTheStepTakesAndTheLaunchTakesIt) {
    constexpr int32_t kLabId = 30;
    constexpr int32_t kArcher = 1;
    playToTheVillage(false);
    TouchInjector touches(glView);
    auto* panel = openFromBuildingMenu<SoldierUpgradeLayer>(
        *frames, touches, kLabId, BuildingMenuLayer::kFunction, "SoldierUpgradeLayer");
    ASSERT_NE(panel, nullptr);
    frames->step(kCostFrames);
    const SoldierUpManager* research = SoldierUpManager::instance();
    int shown = 0;
    for (int type = 0; type < SoldierUpgradeLayer::kSlotCount; ++type) {
        SoldierUpBtn* slot = panel->slot(type);
        if (!slot || !slot->costPad() || !slot->costPad()->isVisible()) continue;
        const Cost cost = Cost::ofResearch(type, research->soldierLevel(type));
        SCOPED_TRACE("soldier " + std::to_string(type) + " costs " + describe(cost));
        EXPECT_EQ(std::atoi(slot->costLabel()->getString()), cost.amount);
        ++shown;
    }
    EXPECT_GT(shown, 0);

    const Cost cost = Cost::ofResearch(kArcher, research->soldierLevel(kArcher));
    const int64_t gold = clientHeld(cost.resource);
    ASSERT_EQ(serverHeld(world, cost.resource), gold);
    touches.tap(3, controlFinder::centreOf(panel->slot(kArcher)->getControl()));
    auto* detail = awaitPopup<SoldierUpInfoLayer>(*frames, "SoldierUpInfoLayer");
    ASSERT_NE(detail, nullptr);
    frames->step(kCostFrames);
    EXPECT_EQ(std::atoi(detail->costLabel()->getString()), cost.amount);
    touches.tap(4, controlFinder::centreOf(detail->launchButton()->getControl()));
    ASSERT_TRUE(frames->stepUntil([this] {
        for (uint32_t id : world.requestIds())
            if (id == messageId("NET_SIC_uplevel_privates_research")) return true;
        return false;
    }));
    frames->step(5);
    EXPECT_EQ(clientHeld(cost.resource), gold - cost.amount);
    EXPECT_EQ(serverHeld(world, cost.resource), gold - cost.amount);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

}  // namespace
