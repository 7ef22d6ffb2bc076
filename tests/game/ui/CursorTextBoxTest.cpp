#include "game/ui/CursorTextBox.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "engine/platform/CCEGLView.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/ImeMutex.h"
#include "game/ui/InputLayer.h"
#include "game/ui/nodeRectInWorld.h"
#include "game/ui/openPopup.h"
#include "tests/game/ui/ResourceSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/SurfaceViewTest.h"
#include "tests/support/TouchInjector.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

constexpr const char* kHan = "\xE4\xB8\xAD";  // 中, three bytes

// The notices posted while it lives, as their texts.
class NoticeLog {
public:
    NoticeLog() { GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &NoticeLog::on); }
    ~NoticeLog() {
        GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &NoticeLog::on);
    }
    void on(const GameEvent& event) {
        texts.push_back(static_cast<const NoticeTextEvent&>(event).key);
    }
    std::vector<std::string> texts;
};

// Text boxes on the platform's own window: typed text and the keyboard go through the view and
// the IME dispatcher, touches through the GL view, frames through the director. The test plays
// the form that owns the boxes: a 96 x 64 layer holding them, with one ImeMutex whose update
// is scheduled.
class TextBoxes : public SurfaceViewTest {
protected:
    // The input popup read from the layout, holding a 96 x 80 form in its scroll view, shown and
    // settled; null when it cannot be read.
    InputLayer* openInputLayerWithAForm(const char* layoutText) {
        resources.write(InputLayer::kLayout, ccbwriter::compileLayoutText(layoutText));
        auto* layer = dynamic_cast<InputLayer*>(openPopup(InputLayer::kLayout, "InputLayer",
                                                          InputLayerLoader::loader(), scene, scene,
                                                          0, 1, 1, 2, 0));
        if (!layer) return nullptr;
        layer->clearContent();
        CCNode* content = CCNode::create();
        content->setContentSize(CCSize(96, 80));
        layer->scrollView()->addChild(content);
        layer->scrollView()->setContentSize(CCSize(96, 80));
        layer->setContent(content);
        layer->show(90);
        frames->step(20);
        return layer;
    }

    void SetUp() override {
        SurfaceViewTest::SetUp();
        std::vector<uint8_t> white(4 * 2 * 10, 255);
        resources.write(CursorTextBox::kCursorFrame, "");
        ASSERT_TRUE(RgbaImage(2, 10, white).writePng(resources.path(CursorTextBox::kCursorFrame)));
        resources.write("config/string/_index.xml", "<files><file name=\"ui\"/></files>");
        resources.write("config/string/ui.xml",
                        "<strings><string name=\"input_reach_max\" value=\"Too long\"/></strings>");
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
        scene = CCScene::create();
        form = CCLayer::create();
        scene->addChild(form);
        director->runWithScene(scene);
        mutex = ImeMutex::create();
        mutex->retain();
        director->getScheduler()->scheduleUpdateForTarget(mutex, 0, false);
        frames.emplace(0.01f);
        touches.emplace(glView);
        frames->step();
    }
    void TearDown() override {
        touches.reset();
        director->getScheduler()->unscheduleUpdateForTarget(mutex);
        mutex->release();
        frames.reset();
        SurfaceViewTest::TearDown();
        StringTable::shared().clear();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
    }

    // A box centred at y in the form; its touch area is a node of 40 x areaHeight points there.
    CursorTextBox* box(float y, bool masked = false, const char* text = "", float areaHeight = 16) {
        CursorTextBox* made = createCursorTextBox(text, "name", "Arial", 12, 0, masked);
        form->addChild(made);
        made->setPosition(CCPoint(48, y));
        CCNode* area = CCNode::create();
        area->setContentSize(CCSize(40, areaHeight));
        area->setAnchorPoint(CCPoint(0.5f, 0.5f));
        area->setPosition(CCPoint(48, y));
        form->addChild(area);
        made->setTouchArea(area);
        made->setImeMutex(mutex);
        return made;
    }
    void tap(const CCPoint& at) { touches->tap(1, at); }
    void typeAndPump(const char* text) {
        type(text);
        pumpEvents();
    }
    CCIMEDelegate* attached() const {
        return CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate();
    }
    static const char* shown(CursorTextBox* b) { return b->CCLabelTTF::getString(); }

    ResourceSandbox resources;
    std::optional<FrameStepper> frames;
    std::optional<TouchInjector> touches;
    CCScene* scene = nullptr;
    CCLayer* form = nullptr;
    ImeMutex* mutex = nullptr;
};

