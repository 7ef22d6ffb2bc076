/*
 * Checks the HTTP client end to end against a server on the loopback interface. A test prepares
 * the server's answers and sends requests, then steps frames until the receiver has recorded the
 * expected number of callbacks; transfers run in wall time, but callbacks come only as frames are
 * stepped. The recorded deliveries show what the game's side saw, while the server's list of
 * requests shows what really went over the wire. The tests share one client instance by way of
 * getInstance, and it is destroyed after each test.
 */
#include "engine/http/CCHttpClient.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/http/CCHttpRequest.h"
#include "engine/http/CCHttpResponse.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/LoopbackHttpServer.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A guard against a hang: no test here needs more than a few seconds of wall time.
constexpr auto kGiveUpAfter = std::chrono::seconds(60);

// What a callback saw, copied before the response goes.
struct Delivery {
    std::string tag;
    bool succeed;
    // The HTTP status, or -1 where the tests expect a transfer that never got one.
    int code;
    std::string body;
    std::string error;
    // The director's frame count during the callback, which lets a test tell a later frame from
    // the same one.
    unsigned int frame;
    std::thread::id thread;
};

// A callback target that keeps every delivery; optionally runs more code from the callback.
class Receiver : public CCObject {
public:
    // Copies everything a test will look at, because the response is only borrowed for the length
    // of the call.
    void onResponse(CCHttpClient* client, CCHttpResponse* response) {
        const std::vector<char>& data = *response->getResponseData();
        deliveries.push_back({response->getHttpRequest()->getTag(), response->isSucceed(),
                              response->getResponseCode(), std::string(data.begin(), data.end()),
                              response->getErrorBuffer(),
                              CCDirector::sharedDirector()->getTotalFrames(),
                              std::this_thread::get_id()});
        // Runs last, when the delivery is already recorded and the response is no longer needed,
        // so this code may even destroy the client.
        if (then) then();
    }
    std::vector<Delivery> deliveries;
    std::function<void()> then;
};

// A request that says when it dies.
class WatchedRequest : public CCHttpRequest {
public:
    // The flag is written from the destructor, so it must outlive the last reference to the
    // request.
    explicit WatchedRequest(bool* dead) : m_dead(dead) {}
    ~WatchedRequest() override { *m_dead = true; }

private:
    bool* m_dead;
};

