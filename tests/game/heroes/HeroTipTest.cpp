/*
 * Checks what a hero card shows, partly from its nodes and partly from the one pixel drawn at the
 * screen's centre. A card is read from a layout, placed with its middle on that point and given a
 * hero by fill; the box behind it is then known by colour, as each box image is a single flat one.
 * The fixture swaps in its own hero table and strings and builds a lobby of level 4, against which
 * a hero's requirement is measured.
 */
#include "game/heroes/HeroTip.h"

#include <gtest/gtest.h>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceManager.h"
#include "game/data/StringTable.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/heroes/HeroScreensTest.h"

namespace {

// The card's control fills its 40 x 40 box, so its background shows at the card's centre.
const std::string kHeroTipCardLayout =
    "node HeroTip {\n  size contentSize 40 40 0\n"
    "  node CCControlButton { integer tag 1000 size preferedSize 40 40 0\n"
    "    point anchorPoint 0 0 spriteFrame backgroundSpriteFrame|1 \"\" "
    "\"layout/layoutpic/c_xs2.png\" }\n"
    "  node CCNode {\n    integer tag 2000\n"
    "    node CCSprite root mIcon { }\n    node CCSprite root mQtBG { }\n"
    "    node CCNode root mElite { }\n    node CCNode root mSel { }\n"
    "    node CCLabelBMFont root mStar { fntFile fntFile \"fonts/box.fnt\" }\n"
    "    node CCLabelTTF root mHeroGetNotice { }\n"
    "    node CCNode root mChargeShow {\n"
    "      node CCSprite root mEnergy1 { }\n      node CCSprite root mEnergy2 { }\n"
    "      node CCSprite root mEnergy3 { }\n      node CCSprite root mEnergy4 { }\n"
    "    }\n    node CCNode root mUnlisted { }\n  }\n}\n";

constexpr Rgba kBlue = {0, 0, 255, 255};
constexpr Rgba kGreen = {0, 255, 0, 255};

// Heroes 101 (owned in the tests that add it), 102 asking for lobby level 5, 103 asking for
// nothing and 104 not sold (restriction 2); a lobby at level 4. Plain box white, grey box
// blue, the box of quality 3 green.
class HeroTipTest : public HeroScreensTest {
protected:
    void SetUp() override {
        HeroScreensTest::SetUp();
        resources.write("config/HeroClient.xml",
                        "<HeroClient><row id='101' pic_name='a'/>"
                        "<row id='102' pic_name='b' param2='5'/><row id='103' pic_name='c'/>"
                        "<row id='104' pic_name='d' param3='2'/></HeroClient>");
        // The base has already loaded its table with hero 101 alone, so the new file is written
        // first and then read into a fresh object.
        heroData.reset();
        heroData.emplace();
        heroData->load();
        resources.write("config/string/_index.xml", "<files><file name=\"cards\"/></files>");
        resources.write("config/string/cards.xml",
                        "<strings>"
                        "<string name=\"lobby_limit_buy_hero\" value=\"Lobby %d first\"/>"
                        "<string name=\"cannot_sell_text2\" value=\"Not sold\"/>"
                        "</strings>");
        // The string table is shared by the whole process, so it is emptied before loading, and
        // again in TearDown, to keep the strings of one test out of another.
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
        writeImage("layout/layoutpic/c_xs2.png", 4, 4, kWhite);
        writeImage("layout/layoutpic/c_zd_hui.png", 4, 4, kBlue);
        writeImage("layout/layoutpic/c_BK_xianlan2.png", 4, 4, kGreen);
        writeLayout(HeroTip::kLayout, kHeroTipCardLayout);
        instanceData.emplace();
        instances.emplace();
        s_building_info lobby;
        lobby.kind = PlayerState::kLobby;
        lobby.level = 4;
        player->buildings()[1] = lobby;
    }

    // The instance manager goes before its data, and the base comes last because it destroys the
    // player and the managers.
    void TearDown() override {
        instances.reset();
        instanceData.reset();
        StringTable::shared().clear();
        HeroScreensTest::TearDown();
    }

    HeroTip* card() {
        auto* tip = dynamic_cast<HeroTip*>(
            readWithLoaders({{"HeroTip", HeroTipLoader::loader()}}, HeroTip::kLayout, nullptr, 0));
        if (tip) {
            // Half of the 40 x 40 card is taken off the centre, which puts the card's middle on
            // the pixel that background() reads.
            tip->setPosition(centre() - CCPoint(20, 20));
            village->uiRoot()->addChild(tip);
        }
        return tip;
    }

