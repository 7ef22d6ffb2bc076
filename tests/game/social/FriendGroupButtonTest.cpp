#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/social/FriendGroupButton.h"
#include "game/social/formatChatTime.h"
#include "game/social/readRow.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr uint32_t kStranger = 99;
const tagDWORDTime kWhen{2014, 6, 15, 8, 5, 0};

}  // namespace

// Bob is a friend; hero 1 is "Aster"; items 5001 (blue, kind 1), 5002 (orange, kind 2) and 5003
// (colour 5, kind 2). Each picture has a width of its own, so that the width tells which one a
// node shows: the layout's "dot.png" is 4 wide.
class CircleRowTest : public SocialPanelTest {
protected:
    void SetUp() override {
        SocialPanelTest::SetUp();
        resources.write("config/HeroClient.xml",
                        "<rows><row id='1' name='Aster' pic_name='hero_a'/>"
                        "<row id='3' name='Corin' pic_name='hero_c'/></rows>");
        heroes->clear();
        heroes->load();
        resources.write("config/table/ItemInfo.xml",
                        "<rows><row id='5001'/><row id='5002'/><row id='5003'/></rows>");
        resources.write("config/ItemData.xml",
                        "<rows><row id='5001' name='Gem' icon='gem.png' color='2' item_type='1'/>"
                        "<row id='5002' name='Soul' icon='gem.png' color='4' item_type='2'/>"
                        "<row id='5003' name='Odd' icon='gem.png' color='5' item_type='2'/>"
                        "</rows>");
        items.emplace();
        items->load();
        writeImage("gem.png", 6, 6, kRed);
        writeImage("layout/layoutpic/c_lhbb_lan.png", 16, 16, kRed);
        writeImage("layout/layoutpic/c_lhbb_cheng.png", 12, 12, kRed);
        writeImage("layout/layoutpic/c_lh_chengzhao.png", 14, 14, kRed);
        deliver({ls::friendList({kBob}), ls::friendSigns({{kBob, "Bob", 3, 3, 2, 0, "hey"}})});
    }
    void TearDown() override {
        items.reset();
        SocialPanelTest::TearDown();
    }
    FriendGroupButton* row() {
        auto* read = dynamic_cast<FriendGroupButton*>(
            readRow(FriendGroupButton::kLayout, "FriendGroupButton",
                    FriendGroupButtonLoader::loader(), root));
        if (read) root->addChild(read);
        return read;
    }

    std::optional<ItemData> items;
};

// The sentence and the subject by kind: a hero's quality text of "show_level" and c for kinds 2,
// 3 and 5 (empty outside 1..4), the star count as a number for kind 4 whose quality b of 0
// leaves the frame; an item's frame by its colour and its glow only for item kind 2 of a colour
// 1..4. A sentence whose directives do not take the kind's arguments shows the subject's name.
// Kind 8 and subjects without a table row fill the friend and the time only.
TEST_F(CircleRowTest, EachKindShowsItsSubjectAndSentence) {
    struct Case {
        uint32_t kind;
        int32_t a, b, c;
        const char* sign;
        float pad, icon;  // widths of the pictures of "mQtPad" and "mItemIcon"
        bool glow;        // "item_back" shown, with the orange glow
    };
    const Case cases[] = {
        {2, 1, 0, 3, "Aster rose to purple", 8, 8, false},
        {2, 1, 0, 0, "Aster rose to ", 4, 8, false},
        {2, 1, 0, 5, "Aster rose to ", 4, 8, false},
        {4, 1, 0, 7, "Aster has 7 stars", 4, 8, false},
        {4, 1, 3, 2, "Aster has 2 stars", 8, 8, false},
        {1, 1, 0, 3, "got Aster", 8, 8, false},
        {3, 1, 0, 3, "Aster", 8, 8, false},        // three directives for two texts
        {2, 7, 0, 3, "layout sign", 4, 4, false},  // no hero row
        {6, 0, 5001, 0, "drew Gem", 16, 6, false},
        {6, 0, 5002, 0, "drew Soul", 12, 6, true},
        {6, 0, 5003, 0, "drew Odd", 4, 6, false},     // colour 5: both frames as laid out
        {7, 0, 5001, 0, "Gem", 16, 6, false},         // "%d" for two texts
        {6, 0, 4242, 0, "layout sign", 4, 4, false},  // no item row
        {8, 1, 5001, 3, "layout sign", 4, 4, false},
    };
    for (const Case& c : cases) {
        FriendGroupButton* shown = row();
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->seeButton()->isVisible());
        shown->setFeed(kBob, c.kind, c.a, c.b, c.c, kWhen);
        const std::string what = "kind " + std::to_string(c.kind) + " " + std::to_string(c.a) +
                                 "/" + std::to_string(c.b) + "/" + std::to_string(c.c);
        EXPECT_EQ(shown->friendId(), kBob) << what;
        EXPECT_STREQ(shown->name()->getString(), "Bob") << what;
        EXPECT_EQ(shown->achieve()->getString(), formatChatTime(kWhen)) << what;
        EXPECT_STREQ(shown->sign()->getString(), c.sign) << what;
        EXPECT_FLOAT_EQ(shown->qualityPad()->getImageSize().width, c.pad) << what;
        EXPECT_FLOAT_EQ(shown->itemIcon()->getContentSize().width, c.icon) << what;
        EXPECT_EQ(shown->itemBack()->isVisible(), c.glow) << what;
        if (c.glow) EXPECT_FLOAT_EQ(shown->itemBack()->getContentSize().width, 14) << what;
        EXPECT_TRUE(shown->qualityPad()->getContentSize().equals(CCSize(90, 90))) << what;
    }
}

// An entry of a player who is no friend leaves the row as loaded.
TEST_F(CircleRowTest, AStrangersEntryLeavesTheRowAsLoaded) {
    for (const uint32_t id : {kStranger, SocialStore::kNoPlayer}) {
        FriendGroupButton* shown = row();
        ASSERT_NE(shown, nullptr);
        shown->setFeed(id, 2, 1, 0, 3, kWhen);
        EXPECT_STREQ(shown->name()->getString(), "layout name") << id;
        EXPECT_STREQ(shown->achieve()->getString(), "layout time") << id;
        EXPECT_STREQ(shown->sign()->getString(), "layout sign") << id;
        EXPECT_FLOAT_EQ(shown->itemIcon()->getContentSize().width, 4) << id;
    }
}