// Gives each test a GL context, a server, a receiver and stepped frames. The receiver is created
// with one reference owned by the fixture, and TearDown gives it back.
class HttpClient : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(gl.ok()) << gl.error();
        ASSERT_TRUE(server.ok()) << server.error();
        receiver = new Receiver();
        frames.emplace();
    }
    void TearDown() override {
        // The client goes first, while the receiver and the director are still there: requests it
        // has not finished hold references to the receiver.
        CCHttpClient::destroyInstance();
        receiver->release();
        frames.reset();
        EngineTest::TearDown();
        // Shader programs and cached GL state belong to this test's context, which dies with the
        // fixture. The next test has a context of its own, where the old names would mean nothing.
        CCShaderCache::purgeSharedShaderCache();
        ccGLInvalidateStateCache();
    }

    // Sends a request answered to the receiver; the client holds the only reference.
    void send(CCHttpRequest::HttpRequestType type, const std::string& url,
              const std::string& tag = "", CCHttpRequest* request = nullptr) {
        if (!request) request = new CCHttpRequest();
        request->setRequestType(type);
        request->setUrl(url.c_str());
        request->setTag(tag.c_str());
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
        CCHttpClient::getInstance()->send(request);
        // After this a caller that passed in its own request must not touch it, as the client may
        // drop the last reference at any time.
        request->release();
    }

    // Runs frames until the receiver has the given number of deliveries.
    void runUntilDelivered(size_t count) {
        // The deadline is in wall time, since stepped frames say nothing about how long a transfer
        // really takes.
        const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
        while (receiver->deliveries.size() < count) {
            // A failed assertion leaves only this function. Tests that go on to index the
            // deliveries therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no response came";
            frames->step();
            // The pause gives the transfer and the server time to get on between two frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The single delivery of a request sent alone.
    Delivery sendAndWait(CCHttpRequest::HttpRequestType type, const std::string& url) {
        // Expects an empty delivery list: with an old entry still there, the wait would end at
        // once and the old delivery would be answered.
        send(type, url);
        runUntilDelivered(1);
        // After a timeout there is nothing to answer, so an empty delivery keeps the caller's
        // checks from reading past the list.
        return receiver->deliveries.empty() ? Delivery{} : receiver->deliveries.back();
    }

    GLTestContext gl;
    std::optional<FrameStepper> frames;  // made and gone while the test's director lives
    LoopbackHttpServer server;
    Receiver* receiver = nullptr;
};

TEST_F(HttpClient, GetDeliversTheBodyInALaterFrameOnTheMainThread) {
    server.answer("/hello", LoopbackHttpServer::ok("hello, village"));
    // Taken before sending, so that a callback made from within the send itself would show the
    // same frame and fail the comparison below.
    const unsigned int sentInFrame = CCDirector::sharedDirector()->getTotalFrames();
    send(CCHttpRequest::kHttpGet, server.url("/hello"), "greeting");
    ASSERT_NO_FATAL_FAILURE(runUntilDelivered(1));

    const Delivery& got = receiver->deliveries[0];
    EXPECT_TRUE(got.succeed);
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(got.body, "hello, village");
    EXPECT_EQ(got.tag, "greeting");
    EXPECT_THAT(got.error, IsEmpty());
    EXPECT_GT(got.frame, sentInFrame);
    // The test's thread is the one that steps the frames, so the callback has to run there and not
    // on a worker.
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST_F(HttpClient, OnlyStatus200Succeeds) {
    struct Case {
        LoopbackHttpServer::Answer answer;
        bool succeed;
        int code;
    };
    // The 204 is a success in HTTP terms but not for this client, which accepts 200 alone.
    const Case cases[] = {
        {LoopbackHttpServer::ok("fine"), true, 200},
        {LoopbackHttpServer::status(404, "no such page"), false, 404},
        {LoopbackHttpServer::status(500, "server broke"), false, 500},
        {LoopbackHttpServer::status(204), false, 204},
    };
    for (const Case& c : cases) {
        // The loop reuses one receiver, and the wait for one delivery needs an empty list each
        // time round.
        receiver->deliveries.clear();
        server.answer("/page", c.answer);
        const Delivery got = sendAndWait(CCHttpRequest::kHttpGet, server.url("/page"));
        EXPECT_EQ(got.succeed, c.succeed) << c.code;
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.body, c.answer.body) << "the body is kept on failure too";
    }
}

TEST_F(HttpClient, PostSendsTheBodyAndHeaderLinesAsGiven) {
    server.answer("/order", LoopbackHttpServer::ok("accepted"));
    // The length is given because the text has a zero byte inside, where a plain C string would
    // end. The 19 bytes are 7 up to the zero, the zero, 9 more characters, the byte 0xFF and the
    // literal's closing zero.
    const std::string body("sign=ab\0cd&price=\xff", 19);
    auto* request = new CCHttpRequest();
    request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    // Without a Content-Type of its own, a libcurl POST is labelled as a form, so this line also
    // shows that a given header replaces the default.
    request->setHeaders({"X-Channel: village", "Content-Type: application/octet-stream"});
    send(CCHttpRequest::kHttpPost, server.url("/order"), "order", request);
    ASSERT_NO_FATAL_FAILURE(runUntilDelivered(1));

    EXPECT_TRUE(receiver->deliveries[0].succeed);
    EXPECT_EQ(receiver->deliveries[0].body, "accepted");
    ASSERT_EQ(server.requests().size(), 1u);
    const LoopbackHttpServer::Request seen = server.requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.header("X-Channel"), "village");
    EXPECT_EQ(seen.header("Content-Type"), "application/octet-stream");
}

TEST_F(HttpClient, AnEmptyPostSendsAnEmptyBody) {
    server.answer("/ping", LoopbackHttpServer::ok("pong"));
    const Delivery got = sendAndWait(CCHttpRequest::kHttpPost, server.url("/ping"));
    EXPECT_TRUE(got.succeed);
    ASSERT_EQ(server.requests().size(), 1u);
    // The length has to be announced even when it is zero, as it tells the server not to wait for
    // a body.
    EXPECT_EQ(server.requests()[0].header("Content-Length"), "0");
    EXPECT_THAT(server.requests()[0].body, IsEmpty());
}

TEST_F(HttpClient, AGetFollowsARedirectAndAPostDoesNot) {
    server.answer("/moved", LoopbackHttpServer::redirect("/target"));
    server.answer("/target", LoopbackHttpServer::ok("arrived"));

    const Delivery get = sendAndWait(CCHttpRequest::kHttpGet, server.url("/moved"));
    EXPECT_TRUE(get.succeed);
    EXPECT_EQ(get.code, 200);
    EXPECT_EQ(get.body, "arrived");

    receiver->deliveries.clear();
    const Delivery post = sendAndWait(CCHttpRequest::kHttpPost, server.url("/moved"));
    EXPECT_FALSE(post.succeed);
    // The redirect itself becomes the answer to the POST, and since 302 is not 200 it counts as a
    // failure.
    EXPECT_EQ(post.code, 302);

    std::vector<std::string> seen;
    for (const auto& request : server.requests())
        seen.push_back(request.method + " " + request.target);
    // Three entries prove both halves: the GET went on to the target, and the POST was not sent
    // there in any form.
    EXPECT_EQ(seen, (std::vector<std::string>{"GET /moved", "GET /target", "POST /moved"}));
}

