/*
 * Checks the pages that show what a lobby level brings and let the player step between that level
 * and the next. The fixture writes the layout, two pictures, the page table and the level text as
 * files, loads them, and puts the layer into a running scene. The tests call the layer's
 * setLevelText(), onNext() and onBefore() directly and read the result from its children, which
 * they find by position. The string table is shared by the whole process, so it is cleared again
 * after each test.
 */
#include "game/buildings/LobbyUpgradeSuccessLayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCTextureCache.h"
#include "game/data/LobbyUpgradeSuccessData.h"
#include "game/data/StringTable.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/buildings/lobbyPagesLayout.h"
#include "tests/game/ui/UITest.h"

namespace {

constexpr int kItems = LobbyUpgradeSuccessLayer::kItems;

// Rows in file order: the levels 1 to 9, but position 7 (level 7) holds the row of level 70.
// Level 4 lacks its seventh picture and first second line; level 5 has only pictures.
const char kPages[] = R"(<root>
<row id="1"/><row id="2"/><row id="3"/>
<row id="4" pic_path1="p4.png" describe_one1="gold" pic_path7="" describe_one7="seven"/>
<row id="5" pic_path1="p5.png" describe_one1="five" describe_two1="more" pic_path7="p5.png"/>
<row id="6" pic_path1="p4.png"/>
<row id="70" pic_path1="p5.png" describe_one1="seventy"/>
<row id="8"/>
<row id="9" pic_path1="p4.png"/>
</root>
)";

// The pages over a running scene, their table and "level_string" read from the test's files.
class LobbyPagesTest : public UITest {
protected:
    // The files must exist before the table is loaded and the layout is read. The assertion stops
    // the set-up when the layout does not give the expected layer.
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/interface/hallupgrade.ccbi", lobby_pages::layout());
        writeImage("p4.png", 4, 4, kWhite);
        writeImage("p5.png", 4, 4, kRed);
        resources.write("config/LobbyUpgradeSuccessData.xml", kPages);
        useLevelString("Level %d");
        table.emplace();
        table->load();
        pages = dynamic_cast<LobbyUpgradeSuccessLayer*>(readWithLoaders(
            {{"LobbyUpgradeSuccessLayer", LobbyUpgradeSuccessLayerLoader::loader()}},
            "layout/interface/hallupgrade.ccbi", nullptr, 0));
        ASSERT_NE(pages, nullptr);
        scene->addChild(pages);
        frames->step();
    }
    // The table goes before the base class takes down the engine, and the shared strings are
    // cleared so that no later test finds this one's text.
    void TearDown() override {
        StringTable::shared().clear();
        table.reset();
        UITest::TearDown();
    }
    // The text goes into a quoted XML attribute as it is, so it must hold no single quote or
    // markup. Clearing before the load drops the text set earlier.
    void useLevelString(const std::string& text) {
        resources.write("config/string/_index.xml", "<files><file name='hall'/></files>");
        resources.write("config/string/hall.xml",
                        "<strings><string name='level_string' value='" + text + "'/></strings>");
        StringTable::shared().clear();
        StringTable::shared().load();
    }
    // Items count from 1; number 0 is for the three single nodes behind them. For example, the
    // second line of item 7 is child (7 - 1) * 3 + 2 = 20. The layout's order of children must
    // stay in step with this.
    CCNode* member(const char* name, int number = 0) const {
        // The layout's children in order: per item its node, first and second line; then
        // "level", "before", "next".
        const int index = number == 0 ? 0 : (number - 1) * 3;
        int offset = 0;
        if (std::string(name) == "descone") offset = 1;
        if (std::string(name) == "desctwo") offset = 2;
        if (std::string(name) == "level") return child(3 * kItems);
        if (std::string(name) == "before") return child(3 * kItems + 1);
        if (std::string(name) == "next") return child(3 * kItems + 2);
        return child(index + offset);
    }
    CCNode* child(int index) const {
        return static_cast<CCNode*>(pages->getChildren()->objectAtIndex(index));
    }
    CCSprite* picture(int number) const {
        return static_cast<CCSprite*>(member("node", number)->getChildren()->objectAtIndex(0));
    }
    std::string text(const char* name, int number = 0) const {
        return static_cast<CCLabelTTF*>(member(name, number))->getString();
    }
    CCControlButton* button(const char* name) const {
        return static_cast<CCControlButton*>(member(name));
    }
    // Compares texture pointers: the cache hands out the same texture for a path it has already
    // loaded, so equal pointers mean the same picture.
    static bool shows(CCSprite* sprite, const char* picture) {
        return sprite->getTexture() == CCTextureCache::sharedTextureCache()->addImage(picture);
    }

    // Held as an optional so that a test can create it after its file is written and destroy it
    // before the base class is torn down.
    std::optional<LobbyUpgradeSuccessData> table;
    LobbyUpgradeSuccessLayer* pages = nullptr;
};

