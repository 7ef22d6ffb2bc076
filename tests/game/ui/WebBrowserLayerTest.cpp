#include "game/ui/WebBrowserLayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/platform/CCOpenURL.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewLayer.h"
#include "game/ui/openPopup.h"
#include "game/world/village/GameScene.h"
#include "game/world/village/GameView.h"
#include "tests/game/ui/UITest.h"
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
        previousHook = setOpenURLHook([this](const std::string& url) { opened.push_back(url); });
        director->replaceScene(GameScene::create());
        frames->step();
    }
    void TearDown() override {
        setOpenURLHook(std::move(previousHook));
        UITest::TearDown();
    }

    WebBrowserLayer* openBrowser() {
        return dynamic_cast<WebBrowserLayer*>(
            openPopup("layout/interface/browser.ccbi", "WebBrowserLayer",
                      WebBrowserLayerLoader::loader(), nullptr, getUIRoot(), 0, 1, 1, 2, 0));
    }

    CCOpenURLHook previousHook;
    std::vector<std::string> opened;
};

TEST_F(Browser, OpensHiddenThenShowsThePageOverItsArea) {
    writeLayout("layout/interface/browser.ccbi", kBrowserLayout);
    WebBrowserLayer* browser = openBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->isVisible());
    ASSERT_NE(browser->getWebNode(), nullptr);

    WebViewLayer* page = WebViewLayer::show(browser->getWebNode(), "http://help.example/", false);
    browser->show(PopLayer::kDefaultDim);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(opened, std::vector<std::string>{"http://help.example/"});
    ASSERT_NE(page, nullptr);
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
    EXPECT_NE(browser->onResolveCCBCCControlSelector(browser, "onClickedClose"), nullptr);
    EXPECT_EQ(browser->onResolveCCBCCControlSelector(browser, "onClickedOpen"), nullptr);
    EXPECT_EQ(browser->onResolveCCBCCControlSelector(nullptr, "onClickedClose"), nullptr);
    EXPECT_EQ(browser->onResolveCCBCCMenuItemSelector(browser, "onClickedClose"), nullptr);
}

TEST_F(Browser, ALayoutWithoutThePageAreaIsAProgrammingError) {
    writeLayout("layout/interface/browser.ccbi",
                "node WebBrowserLayer { size contentSize 100 100 1 }");
    EXPECT_TRAPS(openBrowser());
}

}  // namespace
