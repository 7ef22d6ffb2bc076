/*
 * Checks what the altar, hero camp, throne and sentry panels show for the village that
 * SpecialPanelsTest sets up, and what the upgrade buttons send. The tests open a panel by class
 * name and building id, read its labels back as text and its bars as percentages, and compare them
 * with figures worked out from the fixture's rows, so a change to those rows moves the numbers
 * here. Several tests then alter hero records, tables or running upgrades and look again, which
 * makes the order of steps inside a test matter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "game/buildings/AltarInfoLayer.h"
#include "game/buildings/FrozenThroneInfoLayer.h"
#include "game/buildings/HeroCampInfoLayer.h"
#include "game/buildings/LobbyUpgradeLayer.h"
#include "game/buildings/SentryInfoLayer.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/SmallHeroHead.h"
#include "game/ui/openPopup.h"
#include "tests/game/buildings/SpecialPanelsTest.h"

namespace {

using HeroBuildingPanelsTest = SpecialPanelsTest;
using Lines = std::vector<std::string>;

// Looks the frame up by name in the shared cache, so the picture has to be registered there before
// the check; the throne test adds its own frame for that reason.
bool shows(CCSprite* sprite, const char* frameName) {
    return sprite->isFrameDisplayed(
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

// The two altar panels measure the same cap against different totals. The information divides by
// 10, so a cap of 3 fills 30 %, while the upgrade divides by the cap of the top level, 7, so the
// same 3 fills about 42.9 %.
TEST_F(HeroBuildingPanelsTest, TheAltarShowsTheHeroLevelCapOfItsLevel) {
    struct Case {
        uint32_t id;
        const char* cap;
        float percent;
    };
    // Altars 70 and 71 have the same cap of 3 here; they differ only in what their next level
    // adds, which the upgrade steps below tell apart.
    for (const Case& c :
         {Case{70, "3/10", 30}, Case{71, "3/10", 30}, Case{72, "6/10", 60}, Case{73, "7/10", 70}}) {
        auto* info = openInfo<AltarInfoLayer>("AltarInfoLayer", c.id);
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(text(info->productionLabel()), c.cap) << c.id;
        EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGeneBar)), c.percent) << c.id;
    }
    auto* info = openInfo<AltarInfoLayer>("AltarInfoLayer", 72);
    EXPECT_EQ(text(info->goldLabel()), "250/250");
    info->close();

    // The label reads as the present cap plus the gain. The green bar stands for the present cap
    // and the yellow one for the cap after the upgrade.
    struct Step {
        uint32_t id;
        const char* cap;
        float green, yellow;  // against the cap at the top level 6, 7
    };
    // Altar 71 goes from 3 to 4, so green ends at 3/7, about 42.9 %, and yellow at 4/7, about 57.1
    // %. Altar 70 gains nothing, so both bars end at the same place.
    for (const Step& s : {Step{70, "3+0", 3 / 7.0f * 100, 3 / 7.0f * 100},
                          Step{71, "3+1", 3 / 7.0f * 100, 4 / 7.0f * 100}}) {
        auto* upgrade = openUpgrade<AltarUpgradeLayer>("AltarUpgradeLayer", s.id);
        ASSERT_NE(upgrade, nullptr) << s.id;
        EXPECT_EQ(text(upgrade->productionLabel()), s.cap) << s.id;
        EXPECT_FLOAT_EQ(percent(upgrade->greenBar(BuildingPanel::kGeneBar)), s.green) << s.id;
        EXPECT_FLOAT_EQ(percent(upgrade->yellowBar(BuildingPanel::kGeneBar)), s.yellow) << s.id;
        upgrade->close();
    }
    // Altar 73 showed the cap of 7 above, the one the upgrade bars are measured against, so no
    // further level is left to offer.
    EXPECT_EQ(openUpgrade<AltarUpgradeLayer>("AltarUpgradeLayer", 73), nullptr) << "at the top";
}

// The information writes a value over its top and the upgrade writes the same value plus its gain,
// so the two must agree: 5/7 in the one and 5+2 in the other.
TEST_F(HeroBuildingPanelsTest, TheHeroCampShowsItsCapacityCountAndResidents) {
    auto* info = openInfo<HeroCampInfoLayer>("HeroCampInfoLayer", kCampId);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->goldLabel()), "5/7");
    // 5 of 7 fills about 71.4 % of the bar.
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGoldBar)), 5 / 7.0f * 100);
    EXPECT_EQ(text(info->productionLabel()), "1/1");
    EXPECT_EQ(text(info->hpLabel()), "80/80");
    // The mage stays in the camp: one head centred in the 400-point strip.
    CCArray* heads = info->residentsView()->getContainer()->getChildren();
    ASSERT_NE(heads, nullptr);
    ASSERT_EQ(heads->count(), 1u);
    auto* head = dynamic_cast<SmallHeroHead*>(heads->objectAtIndex(0));
    ASSERT_NE(head, nullptr);
    // Taking the anchor's share of a 100-point width off the position gives the head's left edge.
    // A slot of 126 points centred in 400 starts at (400 - 126) / 2 = 137.
    EXPECT_FLOAT_EQ(head->getPositionX() - head->getAnchorPoint().x * 100, (400 - 126) / 2);
    EXPECT_TRUE(shows(head->icon(), "mage1.png"));
    EXPECT_EQ(std::string(head->levelLabel()->getString()), "4");
    EXPECT_TRUE(head->eliteMark()->isVisible());
    EXPECT_TRUE(head->qualityFrame()->isVisible());
    info->close();

    auto* upgrade = openUpgrade<HeroCampUpgradeLayer>("HeroCampUpgradeLayer", kCampId);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(text(upgrade->goldLabel()), "5+2");
    EXPECT_EQ(text(upgrade->productionLabel()), "1+0");
    EXPECT_EQ(text(upgrade->hpLabel()), "80+10");
    upgrade->close();

    // Changes the mage's own record, so the camp has no resident left. The panel is opened anew to
    // read the residents again.
    HeroManager::instance()->findHero(kMage)->assignment = 0;
    info = openInfo<HeroCampInfoLayer>("HeroCampInfoLayer", kCampId);
    ASSERT_NE(info, nullptr);
    // Asks for the count instead of the children array, since a node that never got a child may
    // have no array at all.
    EXPECT_EQ(info->residentsView()->getContainer()->getChildrenCount(), 0u) << "nobody stays";
}

// A camp type of four levels holds no heroes at its top: its capacity bars stay empty instead
// of dividing by zero.
TEST_F(HeroBuildingPanelsTest, ACampTopOfNoCapacityLeavesItsBarsEmpty) {
    // The rows get the ids 1401 to 1404, the type times 100 plus the level. Their max_hp of 0
    // gives the hit point bar a zero to divide by as well.
    std::string rows = "<BuildInfo>\n";
    for (int level = 1; level <= 4; ++level)
        rows += "  <row id=\"" + std::to_string(1400 + level) +
                "\" type=\"14\" max_hp=\"0\" operate_money_type=\"0\"/>\n";
    rewriteTable("config/table/BuildInfo.xml", rows + "</BuildInfo>\n");
    auto* info = openInfo<HeroCampInfoLayer>("HeroCampInfoLayer", kCampId);
    ASSERT_NE(info, nullptr);
    // The present capacity still reads 5 after the rewrite while the top reads 0. A plain 5 / 0
    // would give the bar an infinite percentage, so 0 is expected.
    EXPECT_EQ(text(info->goldLabel()), "5/0");
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGoldBar)), 0.0f);
    // The zero of one bar must not empty the others: this one has a top of 2 and is still worked
    // out as 1 / 2.
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGeneBar)), 50.0f) << "1 of 2";
    EXPECT_EQ(text(info->hpLabel()), "0/0");
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kHpBar)), 0.0f);
    info->close();
    auto* upgrade = openUpgrade<HeroCampUpgradeLayer>("HeroCampUpgradeLayer", kCampId);
    ASSERT_NE(upgrade, nullptr);
    // The gain of 2 is still written out, although both bars have a top of 0 to be measured
    // against and stay empty.
    EXPECT_EQ(text(upgrade->goldLabel()), "5+2");
    EXPECT_FLOAT_EQ(percent(upgrade->greenBar(BuildingPanel::kGoldBar)), 0.0f);
    EXPECT_FLOAT_EQ(percent(upgrade->yellowBar(BuildingPanel::kGoldBar)), 0.0f);
}

// Throne 95 is stored at level 3 and its information says 2; throne 96 is stored at level 1 and
// says 0. Only the title is lowered: picture, hit points and the upgrade title go by the stored
// level.
TEST_F(HeroBuildingPanelsTest, TheFrozenThroneShowsOneLevelLessInItsInformation) {
    struct Case {
        uint32_t id;
        const char* title;
    };
    for (const Case& c :
         {Case{95, "Throne(T:2)"}, Case{96, "Throne(T:0)"}, Case{97, "Throne(T:0)"}}) {
        auto* info = openInfo<FrozenThroneInfoLayer>("FrozenThroneInfoLayer", c.id);
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(text(info->titleLabel()), c.title) << c.id;
    }
    // Registers a small frame cut from a layout picture under the name the icon of level 3 asks
    // for. It has to be in the cache before the panel opens and picks its icon.
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCTexture2D* texture =
        CCSprite::create("layout/layoutpic/c_shujutiao_lvsetiao_fangge.png")->getTexture();
    cache->addSpriteFrame(CCSpriteFrame::create(texture, CCRect(0, 0, 2, 2)), "throne3.png");
    auto* info = openInfo<FrozenThroneInfoLayer>("FrozenThroneInfoLayer", 95);
    EXPECT_TRUE(shows(info->icon(), "throne3.png")) << "the stored level's picture";
    EXPECT_EQ(text(info->hpLabel()), "700/700");
    info->close();

    // The menu has no upgrade button for the throne; the panel opens all the same.
    auto* upgrade = openUpgrade<FrozeThroneUpgradeLayer>("FrozeThroneUpgradeLayer", 95);
    ASSERT_NE(upgrade, nullptr);
    // The upgrade names the level after the stored one, 3 + 1 = 4, and not the one after the 2
    // that the information shows.
    EXPECT_EQ(text(upgrade->titleLabel()), "Throne(U4V?)");
    EXPECT_EQ(text(upgrade->hpLabel()), "700+100");
    // Stages 4 and 5 asked for: both kept at the last stage.
    EXPECT_FLOAT_EQ(percent(upgrade->greenBar(BuildingPanel::kGoldBar)), 100.0f);
    EXPECT_FLOAT_EQ(percent(upgrade->yellowBar(BuildingPanel::kGoldBar)), 100.0f);
    // Asks for the stages just past either end of the range, which runs from 1 to 4 at 25 % a
    // stage.
    EXPECT_EQ(FrozeThroneUpgradeLayer::stageBarImage(5), "");
    EXPECT_EQ(FrozeThroneUpgradeLayer::stageBarImage(0), "");
}

// Stored level 1: the green bar at stage 2 (50 %, stage 2's image) over the yellow bar at
// stage 3 (75 %, stage 3's image).
TEST_F(HeroBuildingPanelsTest, TheThronesStageBarDrawsEachStageWithItsImage) {
    auto* upgrade = openUpgrade<FrozeThroneUpgradeLayer>("FrozeThroneUpgradeLayer", 96);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_FLOAT_EQ(percent(upgrade->greenBar(BuildingPanel::kGoldBar)), 50.0f);
    EXPECT_FLOAT_EQ(percent(upgrade->yellowBar(BuildingPanel::kGoldBar)), 75.0f);
    settle(upgrade);
    // The positions are fractions of the bar's width. 0.05 and 0.45 lie before the green end at
    // 0.5, 0.55 and 0.7 lie between it and the yellow end at 0.75, and 0.85 lies past both, where
    // neither image may show.
    EXPECT_EQ(barPixel(upgrade->goldBackground(), 0.05f), kStage2);
    EXPECT_EQ(barPixel(upgrade->goldBackground(), 0.45f), kStage2);
    EXPECT_EQ(barPixel(upgrade->goldBackground(), 0.55f), kStage3);
    EXPECT_EQ(barPixel(upgrade->goldBackground(), 0.7f), kStage3);
    EXPECT_NE(barPixel(upgrade->goldBackground(), 0.85f), kStage3);
    EXPECT_NE(barPixel(upgrade->goldBackground(), 0.85f), kStage2);
}

TEST_F(HeroBuildingPanelsTest, TheSentryShowsItsHitPointsAndItsGuard) {
    auto* info = openInfo<SentryInfoLayer>("SentryInfoLayer", kSentryId);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->titleLabel()), "Sentry(T:2)");
    EXPECT_EQ(text(info->hpLabel()), "20/50");
    // 20 of 50 hit points fill 40 % of the bar.
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kHpBar)), 40.0f);
    EXPECT_TRUE(info->guardBlock()->isVisible());
    EXPECT_EQ(text(info->heroLevelLabel()), "5");
    EXPECT_TRUE(info->eliteMark()->isVisible());
    EXPECT_TRUE(shows(info->heroPortrait(), "ranger1.png"));
    // Image size and content size are checked apart: the quality decides which image is used, 12
    // wide, but exchanging it must not change the 30 by 20 the layout gave the frame.
    EXPECT_EQ(info->heroQualityFrame()->getImageSize().width, 12) << "the frame of quality 3";
    EXPECT_EQ(info->heroQualityFrame()->getContentSize().width, 30) << "at the layout's size";
    EXPECT_EQ(info->heroQualityFrame()->getContentSize().height, 20);

    // Server data: a quality without a frame leaves the frame as it was; a plain hero hides the
    // elite mark.
    tagHero* ranger = HeroManager::instance()->findHero(kRanger);
    ranger->quality = 7;
    ranger->elite = 0;
    // A size the layout does not use, so that an image set again at the layout's size would show
    // up as a width other than 40.
    info->heroQualityFrame()->setContentSize(CCSize(40, 10));
    // The open panel is told to read the changed hero record again; no reopening is needed.
    info->refreshGuardHero();
    EXPECT_EQ(info->heroQualityFrame()->getImageSize().width, 12) << "the frame stays";
    EXPECT_EQ(info->heroQualityFrame()->getContentSize().width, 40);
    EXPECT_FALSE(info->eliteMark()->isVisible());

    info = openInfo<SentryInfoLayer>("SentryInfoLayer", kBareSentryId);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->guardBlock()->isVisible()) << "nobody guards it";
}

TEST_F(HeroBuildingPanelsTest, EveryWayOfClosingTheSentryLeavesItWithoutABuilding) {
    auto* info = openInfo<SentryInfoLayer>("SentryInfoLayer", kSentryId);
    ASSERT_NE(info, nullptr);
    // Closing takes the panel off its parent, which may hold the last reference. The extra one
    // keeps the object alive for the checks after it and is given back by release().
    info->retain();
    press(info, 1);  // "OnClickedClose"
    EXPECT_EQ(info->getParent(), nullptr);
    // -1 stands for no building. Both ways of closing have to reach it, the button here and the
    // tap outside below.
    EXPECT_EQ(info->buildingId(), -1);
    info->release();

    info = openInfo<SentryInfoLayer>("SentryInfoLayer", kSentryId);
    ASSERT_NE(info, nullptr);
    settle(info);
    info->retain();
    // Taps 3 points from both edges of the screen's corner, then lets one frame pass before the
    // result is read.
    touches->tap(0, CCPoint(3, 3));
    frames->step();
    EXPECT_EQ(info->getParent(), nullptr) << "a tap outside closes";
    EXPECT_EQ(info->buildingId(), -1);
    info->release();
}

// Each upgrade panel's button asks the player state to start the upgrade, whose request the
// server receives byte for byte; a button whose next level asks more of the lobby is grey and
// still asks, which the player state refuses.
TEST_F(HeroBuildingPanelsTest, EachUpgradeButtonStartsTheUpgrade) {
    struct Case {
        const char* className;
        uint32_t id;
        uint32_t cost;
    };
    // Each started upgrade keeps its workshop busy, so the next request must name the following
    // one. The four cases therefore depend on each other and on their order.
    int32_t workshop = kWorkshopId;
    for (const Case& c :
         {Case{"LobbyUpgradeLayer", kLobbyId, 3}, Case{"AltarUpgradeLayer", 70, 2},
          Case{"HeroCampUpgradeLayer", kCampId, 3}, Case{"FrozeThroneUpgradeLayer", 96, 2}}) {
        openPanel(c.id, ScreenOpeners::BuildingPanel::kUpgrade);
        auto* upgrade = dynamic_cast<BuildingPanel*>(findPopup(c.className, root()));
        ASSERT_NE(upgrade, nullptr) << c.className;
        EXPECT_FALSE(upgrade->upgradeButton()->isGrayScale()) << c.className;
        // Sets the point from which sent() counts, so it has to come right before the press.
        mark();
        press(upgrade, 2);  // "mOnClickedUpgrade"
        EXPECT_EQ(findPopup(c.className, root()), nullptr) << c.className;
        const std::vector<Bytes> requests = sent(1);
        ASSERT_EQ(requests.size(), 1u) << c.className;
        // Four fields of 4 bytes fill the request from byte 8 to its end at 24: the building, the
        // workshop, the vault that pays and the cost. The 8 bytes before them are left to the
        // writer, and comparing whole requests covers them too.
        NetWriter expected("NET_SIC_building_up_level", 24);
        expected.u32At(8, c.id);
        expected.i32At(12, workshop);
        expected.u32At(16, kVaultId);
        expected.u32At(20, c.cost);
        EXPECT_EQ(requests[0], expected.bytes()) << c.className;
        EXPECT_TRUE(state->findBuilding(c.id)->upgrading()) << c.className;
        ++workshop;  // the next free one
    }

    auto* upgrade = openUpgrade<AltarUpgradeLayer>("AltarUpgradeLayer", 72);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->upgradeButton()->isGrayScale()) << "level 6 asks a lobby of 9";
    EXPECT_EQ(text(upgrade->lobbyLevelLabel()), "9");
    mark();
    // Drops the events of the upgrades above, so the one notice expected below can only come from
    // this press.
    events.clear();
    press(upgrade, 2);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice Upgrade the lobby first 0"});
    // The panel closes on a refused upgrade just as on a started one.
    EXPECT_EQ(findPopup("AltarUpgradeLayer", root()), nullptr);
    expectNothingSent();
}

}  // namespace
