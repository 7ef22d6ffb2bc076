#include "game/ui/WebBrowserLayer.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/http/CCHttpClient.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewLayer.h"
#include "game/ui/openPopup.h"
#include "tests/game/ui/UIRootScene.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Traps.h"

namespace {

// The browser's layout: a 60 x 40 panel in the middle holding the page's 50 x 30 area and a
// close button at its top right corner.
const char* const kBrowserLayout =
    "node WebBrowserLayer {\n"
    "  size contentSize 100 100 1\n"
    "  node CCLayerColor {\n"
    "    integer tag 9999\n"
    "    size contentSize 60 40 0\n"
    "    position position 18 12 0\n"
    "    node CCNode root mWeb {\n"
    "      size contentSize 50 30 0\n"
    "      position position 5 5 0\n"
    "    }\n"
    "    node CCControlButton {\n"
    "      position position 55 35 0\n"
    "      size preferedSize 10 10 0\n"
    "      controlCallback ccControl \"onClickedClose\" 1 32\n"
    "    }\n"
    "  }\n"
    "}\n";

class Browser : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        director->replaceScene(UIRootScene::create());
        frames->step();
    }
    void TearDown() override {
        CCHttpClient::destroyInstance();
        UITest::TearDown();
    }

    WebBrowserLayer* openBrowser() {
        return dynamic_cast<WebBrowserLayer*>(
            openPopup("layout/interface/browser.ccbi", "WebBrowserLayer",
                      WebBrowserLayerLoader::loader(), nullptr, getUIRoot(), 0, 1, 1, 2, 0));
    }

    LoopbackHttpServer server;
};

TEST_F(Browser, OpensHiddenThenShowsThePageOverItsArea) {
    server.answer("/help", LoopbackHttpServer::ok("<title>Help</title>"));
    writeLayout("layout/interface/browser.ccbi", kBrowserLayout);
    WebBrowserLayer* browser = openBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->isVisible());
    ASSERT_NE(browser->getWebNode(), nullptr);

    WebViewLayer* page = WebViewLayer::show(browser->getWebNode(), server.url("/help"), false);
    browser->show(PopLayer::kDefaultDim);
    EXPECT_TRUE(browser->isVisible());
    ASSERT_NE(page, nullptr);
    // The page is drawn in the game, over the area, like the notice board's.
    ASSERT_TRUE(frames->stepUntil([page] { return !page->getBridge()->isLoading(); }));
    EXPECT_TRUE(page->getBridge()->isUserInteractionEnabled());
    ASSERT_EQ(server.requests().size(), 1u);
    // The area's place on the 96 x 64 window: x 23..73, y 17..47 from the bottom.
    const CCRect& frame = page->getBridge()->getFrame();
    EXPECT_FLOAT_EQ(frame.origin.x, 23);
    EXPECT_FLOAT_EQ(frame.origin.y, 64 - 47);
    EXPECT_FLOAT_EQ(frame.size.width, 50);
    EXPECT_FLOAT_EQ(frame.size.height, 30);

    // A tap outside the panel leaves it open.
    frames->step();
    touches->tap(0, CCPoint(2, 2));
    frames->step();
    EXPECT_EQ(findPopup("WebBrowserLayer", nullptr), browser);

    // Its close button (centred at (73, 47)) closes it, and the page goes with it.
    touches->tap(0, CCPoint(73, 47));
    frames->step();
    EXPECT_EQ(findPopup("WebBrowserLayer", nullptr), nullptr);
}

TEST_F(Browser, OnlyItsCloseHandlerResolves) {
    WebBrowserLayer* browser = WebBrowserLayer::create();
    CCBSelectorResolver* resolver = browser;  // as the layout reader asks
    EXPECT_NE(resolver->onResolveCCBCCControlSelector(browser, "onClickedClose"), nullptr);
    EXPECT_EQ(resolver->onResolveCCBCCControlSelector(browser, "onClickedOpen"), nullptr);
    EXPECT_EQ(resolver->onResolveCCBCCControlSelector(nullptr, "onClickedClose"), nullptr);
    EXPECT_EQ(resolver->onResolveCCBCCMenuItemSelector(browser, "onClickedClose"), nullptr);
}

TEST_F(Browser, ALayoutWithoutThePageAreaIsAProgrammingError) {
    writeLayout("layout/interface/browser.ccbi",
                "node WebBrowserLayer { size contentSize 100 100 1 }");
    EXPECT_TRAPS(openBrowser());
}

}  // namespace
