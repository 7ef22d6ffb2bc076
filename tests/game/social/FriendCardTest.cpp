#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/social/FriendChatText.h"
#include "game/social/formatChatTime.h"
#include "game/social/readRow.h"
#include "game/social/showHeroCard.h"
#include "tests/game/social/SocialTest.h"

using FriendCardTest = SocialPanelTest;

// Today gives hour and minute, the day before in the same month "show_time_1", anything else
// month and day: the previous month's last day and last year included.
TEST_F(FriendCardTest, ChatTimesReadAgainstTheServersDay) {
    struct Case {
        tagDWORDTime now, t;
        const char* text;
    };
    const Case cases[] = {
        {{2014, 6, 15, 12, 30, 0}, {2014, 6, 15, 8, 5, 0}, "08:05"},
        {{2014, 6, 15, 0, 0, 30}, {2014, 6, 14, 23, 59, 0}, "yesterday"},
        {{2014, 6, 15, 12, 30, 0}, {2014, 6, 13, 12, 0, 0}, "06:13"},
        {{2014, 7, 1, 0, 1, 0}, {2014, 6, 30, 23, 59, 0}, "06:30"},
        {{2014, 1, 1, 0, 1, 0}, {2013, 12, 31, 23, 59, 0}, "12:31"},
        {{2014, 6, 15, 12, 30, 0}, {2013, 6, 15, 12, 30, 0}, "06:15"},
    };
    for (const Case& c : cases) {
        now = c.now;
        EXPECT_EQ(formatChatTime(c.t), c.text) << c.t.month() << "/" << c.t.day();
    }
}

// The player's bubble shows his own shown hero. Type 0 draws hero 1 of quality 1 with one star;
// the quality background takes its frame and keeps its size. A type without a hero row leaves
// the card as laid out; a quality outside 1..4 leaves the frames.
TEST_F(FriendCardTest, TheHeroCardShowsTheShownHero) {
    writeImage("hero_a1.png", 6, 6, kRed);
    writeImage("layout/layoutpic/c_zd_lv.png", 8, 8, kRed);
    writeImage("layout/layoutpic/c_dj0.png", 10, 10, kRed);
    const auto bubble = [this]() {
        auto* row = dynamic_cast<FriendChatTextTwo*>(
            readRow(FriendChatTextTwo::kLayout, "FriendChatTextTwo",
                    FriendChatTextTwoLoader::loader(), root));
        if (row) root->addChild(row);
        return row;
    };
    PlayerRecord& own = state->record();
    struct Case {
        int32_t type;
        uint8_t quality, stars, elite;
        const char* shownStars;
        float icon, back, pad;  // the widths of the pictures shown, the dot's 4 as laid out
        bool eliteShown;
    };
    const Case cases[] = {
        {0, 3, 5, 1, "1", 6, 8, 10, false},  // type 0: hero 1, quality 1, one star
        {1, 1, 2, 1, "2", 6, 8, 10, true},
        {2, 1, 2, 1, "9", 4, 4, 4, true},   // no hero row: the layout's card
        {1, 7, 4, 0, "4", 6, 4, 4, false},  // no such quality: the frames stay
    };
    for (const Case& c : cases) {
        own.setI32At(PlayerRecord::kShownHero, c.type);
        own.setU8At(PlayerRecord::kShownQuality, c.quality);
        own.setU8At(PlayerRecord::kShownStars, c.stars);
        own.setU8At(PlayerRecord::kShownElite, c.elite);
        FriendChatTextTwo* row = bubble();
        ASSERT_NE(row, nullptr);
        row->setMessage(kBob, "x", now);
        const HeroCard& card = row->card();
        EXPECT_STREQ(card.stars->getString(), c.shownStars) << c.type;
        EXPECT_FLOAT_EQ(card.icon->getContentSize().width, c.icon) << c.type;
        EXPECT_FLOAT_EQ(card.qualityBack->getImageSize().width, c.back) << c.type;
        EXPECT_FLOAT_EQ(card.pad->getContentSize().width, c.pad) << c.type;
        EXPECT_TRUE(card.qualityBack->getContentSize().equals(CCSize(60, 60))) << c.type;
        if (c.type != 2) EXPECT_EQ(card.elite->isVisible(), c.eliteShown) << c.type;
    }
}
