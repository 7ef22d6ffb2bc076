#include "game/foundation/WebViewLayer.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCNode.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewText.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ViewTest.h"

namespace {

// A view over the test's GL surface with a window of the given size.
class TestView : public CCEGLViewProtocol {
public:
    TestView(float width, float height) { setFrameSize(width, height); }
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// A web-view layer that counts the loaded pages it hears of.
class CountingWebViewLayer : public WebViewLayer {
public:
    void webViewDidFinishLoad() override { ++loaded; }
    int loaded = 0;
};

class WebView : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(gl.ok()) << gl.error();
    }
    void TearDown() override {
        EngineTest::TearDown();
        CCShaderCache::purgeSharedShaderCache();
        ccGLInvalidateStateCache();
    }

    // A window of the given size showing a 1024 x 768 design under the policy.
    void useWindow(float width, float height, ResolutionPolicy policy) {
        auto* view = new TestView(width, height);
        CCDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(1024, 768, policy);
    }

    CCNode* nodeAt(float x, float y, float width, float height) {
        CCNode* node = CCNode::create();
        node->setPosition(CCPoint(x, y));
        node->setContentSize(CCSize(width, height));
        return node;
    }

    GLTestContext gl;
};

TEST_F(WebView, TheFrameScalesTheNodesCornersIntoWindowPointsFromTheTop) {
    struct Case {
        float windowWidth, windowHeight;
        ResolutionPolicy policy;
        float x, y, width, height;  // the node in design points
        CCRect frame;
    };
    const Case cases[] = {
        // The left half of the design on a window as large as the design.
        {1024, 768, kResolutionShowAll, 0, 0, 512, 768, CCRect(0, 0, 512, 768)},
        // A window twice as large: everything doubles, y counted down from the top.
        {2048, 1536, kResolutionShowAll, 100, 200, 300, 100, CCRect(200, 936, 600, 200)},
        // A wider window cropping the design: the visible origin moves the frame up.
        {1024, 640, kResolutionNoBorder, 0, 64, 1024, 640, CCRect(0, 0, 1024, 640)},
    };
    for (const Case& c : cases) {
        useWindow(c.windowWidth, c.windowHeight, c.policy);
        const CCRect frame = WebViewBridge::webViewFrame(nodeAt(c.x, c.y, c.width, c.height));
        EXPECT_FLOAT_EQ(frame.origin.x, c.frame.origin.x) << c.windowWidth;
        EXPECT_FLOAT_EQ(frame.origin.y, c.frame.origin.y) << c.windowWidth;
        EXPECT_FLOAT_EQ(frame.size.width, c.frame.size.width) << c.windowWidth;
        EXPECT_FLOAT_EQ(frame.size.height, c.frame.size.height) << c.windowWidth;
    }
}

// Pages served by a loopback HTTP server to web views in a running scene over the whole
// 96 x 64 surface.
class WebViewLoad : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        scene = CCScene::create();
        scene->setContentSize(CCSize(kWidth, kHeight));
        director->runWithScene(scene);
        frames.emplace();
        frames->step();
    }
    void TearDown() override {
        CCHttpClient::destroyInstance();
        frames.reset();
        ViewTest::TearDown();
    }

    // Runs frames until the bridge has its answer.
    bool loaded(const WebViewBridge* bridge) {
        return frames->stepUntil([bridge] { return !bridge->isLoading(); });
    }
    static WebViewText* textOf(CCNode* layer) {
        if (!layer->getChildren()) return nullptr;
        for (CCObject* child : *layer->getChildren())
            if (auto* text = dynamic_cast<WebViewText*>(child)) return text;
        return nullptr;
    }
    // Pixels brighter than the black background in rows first..last of the frame (from the top).
    int litPixels(int first, int last) const {
        const RgbaImage frame = gl.readFrame();
        int lit = 0;
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < frame.width(); ++x) lit += frame.at(x, y).r > 128;
        return lit;
    }

    LoopbackHttpServer server;
    CCScene* scene = nullptr;
    std::optional<FrameStepper> frames;
};

