#include "game/ui/openPopup.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/hashName.h"
#include "game/ui/ConfirmLayer.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"
#include "tests/game/ui/UIRootScene.h"
#include "tests/game/ui/UITest.h"

namespace {

// A popup that closes on outside taps, as most do.
class TestPopup : public PopLayer {
public:
    static TestPopup* create() { return UIFactory::createInitialised<TestPopup>(); }
};
class TestPopupLoader : public UILoader<TestPopup, CCLayerLoader, TestPopupLoader> {};

// A popup whose init fails: its factory answers null.
class BrokenPopup : public PopLayer {
public:
    static BrokenPopup* create() { return UIFactory::createInitialised<BrokenPopup>(); }
    bool init() override { return false; }
};
class BrokenPopupLoader : public UILoader<BrokenPopup, CCLayerLoader, BrokenPopupLoader> {};

// A popup layout: the class at the root, a 40 x 30 red panel in the middle.
std::string popupLayout(const std::string& className) {
    return "node " + className +
           " {\n"
           "  size contentSize 100 100 1\n"
           "  node CCLayerColor {\n"
           "    integer tag 9999\n"
           "    size contentSize 40 30 0\n"
           "    position position 28 17 0\n"
           "    colour color 255 0 0\n"
           "    byte opacity 255\n"
           "  }\n"
           "}\n";
}

class OpeningPopups : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        village = UIRootScene::create();
        director->replaceScene(village);
        frames->step();
        writeLayout("layout/interface/test.ccbi", popupLayout("TestPopup"));
    }

    CCLayer* open(const char* path, const char* className, CCNodeLoader* loader, CCNode* parent) {
        return openPopup(path, className, loader, nullptr, parent, 0, 1, 1, 2, 0);
    }

    UIRootScene* village = nullptr;
};

TEST_F(OpeningPopups, APopupOpensUnderTheUIRootByItsClassName) {
    CCLayer* opened =
        open("layout/interface/test.ccbi", "TestPopup", TestPopupLoader::loader(), getUIRoot());
    auto* popup = dynamic_cast<TestPopup*>(opened);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), village->uiRoot());
    EXPECT_EQ(popup->getTag(), static_cast<int>(hashName("TestPopup")));
    EXPECT_EQ(popup->getZOrder(), 2);
    EXPECT_EQ(findPopup("TestPopup", nullptr), popup);

    // Shown, it dims the village and closes on a tap outside its panel.
    popup->show(PopLayer::kDefaultDim);
    frames->step(20);
    EXPECT_EQ(pixel(48, 32), kRed);
    EXPECT_NEAR(pixel(5, 5).g, 0, 1);
    touches->tap(0, CCPoint(48, 32));
    frames->step();
    EXPECT_EQ(findPopup("TestPopup", nullptr), popup);
    touches->tap(0, CCPoint(5, 5));
    frames->step();
    EXPECT_EQ(findPopup("TestPopup", nullptr), nullptr);
}

TEST_F(OpeningPopups, ASecondOpenAnswersTheOpenPopupWithoutReading) {
    const unsigned int before = village->uiRoot()->getChildrenCount();
    CCLayer* first =
        open("layout/interface/test.ccbi", "TestPopup", TestPopupLoader::loader(), getUIRoot());
    ASSERT_NE(first, nullptr);
    resources.write("layout/interface/test.ccbi", "");  // a read now would fail
    CCLayer* second =
        open("layout/interface/test.ccbi", "TestPopup", TestPopupLoader::loader(), getUIRoot());
    EXPECT_EQ(second, first);
    EXPECT_EQ(village->uiRoot()->getChildrenCount(), before + 1);
}

TEST_F(OpeningPopups, FailuresOpenNothing) {
    CCNode* root = getUIRoot();
    const unsigned int before = root->getChildrenCount();
    writeLayout("layout/interface/other.ccbi", popupLayout("OtherPopup"));
    writeLayout("layout/interface/node.ccbi", "node CCNode { }");
    writeLayout("layout/interface/broken.ccbi", popupLayout("BrokenPopup"));

    // A class not registered for this read is logged and gives no node.
    EXPECT_EQ(open("layout/interface/other.ccbi", "TestPopup", TestPopupLoader::loader(), root),
              nullptr);
    // A missing layout.
    EXPECT_EQ(open("layout/interface/none.ccbi", "TestPopup", TestPopupLoader::loader(), root),
              nullptr);
    // A root that is not a layer is not added.
    EXPECT_EQ(open("layout/interface/node.ccbi", "CCNode", CCLayerLoader::loader(), root), nullptr);
    // A factory that gives no node fails the read.
    EXPECT_EQ(
        open("layout/interface/broken.ccbi", "BrokenPopup", BrokenPopupLoader::loader(), root),
        nullptr);
    EXPECT_EQ(village->uiRoot()->getChildrenCount(), before);

    // Outside the village there is no UI root: a null parent opens nothing.
    director->replaceScene(CCScene::create());
    frames->step();
    EXPECT_EQ(getUIRoot(), nullptr);
    EXPECT_EQ(open("layout/interface/test.ccbi", "TestPopup", TestPopupLoader::loader(), nullptr),
              nullptr);
}

TEST_F(OpeningPopups, AConfirmationStaysOpenOnOutsideTaps) {
    writeLayout("layout/interface/heroconsole_clew02.ccbi", popupLayout("ConfirmLayer"));
    auto* confirm =
        dynamic_cast<ConfirmLayer*>(open("layout/interface/heroconsole_clew02.ccbi", "ConfirmLayer",
                                         ConfirmLayerLoader::loader(), getUIRoot()));
    ASSERT_NE(confirm, nullptr);
    confirm->show(0);
    frames->step();
    touches->tap(0, CCPoint(5, 5));
    frames->step();
    EXPECT_EQ(findPopup("ConfirmLayer", nullptr), confirm);
}

}  // namespace