    // The card's background at its centre, drawn.
    Rgba background() {
        // A change to the card reaches the screen only when a frame is drawn, so the step must
        // come before the pixel is read.
        frames->step();
        return pixel(kWidth / 2, kHeight / 2);
    }

    std::optional<InstanceData> instanceData;
    std::optional<InstanceManager> instances;
};

// The energy sets both how many marks are visible and their colour: at 2, marks 0 and 1 show and 2
// and 3 are hidden. The colour is checked on the hidden marks as well, so it must be set on all of
// them.
TEST_F(HeroTipTest, EnergyLightsAsManyMarksInTheColourOfItsLevel) {
    HeroTip* tip = card();
    ASSERT_NE(tip, nullptr);
    struct Case {
        int32_t energy;
        int lit;
        ccColor3B colour;
    };
    const Case cases[] = {
        {4, 4, ccc3(77, 213, 13)},
        {2, 2, ccc3(255, 230, 27)},
        {1, 1, ccc3(255, 0, 0)},
        {0, 0, ccc3(255, 255, 255)},
    };
    for (const Case& c : cases) {
        tip->setEnergy(c.energy);
        for (int i = 0; i < HeroTip::kEnergyMarks; ++i) {
            EXPECT_EQ(tip->mEnergy[i]->isVisible(), i < c.lit) << c.energy << " mark " << i;
            EXPECT_EQ(tip->mEnergy[i]->getColor().r, c.colour.r) << c.energy;
            EXPECT_EQ(tip->mEnergy[i]->getColor().g, c.colour.g) << c.energy;
        }
    }
}

TEST_F(HeroTipTest, AnOwnedCardTakesItsQualityBoxOnlyWhileSelected) {
    // Quality 3, star level 7 and elite: the quality picks the green box, and the others show as
    // the star text and the elite mark.
    heroes->addHeroWith(101, 3, 7, true);
    HeroTip* tip = card();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->selectedMark()->isVisible());
    tip->fill(101);
    EXPECT_STREQ(tip->starLabel()->getString(), "7");
    EXPECT_TRUE(tip->eliteMark()->isVisible());
    EXPECT_FALSE(tip->heroGetNoticeLabel()->isVisible());
    EXPECT_EQ(background(), kWhite);
    tip->setSelected(true);
    EXPECT_EQ(background(), kGreen);
    // Deselecting must bring the plain box back, so the quality box is not left behind.
    tip->setSelected(false);
    EXPECT_EQ(background(), kWhite);
}

TEST_F(HeroTipTest, ACardNotOwnedIsGreyAndTellsTheFirstRequirementItFails) {
    struct Case {
        int32_t type;
        const char* notice;  // "" nothing to tell
        bool canBuy;
    };
    // Hero 102 asks for lobby 5 and the lobby is at 4; 104 is barred from sale whatever the lobby;
    // 103 asks for nothing and can be bought.
    const Case cases[] = {
        {102, "Lobby 5 first", false},
        {104, "Not sold", false},
        {103, "", true},
    };
    for (const Case& c : cases) {
        HeroTip* tip = card();
        ASSERT_NE(tip, nullptr);
        // Set to the opposite of the expected answer, so the check below passes only if fill wrote
        // the flag.
        heroes->canBuy = !c.canBuy;
        tip->fill(c.type);
        // Selected on purpose: a card not owned must keep the grey box even then, unlike an owned
        // one.
        tip->setSelected(true);
        EXPECT_EQ(heroes->canBuy, c.canBuy) << c.type;
        EXPECT_EQ(background(), kBlue) << c.type;
        EXPECT_FALSE(tip->starLabel()->isVisible());
        EXPECT_FALSE(tip->chargeMark()->isVisible());
        EXPECT_STREQ(tip->heroGetNoticeLabel()->getString(), c.notice) << c.type;
        if (c.notice[0] != '\0') {
            EXPECT_TRUE(tip->heroGetNoticeLabel()->isVisible());
            EXPECT_EQ(tip->heroGetNoticeLabel()->getColor().r, 0);
        }
        // The next card takes the same place, so the old one is removed to keep it out of the
        // pixel that is read.
        tip->removeFromParentAndCleanup(true);
    }
}

TEST_F(HeroTipTest, AVillageWithoutALobbyFailsTheLobbyRequirementAsLevelZero) {
    // Removes the lobby that SetUp built. A missing lobby counts as level 0, below the 5 that hero
    // 102 asks for, so the notice is the same as with a low lobby.
    player->buildings().clear();
    HeroTip* tip = card();
    ASSERT_NE(tip, nullptr);
    tip->fill(102);
    EXPECT_STREQ(tip->heroGetNoticeLabel()->getString(), "Lobby 5 first");
    EXPECT_FALSE(heroes->canBuy);
}

}  // namespace