TEST_F(WebViewLoad, ShowCoversTheParentAndDrawsThePagesTextOnceLoaded) {
    server.answer("/board", LoopbackHttpServer::ok("<title>Notice</title><p>one</p><p>two</p>"));
    WebViewLayer* layer = WebViewLayer::show(scene, server.url("/board"), true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_FLOAT_EQ(layer->getContentSize().width, kWidth);
    EXPECT_FLOAT_EQ(layer->getContentSize().height, kHeight);
    const WebViewBridge* bridge = layer->getBridge();
    EXPECT_EQ(bridge->getURL(), server.url("/board"));
    EXPECT_FLOAT_EQ(bridge->getFrame().size.width, kWidth);
    EXPECT_FLOAT_EQ(bridge->getFrame().size.height, kHeight);
    // Not touchable, and blank, while the page is on its way.
    EXPECT_TRUE(bridge->isLoading());
    EXPECT_FALSE(bridge->isUserInteractionEnabled());
    EXPECT_EQ(textOf(layer), nullptr);

    ASSERT_TRUE(loaded(bridge));
    EXPECT_TRUE(bridge->isUserInteractionEnabled());
    WebViewText* text = textOf(layer);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->getTitleLabel(), nullptr);
    EXPECT_STREQ(text->getTitleLabel()->getString(), "Notice");
    ASSERT_NE(text->getBodyLabel(), nullptr);
    EXPECT_STREQ(text->getBodyLabel()->getString(), "one\ntwo");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");

    // The title on the top 40 points, the paragraphs below it.
    frames->step();
    EXPECT_GT(litPixels(0, 39), 0);
    EXPECT_GT(litPixels(40, kHeight - 1), 0);
}

TEST_F(WebViewLoad, TheLayerHearsOfThePageOnceItHasLoaded) {
    server.answer("/help", LoopbackHttpServer::ok("<p>help</p>"));
    auto* layer = new CountingWebViewLayer();
    ASSERT_TRUE(layer->init());
    layer->setContentSize(CCSize(96, 64));
    scene->addChild(layer);
    layer->getBridge()->setLayerWebView(layer, server.url("/help"), false);
    EXPECT_EQ(layer->loaded, 0);
    ASSERT_TRUE(loaded(layer->getBridge()));
    EXPECT_EQ(layer->loaded, 1);
    EXPECT_EQ(textOf(layer)->getTitleLabel(), nullptr);  // a page without a title
    layer->release();
}

TEST_F(WebViewLoad, APageThatCannotBeShownLeavesTheViewBlankAndIsLogged) {
    server.answer("/missing", LoopbackHttpServer::status(404, "<p>not here</p>"));
    server.answer("/huge",
                  LoopbackHttpServer::ok(std::string(WebViewBridge::kMaxPageBytes + 1, 'x')));
    struct Case {
        std::string url;
        const char* log;
    };
    const Case cases[] = {
        {server.refusedUrl("/board"), "could not be fetched (HTTP status -1)"},
        {server.url("/missing"), "could not be fetched (HTTP status 404)"},
        {"file:///etc/passwd", "could not be fetched (HTTP status -1)"},  // not a web address
        {server.url("/huge"), "is over the"},
    };
    for (const Case& c : cases) {
        auto* layer = new CountingWebViewLayer();
        ASSERT_TRUE(layer->init());
        layer->setContentSize(CCSize(96, 64));
        scene->addChild(layer);
        testing::internal::CaptureStdout();
        layer->getBridge()->setLayerWebView(layer, c.url, true);
        const bool answered = loaded(layer->getBridge());
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(answered) << c.url;
        EXPECT_NE(log.find(c.log), std::string::npos) << c.url << ": " << log;
        EXPECT_EQ(textOf(layer), nullptr) << c.url;
        EXPECT_FALSE(layer->getBridge()->isUserInteractionEnabled()) << c.url;
        EXPECT_EQ(layer->loaded, 0) << c.url;
        scene->removeChild(layer, true);
        layer->release();
    }
}

TEST_F(WebViewLoad, APageArrivingAfterItsLayerWentIsDropped) {
    server.answer("/board", LoopbackHttpServer::ok("<p>late</p>"));
    WebViewLayer* layer = WebViewLayer::show(scene, server.url("/board"), false);
    WebViewBridge* bridge = layer->getBridge();
    bridge->retain();
    scene->removeChild(layer, true);
    frames->step();  // the layer is gone; its request keeps the bridge
    ASSERT_TRUE(loaded(bridge));
    EXPECT_FALSE(bridge->isUserInteractionEnabled());
    bridge->release();
}

}  // namespace