TEST(TextUnits, LatinLettersDigitsAndThreeMarksCountOneEverythingElseTwo) {
    struct Case {
        const char* text;
        int units;
    };
    const Case cases[] = {
        {"", 0},  {"azAZ09.@_", 9}, {" ", 2}, {kHan, 2}, {"a b", 4}, {"\xC3\xA9", 2},  // é
        {"-", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(textUnits(c.text), c.units) << c.text;
}

TEST_F(TextBoxes, TheWidthLimitTakesTwentyUnitsAndRefusesTheNextWithANotice) {
    NoticeLog notices;
    CursorTextBox* name = box(32);
    name->setMaxUnits(20);
    tap(CCPoint(48, 32));
    frames->step();
    ASSERT_EQ(attached(), name);
    typeAndPump("abcdefghij");
    typeAndPump("klmnopqrst");
    EXPECT_EQ(name->realText(), "abcdefghijklmnopqrst");
    EXPECT_TRUE(notices.texts.empty());
    typeAndPump("u");
    EXPECT_EQ(name->realText(), "abcdefghijklmnopqrst");
    EXPECT_STREQ(name->getString(), "abcdefghijklmnopqrst") << "the field refused it too";
    EXPECT_EQ(notices.texts, std::vector<std::string>{"Too long"});

    // Two units left: a space or a CJK character fits alone, never with a letter more.
    for (int i = 0; i < 2; ++i) press(SDLK_BACKSPACE);
    pumpEvents();
    EXPECT_EQ(name->realText(), "abcdefghijklmnopqr");
    typeAndPump(kHan);
    EXPECT_EQ(name->realText(), std::string("abcdefghijklmnopqr") + kHan);
    press(SDLK_BACKSPACE);
    pumpEvents();
    EXPECT_EQ(name->realText(), "abcdefghijklmnopqr") << "one character of three bytes went";
    typeAndPump(" ");
    typeAndPump("x");
    EXPECT_EQ(name->realText(), "abcdefghijklmnopqr ");
    EXPECT_EQ(notices.texts.size(), 2u);
}

TEST_F(TextBoxes, AFilterRefusesWhatItDoesNotLike) {
    CursorTextBox* code = box(32);
    code->setInputFilter(
        [](const std::string& text) { return text.find('!') == std::string::npos; });
    code->beginInput();
    typeAndPump("ab!");
    typeAndPump("cd");
    EXPECT_EQ(code->realText(), "cd");
}

TEST_F(TextBoxes, AMoveOfSixteenPointsIsADragAndFifteenATap) {
    CursorTextBox* name = box(32, false, "", 40);
    struct Case {
        float dx, dy;
        bool edits;
    };
    const Case cases[] = {{16, 0, false}, {0, -16, false}, {15, 0, true}, {-15, 15, true}};
    for (const Case& c : cases) {
        name->endInput();
        touches->down(1, CCPoint(48, 32));
        touches->up(1, CCPoint(48 + c.dx, 32 + c.dy));
        frames->step();
        EXPECT_EQ(name->isEditing(), c.edits) << c.dx << "," << c.dy;
    }
    // A drag neither begins nor ends editing.
    touches->down(1, CCPoint(48, 5));
    touches->up(1, CCPoint(48, 25));
    frames->step();
    EXPECT_TRUE(name->isEditing());
    // A tap elsewhere ends it.
    tap(CCPoint(48, 5));
    frames->step();
    EXPECT_FALSE(name->isEditing());
    EXPECT_EQ(attached(), nullptr);
}

// The sample layouts' touch areas are plain nodes anchored at their bottom left: a tap
// anywhere on such an area begins editing, as on one anchored at its centre, and a tap just
// off it ends it.
TEST_F(TextBoxes, ATapAnywhereOnTheTouchAreaBeginsEditingWhereverItsAnchorLies) {
    CursorTextBox* name = box(32);
    CCNode* area = CCNode::create();
    area->setContentSize(CCSize(40, 16));
    form->addChild(area);
    name->setTouchArea(area);
    struct Case {
        CCPoint anchor;
        CCPoint tap;
        bool edits;
    };
    // The area spans x 28 to 68 and y 24 to 40 in every case.
    const Case cases[] = {
        {{0, 0}, {60, 36}, true},  {{0, 0}, {30, 26}, true},       {{0, 0}, {48, 42}, false},
        {{0, 0}, {70, 32}, false}, {{0.5f, 0.5f}, {60, 36}, true}, {{0.5f, 0.5f}, {30, 26}, true},
        {{1, 1}, {60, 36}, true},  {{1, 1}, {26, 32}, false},
    };
    for (const Case& c : cases) {
        name->endInput();
        area->setAnchorPoint(c.anchor);
        area->setPosition(CCPoint(28 + 40 * c.anchor.x, 24 + 16 * c.anchor.y));
        tap(c.tap);
        frames->step();
        EXPECT_EQ(name->isEditing(), c.edits)
            << "anchor " << c.anchor.x << "," << c.anchor.y << " tap " << c.tap.x << "," << c.tap.y;
    }
    name->endInput();
}

TEST_F(TextBoxes, TappingTheSecondBoxOfAFormMovesEditingAfterTheNextFrameWithTheKeyboardUp) {
    CursorTextBox* first = box(48);
    CursorTextBox* second = box(16);
    tap(CCPoint(48, 48));
    EXPECT_FALSE(first->isEditing()) << "the mutex waits for its update";
    frames->step();
    ASSERT_EQ(attached(), first);
    pumpEvents();
    ASSERT_TRUE(surface->isFirstResponder());
    EXPECT_TRUE(first->cursor()->isVisible());

    std::vector<CursorTextBox*> begun;
    second->setOnBeginInput([&](CursorTextBox* b) { begun.push_back(b); });
    tap(CCPoint(48, 16));
    EXPECT_EQ(attached(), first);
    frames->step();
    pumpEvents();
    EXPECT_EQ(attached(), second);
    EXPECT_TRUE(surface->isFirstResponder()) << "the keyboard stayed up";
    EXPECT_EQ(begun, std::vector<CursorTextBox*>{second});
    EXPECT_FALSE(first->cursor()->isVisible());
    EXPECT_TRUE(second->cursor()->isVisible());
    typeAndPump("ok");
    EXPECT_EQ(second->realText(), "ok");
    EXPECT_EQ(first->realText(), "");
    EXPECT_STREQ(shown(first), "name") << "the idle empty box shows its placeholder";
}

TEST_F(TextBoxes, ReturnEndsEditingRunsTheCallbackAndAddsNothing) {
    CursorTextBox* name = box(32, false, "ab");
    int returns = 0;
    name->setOnReturn([&] { ++returns; });
    name->beginInput();
    pumpEvents();
    press(SDLK_RETURN);
    pumpEvents();
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(name->isEditing());
    EXPECT_EQ(attached(), nullptr);
    EXPECT_FALSE(surface->isFirstResponder());
    EXPECT_EQ(name->realText(), "ab");
    EXPECT_STREQ(name->getString(), "ab");
}

TEST_F(TextBoxes, AMaskedBoxShowsOneStarPerByte) {
    struct Case {
        const char* typed;
        const char* stars;
    };
    const Case cases[] = {{"abcdef", "******"}, {"\xC3\xA9", "**"}};
    for (const Case& c : cases) {
        CursorTextBox* password = box(32, true);
        password->beginInput();
        typeAndPump(c.typed);
        EXPECT_EQ(password->realText(), c.typed);
        EXPECT_STREQ(shown(password), c.stars);
        password->endInput();
        password->removeFromParentAndCleanup(true);
    }
}

TEST_F(TextBoxes, PlaceholderShowsOnlyWhileEmptyAndIdle) {
    CursorTextBox* empty = box(48);
    CursorTextBox* filled = box(16, false, "hi");
    EXPECT_STREQ(shown(empty), "name");
    EXPECT_STREQ(shown(filled), "hi");
    EXPECT_FALSE(empty->cursor()->isVisible());
    empty->beginInput();
    EXPECT_STREQ(shown(empty), "");
    EXPECT_TRUE(empty->cursor()->isVisible());
    empty->endInput();
    EXPECT_STREQ(shown(empty), "name");
    filled->beginInput();
    press(SDLK_BACKSPACE);
    press(SDLK_BACKSPACE);
    press(SDLK_BACKSPACE);  // one more than the text holds
    pumpEvents();
    EXPECT_EQ(filled->realText(), "");
    filled->endInput();
    EXPECT_STREQ(shown(filled), "name");
}

TEST_F(TextBoxes, DrawingCentresTheBoxUntilItIsWiderThanItsParentThenKeepsItsRightEnd) {
    CCNode* parent = CCNode::create();
    parent->setContentSize(CCSize(60, 20));
    form->addChild(parent);
    CursorTextBox* centred = createCursorTextBox("", "", "Arial", 12, 0, false);
    CursorTextBox* left = createCursorTextBox("", "", "Arial", 12, 0, false);
    left->setLeftAnchored(true);
    parent->addChild(centred);
    parent->addChild(left);
    for (const char* text : {"ab", "abcdefghijklmnopqrstuvwxyz"}) {
        centred->setString(text);
        left->setString(text);
        frames->step();
        const float w = centred->getContentSize().width;
        EXPECT_FLOAT_EQ(centred->getPositionX(), w > 60 ? 60 - w / 2 : 30) << text;
        EXPECT_FLOAT_EQ(left->getPositionX(), w > 60 ? 60 - w : 0) << text;
        EXPECT_FLOAT_EQ(centred->cursor()->getPositionX(), w) << text;
    }
}

// The account forms' popup: a 96 x 50 scroll view 4 points above the bottom, its close control
// at (90, 58).
constexpr const char* kInputLayout = R"(
node InputLayer {
  size contentSize 96 64 0
  node CCLayerColor { integer tag 9999 size contentSize 96 64 0 }
  node CCScrollView root mSV {
    position position 0 4 0
    size contentSize 96 50 0
    integerChoice direction 1
  }
  node CCControlButton {
    position position 90 58 0
    size preferedSize 6 6 0
    controlCallback ccControl "onClickedClose" 1 32
  }
}
)";

TEST_F(TextBoxes, TheInputLayerLiftsItsFormAboveTheKeyboardAndPutsItBack) {
    InputLayer* layer = openInputLayerWithAForm(kInputLayout);
    ASSERT_NE(layer, nullptr);
    CCScrollView* view = layer->scrollView();

    // The keyboard band covers the lowest 45% (28.8 points): the view shrinks to the 35.2
    // points above it, moves onto it and shows the top of the form.
    glView->setIMEKeyboardState(true);
    pumpEvents();
    EXPECT_FLOAT_EQ(view->getViewSize().height, 64 - 28.8f);
    EXPECT_FLOAT_EQ(view->getViewSize().width, 96);
    EXPECT_FLOAT_EQ(view->getPositionY(), 28.8f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 64 - 28.8f - 80);

    glView->setIMEKeyboardState(false);
    pumpEvents();
    EXPECT_FLOAT_EQ(view->getViewSize().height, 50);
    EXPECT_FLOAT_EQ(view->getPositionY(), 4);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);

    // Its close button turns the keyboard off and closes it.
    glView->setIMEKeyboardState(true);
    pumpEvents();
    tap(CCPoint(90, 58));
    frames->step();
    EXPECT_FALSE(surface->isFirstResponder());
    EXPECT_EQ(findPopup("InputLayer", scene), nullptr);
    pumpEvents();
}

