#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CCArray.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/ItemData.h"
#include "game/data/TreasureData.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/sim/cc_unit.h"
#include "game/social/GainItemLayer.h"
#include "game/social/installSocialScreens.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"
#include "game/village/GameView.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"
#include "tests/game/data/reconnectSession.h"
#include "tests/game/social/RewardLayouts.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tests/game/village/VillageViewTest.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/WaitUntil.h"
#include "tools/ccb_writer/LayoutText.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

// Treasure rows: an item (what the loopback server's free chest gives), a hero drop, wood and
// gold.
const char kTreasureRows[] = R"(<Treasure>
  <row id="1" type="2" type_ex="5001"/>
  <row id="2" type="1" type_ex="11" param1="1" param2="1" param3="0"/>
  <row id="3" type="4" type_ex="40"/>
  <row id="4" type="3" type_ex="500"/>
</Treasure>
)";

// The effects that exist here: the plain box opened and closed, and the gold and hero drops.
const char kEffectList[] = R"(<effects>
  <effect name="eff/bx_open.ccbi"/>
  <effect name="eff/bx_clos.ccbi"/>
  <effect name="eff/eff_coin.ccbi"/>
  <effect name="eff/eff_herodrop_01.ccbi"/>
</effects>
)";

// An effect that plays for a second, so that it stays while the test looks.
const char kEffectLayout[] = R"(sequence 0 play 1.0
autoplay 0
node CCNode {
  node CCSprite {
    timeline 0 {
      animate byte opacity { key 0 1 255  key 1.0 1 0 }
    }
  }
})";

// The bitmap fonts of the yellow and brown numbers: the ten digits, each a 4 x 8 white box.
const char kDigitsFont[] =
    "info face=\"Digits\" size=8 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=10\n";

// A village with its lobby, the effects, the digits of the floating numbers and the store.
class TreasureAndStoreReactions : public VillageViewTest {
protected:
    TreasureAndStoreReactions() {
        const TempDir& bundle = sandbox.bundle();
        bundle.write("data/config/table/Treasure.xml", kTreasureRows);
        bundle.write("data/config/effect_list.xml", kEffectList);
        for (const char* effect : {"eff/bx_open.ccbi", "eff/bx_clos.ccbi", "eff/eff_coin.ccbi",
                                   "eff/eff_herodrop_01.ccbi"})
            bundle.write(std::string("data/") + effect,
                         ccbwriter::compileLayoutText(kEffectLayout));
        std::string font = kDigitsFont;
        for (char digit = '0'; digit <= '9'; ++digit)
            font += "char id=" + std::to_string(static_cast<int>(digit)) +
                    " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n";
        bundle.write("data/font/font50_yellow.fnt", font);
        bundle.write("data/font/font50_brown.fnt", font);
        RgbaImage(4, 8, std::vector<uint8_t>(4 * 8 * 4, 255))
            .writePng(bundle.file("data/font/digits.png"));
        bundle.write("data/layout/interface/sd.ccbi", ccbwriter::compileLayoutText(kStoreLayout));
        bundle.write("data/layout/interface/hddj.ccbi",
                     ccbwriter::compileLayoutText(reward_layouts::kGainItem));
        RgbaImage(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255))
            .writePng(bundle.file("data/" + login_layouts::kButtonImage));
        bundle.write("data/config/table/ItemInfo.xml", "<rows><row id='5001'/></rows>");
        bundle.write("data/config/ItemData.xml", "<rows><row id='5001' name='Gem'/></rows>");
    }
    void SetUp() override {
        VillageViewTest::SetUp();
        rows.emplace();
        rows->load();
        itemRows.emplace();
        itemRows->load();
        addBuilding(1, PlayerState::kLobby, 1, 20, 20);
        ASSERT_NE(enter(), nullptr);
    }
    void TearDown() override {
        VillageViewTest::TearDown();
        itemRows.reset();
        rows.reset();
    }

    // A chest of the plain box standing on the map; its id.
    int32_t placeChest() {
        const int32_t id = TreasureManager::instance()->addChest(0);
        frames->step();
        return village->unitOfTreasure(id) ? id : -1;
    }
    // The effects on the map, in the order queued.
    const std::list<EffectEntry>* mapEffects() const {
        const auto& entries = EffectManager::forNode(village)->entries();
        const auto found = entries.find(-1);
        return found == entries.end() ? nullptr : &found->second;
    }
    const EffectEntry* mapEffect(const std::string& name) const {
        if (const auto* list = mapEffects())
            for (const EffectEntry& entry : *list)
                if (entry.name == name) return &entry;
        return nullptr;
    }
    // The floating numbers on the map.
    std::vector<CCLabelBMFont*> numbers() const {
        std::vector<CCLabelBMFont*> labels;
        if (CCArray* children = village->sceneView()->mapLayer()->getChildren())
            for (CCObject* child : *children)
                if (auto* label = dynamic_cast<CCLabelBMFont*>(child)) labels.push_back(label);
        return labels;
    }
    static void post(const GameEvent& event) { GameEventBus::instance()->post(event); }

    std::optional<TreasureData> rows;
    std::optional<ItemData> itemRows;
};

