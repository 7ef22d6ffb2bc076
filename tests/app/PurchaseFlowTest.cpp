/*
 * Drives a purchase from its start to its end and checks what the controller, the order server and
 * the platform substitute hold at the steps between. A purchase posts an order to the loopback
 * server; an accepted answer starts a platform payment under the order number it carries, and the
 * payment's answer ends the purchase. A refused or unreadable answer ends it without a payment.
 * The platform objects are shared singletons that outlive a test, so the fixture resets them and
 * the tests count payments from a baseline. Work that waits on the network moves on only while a
 * test steps frames.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "app/AppController_YQ.h"
#include "app/PlatformAnswers.h"
#include "engine/http/CCHttpClient.h"
#include "engine/platform/AccountPlatformSDK.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/CipherSettings.h"
#include "game/foundation/CryptUtil.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ViewTest.h"

namespace {

// This build's controller against the loopback order server and the platform substitute.
class PurchaseFlow : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        controller = new AppController_YQ();
        controller->setBillNoURL(server.url("/order"));
        AccountPlatformSDK::shared().setPaymentSucceeds(true);
        controller->initPlatform();
        frames.emplace();
    }
    // The HTTP client goes first, while the controller is still alive, since a test may end with a
    // request unanswered. The pending purchase is cleared because the next test's purchase would
    // otherwise be ignored.
    void TearDown() override {
        CCHttpClient::destroyInstance();
        frames.reset();
        controller->release();
        AccountPlatform::instance()->purchaseFinished();
        AccountPlatform::instance()->setReady(false);
        ViewTest::TearDown();
    }
    bool purchasing() const { return AccountPlatform::instance()->purchasePending(); }

    // As a member it is destroyed after TearDown has run, so it outlives the HTTP client.
    LoopbackHttpServer server;
    AppController_YQ* controller = nullptr;
    // Optional so that it is built after the base SetUp and destroyed before the base TearDown.
    std::optional<FrameStepper> frames;
};

TEST_F(PurchaseFlow, OrderNumberThenPlatformPaymentEndsThePurchase) {
    server.answer("/order", LoopbackHttpServer::ok(R"({"ecode": "0", "order": "A-77"})"));
    const size_t paid = AccountPlatformSDK::shared().payments().size();
    AccountPlatform::instance()->purchase(3001, false);
    EXPECT_TRUE(controller->indicatorShown());
    // Nothing answers payments by itself in this test, so the flow rests here and the state
    // between can be checked.
    ASSERT_TRUE(frames->stepUntil([] { return AccountPlatformSDK::shared().paymentPending(); }));
    EXPECT_TRUE(purchasing()) << "not finished before the payment answers";
    EXPECT_TRUE(controller->indicatorShown());
    ASSERT_EQ(AccountPlatformSDK::shared().payments().size(), paid + 1);
    EXPECT_EQ(AccountPlatformSDK::shared().payments().back().order, "A-77");

    // The purchase ends inside this call: no frame is stepped before the checks below.
    AccountPlatformSDK::shared().answerPayments();
    EXPECT_FALSE(purchasing());
    EXPECT_FALSE(controller->indicatorShown());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    boost::property_tree::ptree body;
    std::istringstream text(requests[0].body);
    boost::property_tree::read_json(text, body);
    // The sign is recomputed from the posted fields, so the check fixes their order and the lack
    // of separators: account_id "7", type "3001", product_id "p" and server_id "2" give the digest
    // of "73001p2" followed by the suffix.
    const std::string account = body.get<std::string>("account_id");
    const std::string type = body.get<std::string>("type");
    const std::string product = body.get<std::string>("product_id");
    const std::string serverId = body.get<std::string>("server_id");
    EXPECT_EQ(type, "3001");
    EXPECT_EQ(body.get<std::string>("sign"),
              CryptUtil::md5(account + type + product + serverId +
                             CipherSettings::instance()->orderSignSuffix()));
}

// The program lets the platform answer on the frame after the payment started.
TEST_F(PurchaseFlow, ThePlatformAnswersOnTheNextFrameInTheProgram) {
    server.answer("/order", LoopbackHttpServer::ok(R"({"ecode": "0", "order": "A-78"})"));
    auto* answers = new PlatformAnswers();
    answers->release();  // the scheduler keeps it until the director ends
    AccountPlatform::instance()->purchase(3001, false);
    ASSERT_TRUE(frames->stepUntil([this] { return !purchasing(); }));
    EXPECT_FALSE(AccountPlatformSDK::shared().paymentPending());
    EXPECT_FALSE(controller->indicatorShown());
    // A refused order would end the purchase too; this order number shows that it ended through a
    // payment.
    EXPECT_EQ(AccountPlatformSDK::shared().payments().back().order, "A-78");
}

TEST_F(PurchaseFlow, OnlyEcodeZeroPays) {
    for (const char* answer : {R"({"ecode": "1", "order": "B"})", "not json", ""}) {
        SCOPED_TRACE(answer);
        server.answer("/order", LoopbackHttpServer::ok(answer));
        const size_t paid = AccountPlatformSDK::shared().payments().size();
        AccountPlatform::instance()->purchase(3002, false);
        // Waits for the end, as no payment is expected. The next round needs it as well: a
        // purchase started while one is pending is ignored.
        ASSERT_TRUE(frames->stepUntil([this] { return !purchasing(); }));
        EXPECT_FALSE(controller->indicatorShown());
        EXPECT_EQ(AccountPlatformSDK::shared().payments().size(), paid);
    }
}

// An answer past the order answer's bounds ends the purchase as an unreadable one does, with
// a log line, before the parser sees it: nested far deeper than the parser's stack allows, or
// holding millions of elements that would take the parser a minute and gigabytes; one within
// them keeps paying.
TEST_F(PurchaseFlow, AnAnswerPastItsBoundsPaysNothing) {
    const size_t many = 7000000;
    // The opening is 36 bytes, the loop adds 6,999,999 pairs of 2 bytes and the close adds 2: the
    // 14,000,036 bytes that the log line below must name.
    std::string broad = R"({"ecode": "0", "order": "C", "x": [1)";
    broad.reserve(broad.size() + 2 * many + 2);
    for (size_t i = 1; i < many; ++i) broad += ",1";
    broad += "]}";
    struct Case {
        std::string answer;
        bool pays;
        const char* logged;
    };
    // The cut at 4,000 bytes falls after a whole ",1", leaving valid JSON of 1,983 elements in
    // 4,002 bytes, so its size is not what refuses it. The last case has a bracket inside a
    // string, which must not count as nesting.
    const Case cases[] = {
        {R"({"ecode": "0", "order": "C", "x": )" + std::string(10000, '[') +
             std::string(10000, ']') + "}",
         false, "the order answer nests deeper"},
        {broad, false, "the order answer holds 14000036 bytes"},
        {broad.substr(0, 4000) + "]}", false, "the order answer holds more than"},
        {R"({"ecode": "0", "order": "D", "x": [[{"y": ["]"]}]]})", true, "order received"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.substr(0, 40));
        server.answer("/order", LoopbackHttpServer::ok(c.answer));
        const size_t paid = AccountPlatformSDK::shared().payments().size();
        testing::internal::CaptureStdout();
        AccountPlatform::instance()->purchase(3002, false);
        // The paying case must be answered by hand, or the wait below would never see the purchase
        // end.
        if (c.pays) {
            ASSERT_TRUE(
                frames->stepUntil([] { return AccountPlatformSDK::shared().paymentPending(); }));
            AccountPlatformSDK::shared().answerPayments();
        }
        const bool ended = frames->stepUntil([this] { return !purchasing(); });
        // Taken before the assertion, so that a purchase that does not end still closes the
        // capture.
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ended);
        EXPECT_FALSE(controller->indicatorShown());
        EXPECT_EQ(AccountPlatformSDK::shared().payments().size(), paid + (c.pays ? 1 : 0));
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

TEST_F(PurchaseFlow, OnceOnlyProductsAndASecondPurchaseAreIgnored) {
    // Without an answer the purchase stays pending until the test finishes it by hand.
    server.answer("/order", LoopbackHttpServer::stall());
    AccountPlatform* platform = AccountPlatform::instance();
    platform->purchase(12003, true);
    EXPECT_EQ(platform->productId(), 12003);
    platform->purchase(5, false);
    EXPECT_EQ(platform->productId(), 12003) << "ignored while one runs";
    platform->purchaseFinished();
    // Nothing is pending now, so the refusal comes from the earlier 12003 and not from the rule
    // against a second purchase.
    platform->purchase(12010, false);
    EXPECT_FALSE(purchasing()) << "a once-only product after one was bought";
    // An ordinary product still starts, so the refused one left nothing pending.
    platform->purchase(5, false);
    EXPECT_EQ(platform->productId(), 5);
}

}  // namespace
