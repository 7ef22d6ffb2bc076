#include "game/foundation/WebViewLayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCNode.h"
#include "engine/platform/CCOpenURL.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"
#include "game/foundation/WebViewBridge.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GLTestContext.h"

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
        previousHook = setOpenURLHook([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        setOpenURLHook(std::move(previousHook));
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
    CCOpenURLHook previousHook;
    std::vector<std::string> opened;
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

TEST_F(WebView, ShowCoversTheParentAndOpensThePage) {
    useWindow(1024, 768, kResolutionShowAll);
    CCNode* parent = nodeAt(0, 0, 512, 768);
    parent->retain();

    WebViewLayer* layer = WebViewLayer::show(parent, "http://notice.example/board", true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), parent);
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 512);
    EXPECT_FLOAT_EQ(layer->getContentSize().height, 768);
    EXPECT_EQ(opened, std::vector<std::string>{"http://notice.example/board"});

    const WebViewBridge* bridge = layer->getBridge();
    EXPECT_EQ(bridge->getURL(), "http://notice.example/board");
    EXPECT_FLOAT_EQ(bridge->getFrame().size.width, 512);
    EXPECT_FLOAT_EQ(bridge->getFrame().size.height, 768);
    EXPECT_TRUE(bridge->isUserInteractionEnabled());
    parent->release();
}

TEST_F(WebView, APageIsTouchableOnlyOnceItHasLoaded) {
    useWindow(1024, 768, kResolutionShowAll);
    auto* layer = new CountingWebViewLayer();
    ASSERT_TRUE(layer->init());
    layer->setContentSize(CCSize(200, 100));

    // An address the browser is never given: the view stays blank and untouchable, silently.
    layer->getBridge()->setLayerWebView(layer, "ftp://files.example/", false);
    EXPECT_FALSE(layer->getBridge()->isUserInteractionEnabled());
    EXPECT_EQ(layer->loaded, 0);
    EXPECT_TRUE(opened.empty());

    layer->getBridge()->setLayerWebView(layer, "https://help.example/", false);
    EXPECT_TRUE(layer->getBridge()->isUserInteractionEnabled());
    EXPECT_EQ(layer->loaded, 1);
    layer->release();
}

}  // namespace