// Level 9 has the last row, so there is nothing to step to. From 4 the pages form the pair 4 and
// 5: on the first only "next" works, on the second only "before".
TEST_F(LobbyPagesTest, ThePagesStepBetweenALevelAndTheNext) {
    pages->setLevelText(9);
    EXPECT_FALSE(button("before")->isEnabled());
    EXPECT_FALSE(button("next")->isEnabled());

    pages->setLevelText(4);
    EXPECT_FALSE(button("before")->isEnabled());
    ASSERT_TRUE(button("next")->isEnabled());
    pages->onNext(nullptr, 0);
    EXPECT_EQ(pages->level(), 5);
    EXPECT_EQ(text("level"), "Level 5");
    EXPECT_TRUE(button("before")->isEnabled());
    EXPECT_FALSE(button("next")->isEnabled()) << "only back from the level after";
    pages->onBefore(nullptr, 0);
    EXPECT_EQ(pages->level(), 4);
    EXPECT_EQ(text("level"), "Level 4");
    EXPECT_FALSE(button("before")->isEnabled());
    EXPECT_TRUE(button("next")->isEnabled());
}

// Level 5 comes first because it shows the seventh picture. Level 4 has none, so the check proves
// that the place is hidden again and was not merely hidden from the start.
TEST_F(LobbyPagesTest, EmptyPicturesAndLinesHideTheirPlaces) {
    pages->setLevelText(5);
    EXPECT_TRUE(member("node", 7)->isVisible());
    pages->setLevelText(4);
    EXPECT_TRUE(shows(picture(1), "p4.png"));
    EXPECT_EQ(text("descone", 1), "gold");
    EXPECT_FALSE(member("desctwo", 1)->isVisible()) << "an empty second line hides its label";
    EXPECT_TRUE(member("descone", 1)->isVisible());
    EXPECT_FALSE(member("node", 7)->isVisible());
    EXPECT_FALSE(picture(7)->isVisible());
    EXPECT_TRUE(member("descone", 7)->isVisible()) << "the lines go their own way";
    EXPECT_FALSE(member("node", 2)->isVisible());
}

TEST_F(LobbyPagesTest, ARowOfAnotherLevelLeavesThePageAsItWas) {
    pages->setLevelText(5);
    // Position 7 holds a row with another id, 10 lies past the last row and 0 before the first.
    // The last value is the smallest 32-bit number, written as a difference because its digits
    // alone do not fit an int. level() takes each value while the page keeps showing level 5.
    for (int32_t level : {7, 10, 0, -2147483647 - 1}) {
        pages->setLevelText(level);
        EXPECT_EQ(pages->level(), level);
        EXPECT_EQ(text("level"), "Level 5") << level;
        EXPECT_EQ(text("descone", 1), "five") << level;
        EXPECT_TRUE(shows(picture(1), "p5.png")) << level;
    }
}

// Formatting this text with the level alone would make "%s" read a number as a pointer, so the
// text has to reach the label unformatted.
TEST_F(LobbyPagesTest, ALevelTextWithAnotherDirectiveIsShownAsItStands) {
    useLevelString("%s of %d");
    pages->setLevelText(6);
    EXPECT_EQ(text("level"), "%s of %d");
}

}  // namespace
