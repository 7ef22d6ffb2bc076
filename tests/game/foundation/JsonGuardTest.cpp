/*
 * Checks the limits put on JSON text before it becomes a property tree. The measuring step works
 * on raw text and reports whether nesting or element count passes a limit. Reading adds a byte
 * limit and the parse itself, and answers false with a log line naming the text and the reason.
 */
#include "game/foundation/JsonGuard.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Shape = JsonGuard::Shape;

TEST(JsonGuard, MeasureCountsBracketsAndCommasOutsideStringsOnly) {
    struct Case {
        std::string text;
        int maxNesting;
        size_t maxElements;
        Shape shape;
    };
    // Large enough that the element count cannot decide a case that is about nesting; even the
    // 100000 opening brackets stay below it.
    const size_t any = 1000000;
    // In the first row the brackets {, [, { and [ open inside one another, so depth reaches 4: a
    // limit of 4 fits and 3 is too deep. In {"a": 1, "b": [1, 2]} two openings and two commas make
    // 4 elements.
    const Case cases[] = {
        {R"({"a": [1, {"b": []}]})", 4, any, Shape::Fits},
        {R"({"a": [1, {"b": []}]})", 3, any, Shape::TooDeep},
        {R"(["[[[[", "{{{{"])", 1, any, Shape::Fits},       // brackets inside strings
        {R"(["\"[[[", "\\", [[]]])", 3, any, Shape::Fits},  // escaped quotes and backslashes
        {R"(["\\"], [[[]]])", 3, any, Shape::Fits},         // a closed string ends at its quote
        {R"(["\\"[[[]]])", 3, any, Shape::TooDeep},         // past an escaped backslash
        {"]]]]{{", 2, any, Shape::Fits},                    // closers never go below zero
        {"]]]]{{{", 2, any, Shape::TooDeep},
        {std::string(100000, '[') + std::string(100000, ']'), JsonGuard::kMaxNesting, any,
         Shape::TooDeep},
        {"\"[[[[", 1, any, Shape::Fits},  // a string never closed
        // Elements: each opened object or array and each comma.
        {R"({"a": 1, "b": [1, 2]})", 4, 4, Shape::Fits},
        {R"({"a": 1, "b": [1, 2]})", 4, 3, Shape::TooManyElements},
        {R"({"a,b,c": "[,,,]"})", 4, 1, Shape::Fits},
        {"[" + std::string(5000, ',') + "]", 4, 4096, Shape::TooManyElements},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonGuard::measure(c.text, c.maxNesting, c.maxElements), c.shape)
            << c.text.substr(0, 40);
}

TEST(JsonGuard, ReadsATextWithinItsBoundsAndRefusesOthersWithALogLine) {
    const JsonGuard::Bounds bounds{64, 8};
    boost::property_tree::ptree tree;
    ASSERT_TRUE(JsonGuard::read("answer", R"({"ecode": "0", "order": "A-1"})", bounds, tree));
    EXPECT_EQ(tree.get<std::string>("order"), "A-1");

    // Exactly at the nesting limit, which still reads; the first refused case wraps it in one more
    // bracket to reach 65 levels.
    const std::string atDepth =
        std::string(JsonGuard::kMaxNesting, '[') + std::string(JsonGuard::kMaxNesting, ']');
    EXPECT_TRUE(JsonGuard::read("answer", atDepth, {1024, 1024}, tree));

    struct Case {
        std::string text;
        JsonGuard::Bounds bounds;
        const char* logged;
    };
    // The byte case is 11 characters of opening, 60 of x and 2 of closing, 73 in all. The nine
    // numbers cost one bracket plus eight commas, 9 elements against a limit of 8.
    const Case refused[] = {
        {"[" + atDepth + "]", {1024, 1024}, "answer nests deeper than 64 levels"},
        {R"({"order": ")" + std::string(60, 'x') + "\"}", bounds,
         "answer holds 73 bytes, more than 64"},
        {"[1,2,3,4,5,6,7,8,9]", bounds, "answer holds more than 8 elements"},
        {R"({"ecode": )", bounds, "answer is not readable JSON"},
    };
    for (const Case& c : refused) {
        // Capture starts anew for each case, so a line logged for one cannot satisfy the next.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(JsonGuard::read("answer", c.text, c.bounds, tree));
        EXPECT_NE(testing::internal::GetCapturedStdout().find(c.logged), std::string::npos)
            << c.logged;
    }
}

}  // namespace
