#include "game/foundation/OrderAnswer.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// An answer that grants order "A" and carries an array of `count` elements beside it.
std::string answerWithArray(size_t count) {
    std::string body = R"({"ecode":"0","order":"A","x":[1)";
    body.reserve(body.size() + 2 * count + 2);
    for (size_t i = 1; i < count; ++i) body += ",1";
    return body + "]}";
}

TEST(OrderAnswer, GrantsOnlyEcodeZeroWithAnOrderNumber) {
    struct Case {
        const char* body;
        bool readable;
        bool granted;
    };
    const Case cases[] = {
        {R"({"ecode": "0", "order": "A-77"})", true, true},
        {R"({"ecode": "1", "order": "B"})", true, false},
        {R"({"ecode": "0"})", true, false},
        {R"({"ecode": 0, "order": "C"})", true, true},  // a number reads as its text
        {R"({"ecode": ["0"], "order": "D"})", true, false},
        {"not json", false, false},
    };
    for (const Case& c : cases) {
        OrderAnswer answer;
        EXPECT_EQ(OrderAnswer::read(c.body, answer), c.readable) << c.body;
        EXPECT_EQ(answer.granted(), c.granted) << c.body;
    }
}

// A granting answer padded past one of the answer's bounds is refused whole, however cheap or
// dear it would be to parse; one just within them is read.
TEST(OrderAnswer, AnAnswerPastItsBoundsIsRefusedBeforeItIsParsed) {
    struct Case {
        std::string body;
        bool readable;
    };
    const std::string padding(OrderAnswer::kMaxBytes, 'p');
    const Case cases[] = {
        // The object and its two commas count three elements beside the array's.
        {answerWithArray(OrderAnswer::kMaxElements - 3), true},
        {answerWithArray(OrderAnswer::kMaxElements - 2), false},
        {answerWithArray(7000000), false},  // 14 MB: a minute and 2 GB to parse
        {R"({"ecode":"0","order":"A","x":")" + padding + "\"}", false},
        {R"({"ecode":"0","order":"A","x":")" + padding.substr(100) + "\"}", true},
    };
    for (const Case& c : cases) {
        OrderAnswer answer;
        EXPECT_EQ(OrderAnswer::read(c.body, answer), c.readable) << c.body.size() << " bytes";
        EXPECT_EQ(answer.granted(), c.readable) << c.body.size() << " bytes";
    }
}

}  // namespace

// A refusal's ecode is shown in a log line as a short prefix on one line, however long it came.
TEST(OrderAnswer, ALogShowsABoundedPrefixOfTheEcodeOnOneLine) {
    const std::string longCode(OrderAnswer::kMaxBytes - 100, 'e');
    const struct {
        std::string body;
        std::string shown;
    } cases[] = {
        {R"({"ecode": "17"})", "17"},
        {R"({"ecode": "a\nb\tc"})", "a?b?c"},
        {R"({"ecode": ")" + longCode + "\"}",
         longCode.substr(0, OrderAnswer::kMaxShownEcodeBytes) + "..."},
    };
    for (const auto& c : cases) {
        OrderAnswer answer;
        ASSERT_TRUE(OrderAnswer::read(c.body, answer)) << c.body.substr(0, 40);
        EXPECT_EQ(answer.shownEcode(), c.shown);
    }
}