TEST_F(TreasureAndStoreReactions, AGoldTreasureOpensItsBoxThenItsCoinsThenItsYellowNumber) {
    const int32_t chest = placeChest();
    ASSERT_NE(chest, -1);
    cc_engine::cc_unit* unit = village->unitOfTreasure(chest);
    const cc_engine::cc_point<int32_t> at = unit->position();
    UnitView* view = village->sceneView()->findUnitView(unit);
    ASSERT_NE(view, nullptr);
    const CCPoint boxPoint = view->root()->getPosition();
    const int boxZ = view->root()->getZOrder();
    SceneView* map = village->sceneView();
    const CCPoint start = map->mapToLayer({at.x + 50, at.y + 50});
    const CCPoint end = map->mapToLayer({at.x + 115, at.y + 115});

    post(TreasureOpenedEvent(chest, 0, 4));
    EXPECT_EQ(village->unitOfTreasure(chest), nullptr);
    EXPECT_TRUE(village->treasureUnits().empty());

    // The opened box at once, where the box stood and at its depth.
    const EffectEntry* box = mapEffect("eff/bx_open.ccbi");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->parts[EffectEntry::kMain], nullptr);
    EXPECT_TRUE(box->parts[EffectEntry::kMain]->getPosition().equals(boxPoint));
    EXPECT_EQ(box->parts[EffectEntry::kMain]->getZOrder(), boxZ);
    EXPECT_EQ(mapEffect("eff/bx_clos.ccbi"), nullptr);
    // The coins wait their 0.2 s, capped at 20 particles, with key 0 and no end of their own.
    const EffectEntry* coins = mapEffect("eff/eff_coin.ccbi");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->flags & kEffectCreated, 0u);
    EXPECT_EQ(coins->key, 0);
    EXPECT_EQ(coins->particleCap, 20);
    EXPECT_EQ(coins->zOrder, 10000);
    EXPECT_TRUE(std::isinf(coins->lifetime));
    EXPECT_TRUE(coins->position.equals(boxPoint));
    // The number: 500 in yellow over the box, in front of everything on the map.
    ASSERT_EQ(numbers().size(), 1u);
    CCLabelBMFont* number = numbers()[0];
    EXPECT_STREQ(number->getString(), "500");
    EXPECT_STREQ(number->getFntFile(), "font/font50_yellow.fnt");
    EXPECT_TRUE(number->getPosition().equals(start));
    EXPECT_EQ(number->getZOrder(), map->depthAt({at.x + 50, at.y + 50}) + 100000);

    frames->stepBy(0.01f);  // the number's actions start
    frames->stepBy(0.15f);
    coins = mapEffect("eff/eff_coin.ccbi");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->flags & kEffectCreated, 0u) << "0.16 s: the coins still wait";
    EXPECT_FALSE(number->isVisible());
    frames->stepBy(0.1f);
    coins = mapEffect("eff/eff_coin.ccbi");
    ASSERT_NE(coins, nullptr);
    EXPECT_NE(coins->parts[EffectEntry::kMain], nullptr) << "0.26 s: the coins fly";
    EXPECT_EQ(coins->parts[EffectEntry::kMain]->getZOrder(), 10000);

    frames->stepBy(1.3f);
    EXPECT_FALSE(number->isVisible()) << "1.55 s: the box is still opening";
    EXPECT_TRUE(number->getPosition().equals(start));
    frames->stepBy(0.1f);
    EXPECT_TRUE(number->isVisible()) << "1.65 s";
    EXPECT_GT(number->getPositionY(), start.y);
    EXPECT_LT(number->getPositionY(), end.y);
    EXPECT_EQ(number->getOpacity(), 255);
    frames->stepBy(0.8f);  // 2.45 s: risen, fading
    EXPECT_NEAR(number->getPositionX(), end.x, 0.01);
    EXPECT_NEAR(number->getPositionY(), end.y, 0.01);
    EXPECT_LT(number->getOpacity(), 255);
    EXPECT_GT(number->getOpacity(), 0);
    frames->stepBy(0.3f);  // 2.75 s: gone
    EXPECT_TRUE(numbers().empty());
}

