// The guide's UI names as the screen libraries register them: fixed names before prefixes, the
// number after a prefix, a name registered again, and names nobody registered.
#include "game/data/GuideNames.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/CCNode.h"

namespace {

// The fixed name and the prefix are the same text, so only the lookup order decides which node
// answers.
TEST(GuideNames, FixedNamesFirstThenThePrefixWithTheNumberAfterIt) {
    CCNode fixed;
    CCNode numbered;
    int32_t asked = 0;
    GuideNames names;
    names.add({{"army-slot-", [&] { return &fixed; }}});
    names.addNumbered({{"army-slot-",
                        [&](int32_t n) {
                            asked = n;
                            return &numbered;
                        }},
                       {"hero-slot-", [](int32_t) -> CCNode* { return nullptr; }}});

    EXPECT_EQ(names.locate("army-slot-"), &fixed) << "a fixed name wins over a prefix";
    // The prefix takes the first dash, so the second one in "army-slot--1" is a minus sign. Digits
    // are read up to the first other character: "12b" gives 12, and "x" gives 0.
    for (const auto& [name, number] : {std::pair<const char*, int32_t>{"army-slot-3", 3},
                                       {"army-slot--1", -1},
                                       {"army-slot-x", 0},
                                       {"army-slot-12b", 12}}) {
        EXPECT_EQ(names.locate(name), &numbered) << name;
        EXPECT_EQ(asked, number) << name;
    }
    // The 7 is a marker that shows whether the lookup ran. 2147483648 is one more than int32_t can
    // hold.
    asked = 7;
    EXPECT_EQ(names.locate("army-slot-2147483648"), nullptr) << "a number beyond int32_t";
    EXPECT_EQ(names.locate("army-slot-99999999999999999999"), nullptr);
    EXPECT_EQ(asked, 7) << "no lookup is asked for a number out of range";
    // These fail for a missing dash, a different case or text before the prefix; "hero-slot-1"
    // does match, but its lookup returns null.
    for (const char* unknown : {"", "army-slot", "Army-slot-1", "hero-slot-1", "sel-army-slot-1"})
        EXPECT_EQ(names.locate(unknown), nullptr) << unknown;
}

// Registering again replaces the earlier lookup, for fixed names and prefixes alike.
TEST(GuideNames, ANameRegisteredAgainAnswersWithItsLaterLookup) {
    CCNode first;
    CCNode second;
    GuideNames names;
    names.add({{"sd_ok", [&] { return &first; }}});
    names.add({{"sd_ok", [&] { return &second; }}});
    names.addNumbered({{"jzdl-", [&](int32_t) { return &first; }}});
    names.addNumbered({{"jzdl-", [&](int32_t) { return &second; }}});
    EXPECT_EQ(names.locate("sd_ok"), &second);
    EXPECT_EQ(names.locate("jzdl-0"), &second);
}

}  // namespace
