/*
 * Tests the two popups that announce a gained hero and a gained item: what they show, when they
 * close unseen and what their OK does. A test opens a popup with its open function, or in the last
 * test by delivering the award message, and then looks it up by name to learn whether it is still
 * open. The guide and the chests are built only by the tests that need them, and the fixture
 * destroys them ahead of its base.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/InstructionSystem.h"
#include "game/data/TreasureManager.h"
#include "game/data/i_instruction_action.h"
#include "game/foundation/NetWriter.h"
#include "game/social/GainHeroLayer.h"
#include "game/social/GainItemLayer.h"
#include "game/social/installSocialScreens.h"
#include "game/social/openRewardPopups.h"
#include "game/ui/ItemButton.h"
#include "game/ui/openPopup.h"
#include "tests/game/social/RewardLayouts.h"
#include "tests/game/social/RewardScreenTest.h"

namespace {

namespace rl = reward_layouts;

class GainPopups : public RewardScreenTest {
protected:
    void TearDown() override {
        // The reverse of the order in which the award test builds them, and before the base
        // fixture takes down what they were built on.
        chests.reset();
        guide.reset();
        RewardScreenTest::TearDown();
    }
    // The guide with its one script, "get-hero", which centres on a unit and masks it.
    void makeGuide() {
        resources.write("config/instructions.xml",
                        "<guide><script name=\"get-hero\"><center_scene id=\"-1\"/>"
                        "<unit_mask target=\"-1\"/></script></guide>");
        // The script file has to be written before this, as the guide's scripts are expected to
        // hold "get-hero" afterwards.
        guide.emplace();
    }
    // Null means that no such popup is open, which is how the tests tell that one has closed.
    static GainHeroLayer* heroPopup() {
        return dynamic_cast<GainHeroLayer*>(findPopup("GainHeroLayer", nullptr));
    }
    static GainItemLayer* itemPopup() {
        return dynamic_cast<GainItemLayer*>(findPopup("GainItemLayer", nullptr));
    }

    std::optional<InstructionSystem> guide;
    std::optional<TreasureManager> chests;  // the social screens give it their popups
};

// The open call returns the popup even for type 999, which closes during the call, so only the
// lookup after it shows the closing.
TEST_F(GainPopups, AnUnknownHeroClosesThePopupUnseen) {
    EXPECT_EQ(openGainHeroLayer(root, 999)->heroType(), 999);
    EXPECT_EQ(heroPopup(), nullptr);

    GainHeroLayer* popup = openGainHeroLayer(root, 101);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getOpacity(), PopLayer::kDefaultDim);
    EXPECT_STREQ(popup->nameLabel()->getString(), "Knight");
}

// OK leads the guide to the hero's village unit, or (without one) starts nothing; either way
// the popup closes.
TEST_F(GainPopups, OkStartsTheGuideOnTheHerosVillageUnitWhenThereIsOne) {
    makeGuide();
    ASSERT_NE(openGainHeroLayer(root, 101), nullptr);
    testing::internal::CaptureStdout();
    tap(rl::kGainOk);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no guide to it"), std::string::npos);
    EXPECT_EQ(heroPopup(), nullptr);
    EXPECT_TRUE(guide->chains().empty());

    // Hero type 101 now stands in the village as unit 77; the first OK found no entry for it.
    village->heroUnits[101] = 77;
    ASSERT_NE(openGainHeroLayer(root, 101), nullptr);
    tap(rl::kGainOk);
    EXPECT_EQ(heroPopup(), nullptr);
    ASSERT_EQ(guide->chains().size(), 1u);
    EXPECT_EQ(guide->chains().back().firstScript, "get-hero");
    const InstructionScript& script = guide->scripts().at("get-hero");
    // Both actions were written with the id -1 and now carry 77, so starting the guide filled the
    // unit in. A cast to a reference throws on an action of another type, which fails the test.
    EXPECT_EQ(dynamic_cast<CenterSceneAction&>(*script.actions[0]).id, 77);
    EXPECT_EQ(dynamic_cast<UnitMask&>(*script.actions[1]).targetId, 77);
}

// Four of the item are held, so the hidden count comes from the popup and not from an empty bag.
TEST_F(GainPopups, TheItemCellShowsThePictureOnlyAndCannotBePressed) {
    bag->addItem(5001, 4);
    GainItemLayer* popup = openGainItemLayer(root, 5001);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_STREQ(popup->nameLabel()->getString(), "Gem");
    ItemButton* cell = popup->cell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getParent(), popup->itemPad());
    EXPECT_EQ(cell->itemId(), 5001);
    EXPECT_FALSE(cell->button()->isEnabled());
    EXPECT_FALSE(cell->countLabel()->isVisible()) << "no count, though four are held";
    EXPECT_FALSE(cell->noticeMark()->isVisible());
    EXPECT_FALSE(cell->pad()->isVisible());
    EXPECT_TRUE(cell->icon()->isVisible());

    EXPECT_EQ(openGainItemLayer(root, 4242)->itemId(), 4242) << "the open popup shows the next";
    EXPECT_EQ(itemPopup(), nullptr) << "an item without a row is not announced";
}

// The award of a day that gives an item announces it once the next day's award arrives.
TEST_F(GainPopups, AnItemDayOfTheAwardIsAnnounced) {
    // What the social screens' install reaches besides the award.
    guide.emplace();
    chests.emplace();
    installSocialScreens();
    // The player stands at day 2 and the message brings day 3, so it is day 2's reward that is
    // given: three of item 5001.
    state->awardDay = 2;
    NetWriter award("NET_SIS_syn_award_info", 16);
    award.u32At(8, 3);
    deliver(award.bytes(), "NET_SIS_syn_award_info");
    GainItemLayer* popup = itemPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->itemId(), 5001);
    EXPECT_TRUE(popup->isVisible());
    // The items are in the bag while the popup is still open; its OK only closes it.
    EXPECT_EQ(bag->findItem(5001)->count, 3);
    tap(rl::kGainOk);
    EXPECT_EQ(itemPopup(), nullptr);
}

}  // namespace
