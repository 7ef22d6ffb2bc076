#include "game/foundation/JsonGuard.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(JsonGuard, NestingCountsBracketsOutsideStringsOnly) {
    struct Case {
        std::string text;
        int maxNesting;
        bool within;
    };
    const Case cases[] = {
        {R"({"a": [1, {"b": []}]})", 4, true},
        {R"({"a": [1, {"b": []}]})", 3, false},
        {R"(["[[[[", "{{{{"])", 1, true},       // brackets inside strings
        {R"(["\"[[[", "\\", [[]]])", 3, true},  // escaped quotes and backslashes
        {R"(["\\"], [[[]]])", 3, true},         // a closed string ends at its quote
        {R"(["\\"[[[]]])", 3, false},           // past an escaped backslash, brackets count
        {"]]]]{{", 2, true},                    // closers never go below zero
        {"]]]]{{{", 2, false},
        {std::string(100000, '[') + std::string(100000, ']'), JsonGuard::kMaxNesting, false},
        {"\"[[[[", 1, true},  // a string never closed
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonGuard::nestingWithin(c.text, c.maxNesting), c.within) << c.text.substr(0, 40);
}

TEST(JsonGuard, ReadsATextWithinTheBoundAndRefusesDeepOrBrokenOnes) {
    boost::property_tree::ptree tree;
    ASSERT_TRUE(JsonGuard::read("answer", R"({"ecode": "0", "order": "A-1"})", tree));
    EXPECT_EQ(tree.get<std::string>("order"), "A-1");

    const std::string atBound =
        std::string(JsonGuard::kMaxNesting, '[') + std::string(JsonGuard::kMaxNesting, ']');
    EXPECT_TRUE(JsonGuard::read("answer", atBound, tree));
    EXPECT_FALSE(JsonGuard::read("answer", "[" + atBound + "]", tree));
    EXPECT_FALSE(JsonGuard::read("answer", R"({"ecode": )", tree));
}

}  // namespace
