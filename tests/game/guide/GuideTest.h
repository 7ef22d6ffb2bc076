#pragma once
#include <optional>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCTouchDelegateProtocol.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCObject.h"
#include "game/data/InstructionSystem.h"
#include "game/guide/InstructionOverlays.h"
#include "game/guide/installGuideScreens.h"
#include "game/ui/openPopup.h"
#include "tests/game/data/TextFileSystem.h"
#include "tests/game/ui/ScreenRootTest.h"

// The guide with its real overlays and screen hooks over the scene of the base fixture, read
// from small layouts of the test's own: pointers whose auto-play timeline fades a child out over
// a second, a dialogue of three portraits and three bubble places, two bubbles with a label and
// a button. The UI names are the test's own (addUINode). A touch receiver under the guide counts
// the touch-began events that reach the game. The base gives the running scene and
// writeLayout; a fixture over more screens installs their guides in installScreenGuides.
template <class Base>
class GuideTestOver : public Base {
protected:
    struct TouchCounter : public CCObject, public CCTouchDelegate {
        bool ccTouchBegan(CCTouch*, CCEvent*) override {
            ++began;
            return true;
        }
        int began = 0;
    };

    void SetUp() override {
        Base::SetUp();
        for (const char* pointer : {"layout/common/jt_y.ccbi", "layout/common/sz_02.ccbi"})
            this->writeLayout(pointer, R"(sequence 0 pulse 1.0
autoplay 0
node CCNode {
  size contentSize 40 40 0
  node CCLayerColor {
    size contentSize 40 40 0
    timeline 0 { animate byte opacity { key 0 1 255  key 1.0 1 0 } }
  }
})");
        this->writeLayout("layout/common/dh.ccbi", R"(node InstructionLayer {
  node CCSprite root mCharSprite1 { }
  node CCSprite root mCharSprite2 { }
  node CCSprite root mCharSprite3 { }
  node CCNode root mBubbleNode1 { }
  node CCNode root mBubbleNode2 { }
  node CCNode root mBubbleNode3 { }
})");
        for (const char* bubble :
             {"layout/common/bubble_small.ccbi", "layout/common/bubble_big.ccbi"})
            this->writeLayout(bubble, R"(node BubbleLayer {
  node CCLabelTTF root mMsgLabel { fontName fontName "DejaVu Sans" text string "" }
  node CCControlButton root mActBtn { size preferedSize 60 30 0 }
})");
        guide.emplace();
        installGuideScreens();
        installScreenGuides();
        guide->guideNames() = GuideNames();
        this->director->getTouchDispatcher()->addTargetedDelegate(&counter, 0, false);
    }
    void TearDown() override {
        this->director->getTouchDispatcher()->removeDelegate(&counter);
        guide.reset();
        Base::TearDown();
    }

    // The guides of the screens beside the guide's own, each installed on the test's guide.
    virtual void installScreenGuides() {}

    // A step that stays for good and holds nothing itself.
    static constexpr char kStay[] =
        R"(<call function="filter_move_event" param="1" jump="time@1000"/>)";
    // The script "main" of the actions.
    static std::string script(const std::string& actions) {
        return R"(<script name="main">)" + actions + "</script>";
    }

    // Replaces the guide's scripts.
    void loadScripts(const std::string& scripts) {
        TextFileSystem files("<guide>" + scripts + "</guide>");
        guide->clear();
        guide->load(&files);
    }
    InstructionOverlays& overlays() {
        return dynamic_cast<InstructionOverlays&>(guide->overlays());
    }
    CCNode* overlay(int32_t index) { return overlays().overlay(index); }
    // A node of the size on the UI root at the point, known to the locator by the name.
    CCNode* addUINode(const std::string& name, const CCPoint& position, const CCSize& size) {
        CCNode* node = CCNode::create();
        node->setContentSize(size);
        node->setPosition(position);
        getUIRoot()->addChild(node);
        guide->guideNames().add({{name, [node] { return node; }}});
        return node;
    }
    // Taps at the point, one frame apart from the last: how many reached the game.
    int tapsThrough(const CCPoint& point) {
        const int before = counter.began;
        this->touches->tap(1, point);
        this->frames->step();
        return counter.began - before;
    }

    std::optional<InstructionSystem> guide;
    TouchCounter counter;
};

// The guide under a plain UI root, the player's village arrived without the village itself.
class GuideTest : public GuideTestOver<ScreenRootTest> {
protected:
    static constexpr int16_t kTowerKind = 7;
};