TEST_F(HttpClient, OnlyHttpAndHttpsAreFetchedEvenThroughRedirects) {
    server.answer("/to-file", LoopbackHttpServer::redirect("file:///etc/hostname"));
    server.answer("/to-ftp", LoopbackHttpServer::redirect("ftp://127.0.0.1/"));
    // The first address is refused directly, the other two only after the server has answered with
    // a redirect, so the rule must hold for the redirect's target too.
    for (const std::string& url :
         {std::string("file:///etc/hostname"), server.url("/to-file"), server.url("/to-ftp")}) {
        receiver->deliveries.clear();
        const Delivery got = sendAndWait(CCHttpRequest::kHttpGet, url);
        EXPECT_FALSE(got.succeed) << url;
        EXPECT_THAT(got.body, IsEmpty()) << url;
        // The first letter is left out so that both "Protocol" and "protocol" match.
        EXPECT_THAT(got.error, HasSubstr("rotocol")) << url;
    }
}

TEST_F(HttpClient, ARedirectLoopEndsAfterTheRedirectLimit) {
    server.answer("/loop", LoopbackHttpServer::redirect("/loop"));
    const Delivery got = sendAndWait(CCHttpRequest::kHttpGet, server.url("/loop"));
    EXPECT_FALSE(got.succeed);
    EXPECT_THAT(got.error, HasSubstr("redirect"));
    // The first request is not a redirect, hence the one extra: a limit of 3 would give 4
    // requests.
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(CCHttpClient::kMaxRedirects) + 1);
}

TEST_F(HttpClient, ABodyOverTheLimitFailsWithOrWithoutALength) {
    // A body of exactly the limit must still pass; the others are one byte longer.
    const std::string largest(CCHttpClient::kMaxResponseBytes, 'x');
    LoopbackHttpServer::Answer tooLarge = LoopbackHttpServer::ok(largest + "x");
    LoopbackHttpServer::Answer tooLargeUnannounced = tooLarge;
    // With no length announced, the client can find out that the body is too large only while it
    // is arriving.
    tooLargeUnannounced.withLength = false;
    server.answer("/largest", LoopbackHttpServer::ok(largest));
    server.answer("/too-large", tooLarge);
    server.answer("/too-large-unannounced", tooLargeUnannounced);

    send(CCHttpRequest::kHttpGet, server.url("/largest"), "largest");
    send(CCHttpRequest::kHttpGet, server.url("/too-large"), "too large");
    send(CCHttpRequest::kHttpGet, server.url("/too-large-unannounced"), "unannounced");
    // Deliveries come in sending order, so index 0 is the body that fits and 1 and 2 are those
    // that don't.
    ASSERT_NO_FATAL_FAILURE(runUntilDelivered(3));

    EXPECT_TRUE(receiver->deliveries[0].succeed);
    EXPECT_EQ(receiver->deliveries[0].body.size(), largest.size());
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(receiver->deliveries[i].succeed) << receiver->deliveries[i].tag;
        EXPECT_THAT(receiver->deliveries[i].error, ::testing::Not(IsEmpty()));
        // Part of the body may be kept after the failure, but no more than the limit.
        EXPECT_LE(receiver->deliveries[i].body.size(), CCHttpClient::kMaxResponseBytes);
    }
}

TEST_F(HttpClient, TwoRequestsOfOneFrameCallBackInConsecutiveFramesInSendingOrder) {
    server.answer("/first", LoopbackHttpServer::ok("1"));
    server.answer("/second", LoopbackHttpServer::ok("2"));
    send(CCHttpRequest::kHttpGet, server.url("/first"), "first");
    send(CCHttpRequest::kHttpGet, server.url("/second"), "second");

    // Both transfers finish before any frame runs, so only the one-per-frame rule spaces them.
    const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
    // Counts responses that are finished but not yet called back. No frame is stepped in this
    // loop, so the count can reach 2.
    while (CCHttpClient::getInstance()->getWaitingResponseCount() < 2) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NO_FATAL_FAILURE(runUntilDelivered(2));

    ASSERT_EQ(receiver->deliveries.size(), 2u);
    EXPECT_EQ(receiver->deliveries[0].tag, "first");
    EXPECT_EQ(receiver->deliveries[1].tag, "second");
    // Adjacent frame numbers rule out both callbacks in one frame as well as an idle frame between
    // them.
    EXPECT_EQ(receiver->deliveries[1].frame, receiver->deliveries[0].frame + 1);
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].target, "/first");
    EXPECT_EQ(server.requests()[1].target, "/second");
}

