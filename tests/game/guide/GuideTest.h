#pragma once
#include <optional>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCTouchDelegateProtocol.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCObject.h"
#include "game/account/installAccountGuide.h"
#include "game/battle/installBattleGuide.h"
#include "game/buildings/installBuildingScreens.h"
#include "game/data/InstructionSystem.h"
#include "game/guide/InstructionOverlays.h"
#include "game/guide/installGuideScreens.h"
#include "game/heroes/installHeroesGuide.h"
#include "game/social/installSocialGuide.h"
#include "game/ui/openPopup.h"
#include "game/village/installVillageGuide.h"
#include "tests/game/data/TextFileSystem.h"
#include "tests/game/village/VillageEditTest.h"

// The guide over the village with its real overlays and screen hooks, read from small layouts
// of the test's own: pointers whose auto-play timeline fades a child out over a second, a
// dialogue of three portraits and three bubble places, two bubbles with a label and a button.
// The UI names are the test's own (addUINode). A touch receiver under the guide counts
// the touch-began events that reach the game.
class GuideTest : public VillageEditTest {
protected:
    struct TouchCounter : public CCObject, public CCTouchDelegate {
        bool ccTouchBegan(CCTouch*, CCEvent*) override {
            ++began;
            return true;
        }
        int began = 0;
    };

    void SetUp() override {
        VillageEditTest::SetUp();
        for (const char* pointer : {"layout/common/jt_y.ccbi", "layout/common/sz_02.ccbi"})
            writeLayout(pointer, R"(sequence 0 pulse 1.0
autoplay 0
node CCNode {
  size contentSize 40 40 0
  node CCLayerColor {
    size contentSize 40 40 0
    timeline 0 { animate byte opacity { key 0 1 255  key 1.0 1 0 } }
  }
})");
        writeLayout("layout/common/dh.ccbi", R"(node InstructionLayer {
  node CCSprite root mCharSprite1 { }
  node CCSprite root mCharSprite2 { }
  node CCSprite root mCharSprite3 { }
  node CCNode root mBubbleNode1 { }
  node CCNode root mBubbleNode2 { }
  node CCNode root mBubbleNode3 { }
})");
        for (const char* bubble :
             {"layout/common/bubble_small.ccbi", "layout/common/bubble_big.ccbi"})
            writeLayout(bubble, R"(node BubbleLayer {
  node CCLabelTTF root mMsgLabel { fontName fontName "DejaVu Sans" text string "" }
  node CCControlButton root mActBtn { size preferedSize 60 30 0 }
})");
        guide.emplace();
        installGuideScreens();
        installVillageGuide();
        installBuildingScreens();
        installBattleGuide();
        installHeroesGuide();
        installSocialGuide();
        installAccountGuide();
        guide->guideNames() = GuideNames();
        director->getTouchDispatcher()->addTargetedDelegate(&counter, 0, false);
    }
    void TearDown() override {
        director->getTouchDispatcher()->removeDelegate(&counter);
        guide.reset();
        VillageEditTest::TearDown();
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

    std::optional<InstructionSystem> guide;
    TouchCounter counter;
};
