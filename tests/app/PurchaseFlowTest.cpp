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
    void TearDown() override {
        CCHttpClient::destroyInstance();
        frames.reset();
        controller->release();
        AccountPlatform::instance()->purchaseFinished();
        AccountPlatform::instance()->setReady(false);
        ViewTest::TearDown();
    }
    bool purchasing() const { return AccountPlatform::instance()->purchasePending(); }

    LoopbackHttpServer server;
    AppController_YQ* controller = nullptr;
    std::optional<FrameStepper> frames;
};

TEST_F(PurchaseFlow, OrderNumberThenPlatformPaymentEndsThePurchase) {
    server.answer("/order", LoopbackHttpServer::ok(R"({"ecode": "0", "order": "A-77"})"));
    const size_t paid = AccountPlatformSDK::shared().payments().size();
    AccountPlatform::instance()->purchase(3001, false);
    EXPECT_TRUE(controller->indicatorShown());
    ASSERT_TRUE(frames->stepUntil([] { return AccountPlatformSDK::shared().paymentPending(); }));
    EXPECT_TRUE(purchasing()) << "not finished before the payment answers";
    EXPECT_TRUE(controller->indicatorShown());
    ASSERT_EQ(AccountPlatformSDK::shared().payments().size(), paid + 1);
    EXPECT_EQ(AccountPlatformSDK::shared().payments().back().order, "A-77");

    AccountPlatformSDK::shared().answerPayments();
    EXPECT_FALSE(purchasing());
    EXPECT_FALSE(controller->indicatorShown());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    boost::property_tree::ptree body;
    std::istringstream text(requests[0].body);
    boost::property_tree::read_json(text, body);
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
    EXPECT_EQ(AccountPlatformSDK::shared().payments().back().order, "A-78");
}

TEST_F(PurchaseFlow, OnlyEcodeZeroPays) {
    for (const char* answer : {R"({"ecode": "1", "order": "B"})", "not json", ""}) {
        SCOPED_TRACE(answer);
        server.answer("/order", LoopbackHttpServer::ok(answer));
        const size_t paid = AccountPlatformSDK::shared().payments().size();
        AccountPlatform::instance()->purchase(3002, false);
        ASSERT_TRUE(frames->stepUntil([this] { return !purchasing(); }));
        EXPECT_FALSE(controller->indicatorShown());
        EXPECT_EQ(AccountPlatformSDK::shared().payments().size(), paid);
    }
}

// An answer nested far deeper than any order answer is refused before the parser, which
// recurses once per level, could exhaust the stack; one nested a little keeps paying.
TEST_F(PurchaseFlow, AnAnswerNestedPastTheBoundPaysNothingAndCostsNoStack) {
    const size_t depth = 100000;
    const std::string deep = R"({"ecode": "0", "order": "C", "x": )" + std::string(depth, '[') +
                             std::string(depth, ']') + "}";
    const std::string shallow = R"({"ecode": "0", "order": "D", "x": [[{"y": ["]"]}]]})";
    for (const auto& [answer, pays] : {std::pair(deep, false), std::pair(shallow, true)}) {
        SCOPED_TRACE(answer.substr(0, 40));
        server.answer("/order", LoopbackHttpServer::ok(answer));
        const size_t paid = AccountPlatformSDK::shared().payments().size();
        AccountPlatform::instance()->purchase(3002, false);
        if (pays) {
            ASSERT_TRUE(
                frames->stepUntil([] { return AccountPlatformSDK::shared().paymentPending(); }));
            AccountPlatformSDK::shared().answerPayments();
        }
        ASSERT_TRUE(frames->stepUntil([this] { return !purchasing(); }));
        EXPECT_EQ(AccountPlatformSDK::shared().payments().size(), paid + (pays ? 1 : 0));
    }
}

TEST_F(PurchaseFlow, OnceOnlyProductsAndASecondPurchaseAreIgnored) {
    server.answer("/order", LoopbackHttpServer::stall());
    AccountPlatform* platform = AccountPlatform::instance();
    platform->purchase(12003, true);
    EXPECT_EQ(platform->productId(), 12003);
    platform->purchase(5, false);
    EXPECT_EQ(platform->productId(), 12003) << "ignored while one runs";
    platform->purchaseFinished();
    platform->purchase(12010, false);
    EXPECT_FALSE(purchasing()) << "a once-only product after one was bought";
    platform->purchase(5, false);
    EXPECT_EQ(platform->productId(), 5);
}

}  // namespace
