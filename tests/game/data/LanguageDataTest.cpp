#include "game/data/LanguageData.h"

#include <gtest/gtest.h>

#include "game/data/f_filter_data.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/TextCheck.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

// A platform of the test's own, whose channel the test sets; it is the instance while it lives.
class LanguageList : public ConfigSandbox {
protected:
    AccountPlatform platform;
    LanguageData table;
};

TEST_F(LanguageList, ChannelNineteenOffersEveryLanguageOtherChannelsTheFirstRow) {
    struct Case {
        int channel;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {{19, {1, 2, 3}}, {3, {2}}, {0, {2}}, {-1, {2}}};
    for (const Case& c : cases) {
        platform.setChannelId(c.channel);
        table.load();  // a load empties the table first
        std::vector<int32_t> ids;
        for (const auto& entry : table.languages()) ids.push_back(entry.first);
        EXPECT_EQ(ids, c.ids) << "channel " << c.channel;
    }
    const LanguageInfo* english = table.find(2);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->language_name, "English");
    EXPECT_EQ(english->pic_name, "flag_en.png");
    // A language not offered is still named: it may be in force, saved by another build.
    EXPECT_EQ(table.find(1), nullptr);
    ASSERT_NE(table.named(1), nullptr);
    EXPECT_EQ(table.named(1)->id, 1);
    EXPECT_EQ(table.named(9), nullptr);
    table.clear();
    EXPECT_EQ(table.find(2), nullptr);
    EXPECT_EQ(table.named(1), nullptr);
}

TEST_F(ConfigSandbox, TheWordFilterListReachesTheNameCheckAndTheChatFilter) {
    f_filter_data filter;
    filter.load();
    // A row without "Name" adds the empty word; a repeated "ID" adds its first row's word.
    EXPECT_EQ(filter.words(), (std::vector<std::string>{"badword", "", "Fiend", "badword"}));
    EXPECT_EQ(checkName("XbadWordX", 32, &filter.words()), kTextListedWordInName);
    EXPECT_EQ(checkName("friend", 32, &filter.words()),
              kTextAccepted);  // the empty word matches nothing
    std::string chat = "What a FIEND";
    EXPECT_EQ(filterText(chat, filter.words()), kTextBadCharacter);
    std::string clean = "Hello";
    EXPECT_EQ(filterText(clean, filter.words()), kTextAccepted);
    filter.clear();
    EXPECT_TRUE(filter.words().empty());
}

}  // namespace