TEST_F(HttpClient, ARefusedConnectionFailsWithLibcurlsErrorText) {
    const Delivery got = sendAndWait(CCHttpRequest::kHttpGet, server.refusedUrl("/list.xml"));
    EXPECT_FALSE(got.succeed);
    // No HTTP answer was received, so there is no status to report.
    EXPECT_EQ(got.code, -1);
    EXPECT_THAT(got.error, HasSubstr("connect"));
}

TEST_F(HttpClient, AStallFailsAfterTheReadTimeout) {
    server.answer("/stall", LoopbackHttpServer::stall());
    // A short limit makes the stall fail long before runUntilDelivered would give up.
    CCHttpClient::getInstance()->setTimeoutForRead(1);
    const Delivery got = sendAndWait(CCHttpRequest::kHttpGet, server.url("/stall"));
    EXPECT_FALSE(got.succeed);
    EXPECT_EQ(got.code, -1);
    EXPECT_THAT(got.error, HasSubstr("timed out"));
}

TEST_F(HttpClient, ARequestOfUnknownTypeFailsWithoutATransfer) {
    const Delivery got = sendAndWait(CCHttpRequest::kHttpUnknown, server.url("/anything"));
    // The failure still arrives through the callback, like that of a real transfer, though the
    // server sees no request.
    EXPECT_FALSE(got.succeed);
    EXPECT_EQ(got.code, -1);
    EXPECT_THAT(got.error, ::testing::Not(IsEmpty()));
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(HttpClient, ARequestWithoutATargetIsTransferredAndReleased) {
    server.answer("/fire-and-forget", LoopbackHttpServer::ok(""));
    server.answer("/after", LoopbackHttpServer::ok(""));
    bool dead = false;
    auto* request = new WatchedRequest(&dead);
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(server.url("/fire-and-forget").c_str());
    // Sent by hand and not through the fixture's helper, which would set the receiver as its
    // target.
    CCHttpClient::getInstance()->send(request);
    request->release();
    // The request sent after it is delivered after it: by then the first is gone.
    send(CCHttpRequest::kHttpGet, server.url("/after"));
    ASSERT_NO_FATAL_FAILURE(runUntilDelivered(1));
    EXPECT_TRUE(dead);
    // Two requests reached the server although only one was called back, so the first was really
    // transferred and not just dropped.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpClient, DestroyingWithRequestsQueuedDropsThemAndASendAfterwardsIsServed) {
    server.answer("/stall", LoopbackHttpServer::stall());
    server.answer("/hello", LoopbackHttpServer::ok("hello again"));
    bool stalledDead = false, queuedDead = false;
    send(CCHttpRequest::kHttpGet, server.url("/stall"), "stalled",
         new WatchedRequest(&stalledDead));
    send(CCHttpRequest::kHttpGet, server.url("/hello"), "queued", new WatchedRequest(&queuedDead));
    const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
    // Waits until the server has the stalled request, so that the client is destroyed in the
    // middle of a transfer with the second request still queued behind it.
    while (server.requests().empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frames->step(3);

    CCHttpClient::destroyInstance();
    EXPECT_TRUE(stalledDead);
    EXPECT_TRUE(queuedDead);
    // The one reference left is the fixture's own.
    EXPECT_EQ(receiver->retainCount(), 1u) << "the requests released their target";

    // The server takes one connection at a time: this is served only once the old worker has
    // given up its stalled transfer.
    send(CCHttpRequest::kHttpGet, server.url("/hello"), "fresh");
    ASSERT_NO_FATAL_FAILURE(runUntilDelivered(1));
    // Extra frames give a late callback of the dropped requests the chance to show up before the
    // deliveries are counted.
    frames->step(3);
    ASSERT_EQ(receiver->deliveries.size(), 1u);
    EXPECT_EQ(receiver->deliveries[0].tag, "fresh");
    EXPECT_EQ(receiver->deliveries[0].body, "hello again");
    // The two are the stalled request and the fresh one.
    ASSERT_EQ(server.requests().size(), 2u) << "the queued request was never sent";
}

// The client is destroyed from inside a callback it is making itself, so its delivery code must
// cope with the instance being gone on return. The send that follows gets a new instance, whose
// response has to arrive as usual.
TEST_F(HttpClient, ACallbackCanDestroyTheClientAndSendAgain) {
    server.answer("/list", LoopbackHttpServer::ok("list"));
    server.answer("/next", LoopbackHttpServer::ok("next"));
    receiver->then = [this] {
        receiver->then = nullptr;
        CCHttpClient::destroyInstance();
        send(CCHttpRequest::kHttpGet, server.url("/next"), "next");
    };
    send(CCHttpRequest::kHttpGet, server.url("/list"), "list");
    ASSERT_NO_FATAL_FAILURE(runUntilDelivered(2));
    EXPECT_EQ(receiver->deliveries[0].body, "list");
    EXPECT_EQ(receiver->deliveries[1].body, "next");
    EXPECT_TRUE(receiver->deliveries[1].succeed);
}

}  // namespace