TEST_F(TreasureAndStoreReactions, OnlyAKnownRowOpensTheBoxAndOnlyResourcesFloatANumber) {
    struct Case {
        int32_t row;
        const char* box;
        const char* drop;  // the queued item effect, or none
        const char* font;  // of the number, or none
    };
    const Case cases[] = {
        {2, "eff/bx_open.ccbi", "eff/eff_herodrop_01.ccbi", nullptr},  // a hero drop
        {3, "eff/bx_open.ccbi", "eff/eff_wood.ccbi", "font/font50_brown.fnt"},
        {99, "eff/bx_clos.ccbi", nullptr, nullptr},  // an unknown row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int32_t chest = placeChest();
        ASSERT_NE(chest, -1);
        post(TreasureOpenedEvent(chest, 0, c.row));
        EXPECT_EQ(village->unitOfTreasure(chest), nullptr);
        const auto* effects = mapEffects();
        ASSERT_NE(effects, nullptr);
        std::vector<std::string> names;
        for (const EffectEntry& entry : *effects) names.push_back(entry.name);
        std::vector<std::string> expected{c.box};
        if (c.drop) expected.push_back(c.drop);
        EXPECT_EQ(names, expected);
        const std::vector<CCLabelBMFont*> shown = numbers();
        ASSERT_EQ(shown.size(), c.font ? 1u : 0u);
        if (c.font) EXPECT_STREQ(shown[0]->getFntFile(), c.font);
        // Everything plays out and goes: an unlisted drop when its delay ends.
        for (int i = 0; i < 8; ++i) frames->stepBy(0.5f);
        EXPECT_EQ(mapEffects(), nullptr);
        EXPECT_TRUE(numbers().empty());
    }
}

TEST_F(TreasureAndStoreReactions, ATreasureWithoutAUnitIsIgnored) {
    const int32_t chest = placeChest();
    ASSERT_NE(chest, -1);
    post(TreasureOpenedEvent(chest + 1, 0, 4));
    post(TreasureOpenedEvent(chest, 7, 4));  // a box style without effects: only the number
    EXPECT_EQ(mapEffect("eff/bx_open.ccbi"), nullptr);
    EXPECT_NE(mapEffect("eff/eff_coin.ccbi"), nullptr);
    EXPECT_EQ(numbers().size(), 1u);
    EXPECT_TRUE(village->treasureUnits().empty());
    post(TreasureOpenedEvent(chest, 0, 4));  // opened twice: the second finds no unit
    EXPECT_EQ(mapEffect("eff/bx_open.ccbi"), nullptr);
    EXPECT_EQ(numbers().size(), 1u);
}

// A free chest opened at the loopback server gives its item: the village opens the box where
// it stood, the gained item pops up, and no number floats.
TEST_F(TreasureAndStoreReactions, AChestOpenedAtTheServerOpensItsBoxAndShowsTheGainedItem) {
    LoopbackGameWorld world;
    ASSERT_TRUE(world.ok());
    ASSERT_TRUE(reconnectSession(world.port()));
    installSocialScreens();
    const int32_t chest = placeChest();
    ASSERT_NE(chest, -1);
    post(GambleTreasureEvent(chest));
    const bool opened =
        frames->stepUntil([&] { return village->unitOfTreasure(chest) == nullptr; });
    SimpleNetSession::instance()->close();
    ASSERT_TRUE(opened);
    EXPECT_NE(mapEffect("eff/bx_open.ccbi"), nullptr);
    auto* gained = dynamic_cast<GainItemLayer*>(findPopup("GainItemLayer", village));
    ASSERT_NE(gained, nullptr);
    EXPECT_EQ(gained->itemId(), 5001);
    EXPECT_TRUE(gained->isVisible());
    EXPECT_TRUE(numbers().empty());
}

TEST_F(TreasureAndStoreReactions, TheStoreOpensOnItsFirstGoodsPage) {
    post(OpenStoreEvent());
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", village));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(store->currentPage(), 0);

    // Already on page 0: nothing changes, not even a refill (which would empty the grid).
    CCNode* container = store->scrollView()->getContainer();
    CCNode* marker = CCNode::create();
    container->addChild(marker);
    post(OpenStoreEvent());
    EXPECT_EQ(marker->getParent(), container);
    EXPECT_EQ(findPopup("StoreLayer", village), store);

    // On another page, or on the categories: back to page 0, refilled.
    for (int page : {3, -1}) {
        store->showPage(page);
        container->addChild(marker);
        post(OpenStoreEvent());
        EXPECT_EQ(store->currentPage(), 0) << page;
        EXPECT_EQ(marker->getParent(), nullptr) << page;
    }
}

}  // namespace