// The same popup with its scroll view on a panel lower than the screen: 4 points above the
// panel's bottom, 40 high, the panel 48 high.
constexpr const char* kPanelInputLayout = R"(
node InputLayer {
  size contentSize 96 64 0
  node CCLayerColor {
    integer tag 9999
    size contentSize 96 48 0
    node CCScrollView root mSV {
      position position 0 4 0
      size contentSize 96 40 0
      integerChoice direction 1
    }
  }
}
)";

TEST_F(TextBoxes, TheInputLayerKeepsItsLiftedFormOnItsPanel) {
    InputLayer* layer = openInputLayerWithAForm(kPanelInputLayout);
    ASSERT_NE(layer, nullptr);
    CCScrollView* view = layer->scrollView();

    // Over the keyboard band (its top at 28.8) the view reaches the panel's top, not the
    // screen's, and shows the top of the form there, even where the form began sliding its
    // first box into the view as it was before the keyboard came.
    view->getContainer()->runAction(CCMoveTo::create(0.5f, CCPointZero));
    glView->setIMEKeyboardState(true);
    pumpEvents();
    frames->step(60);
    const CCRect box = nodeRectInWorld(view);
    const CCRect panel = nodeRectInWorld(view->getParent());
    EXPECT_FLOAT_EQ(box.getMinY(), 28.8f);
    EXPECT_FLOAT_EQ(box.getMaxY(), panel.getMaxY());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 48 - 28.8f - 80);

    glView->setIMEKeyboardState(false);
    pumpEvents();
    EXPECT_FLOAT_EQ(view->getViewSize().height, 40);
    EXPECT_FLOAT_EQ(view->getPositionY(), 4);
}

}  // namespace
