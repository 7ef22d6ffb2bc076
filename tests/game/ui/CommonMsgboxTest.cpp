/*
 * Opens message boxes and notices from layouts written by the test, taps them, and checks the
 * answers, the shielding of what lies beneath and the state they change. Answers listens on the
 * event bus and turns each result into one line of text, so order, tag and the number of open
 * nodes are compared together. Layouts that cannot be read yield a null pointer, while a readable
 * box layout without its required members traps. Two smaller parts check a menu that starts hidden
 * and a notice bound to a mark in the player state.
 */
#include "game/ui/CommonMsgbox.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "game/ui/PopMenu.h"
#include "game/ui/openPopup.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/TouchProbe.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"

namespace {

using msgbox_layouts::kCancel;
using msgbox_layouts::kOk;
using msgbox_layouts::kOutside;

// The answers of the boxes, each with the number of boxes still on the scene when it came.
class Answers : public CCObject {
public:
    // Both kinds of result are subscribed here and removed in the destructor with the same
    // arguments, since the bus would otherwise go on calling a destroyed object.
    explicit Answers(CCNode* scene) : m_scene(scene) {
        GameEventBus::instance()->subscribe(MsgboxResultEvent::kId, this, &Answers::onResult);
        GameEventBus::instance()->subscribe(MsgboxExResultEvent::kId, this, &Answers::onResultEx);
    }
    ~Answers() override {
        GameEventBus::instance()->unsubscribe(MsgboxResultEvent::kId, this, &Answers::onResult);
        GameEventBus::instance()->unsubscribe(MsgboxExResultEvent::kId, this, &Answers::onResultEx);
    }
    void onResult(const GameEvent& event) {
        const auto& answer = static_cast<const MsgboxResultEvent&>(event);
        // The count takes in every child of the scene, so the probe is included: "open 3" means
        // two boxes and the probe. It is read while the event is being sent, which shows that the
        // box answers before it leaves the scene.
        lines.push_back("ok " + std::to_string(answer.ok) + " tag " + std::to_string(answer.tag) +
                        " open " + std::to_string(m_scene->getChildrenCount()));
    }
    void onResultEx(const GameEvent& event) {
        const auto& answer = static_cast<const MsgboxExResultEvent&>(event);
        lines.push_back("ex tag " + std::to_string(answer.tag) + " open " +
                        std::to_string(m_scene->getChildrenCount()));
    }

    std::vector<std::string> lines;

private:
    CCNode* m_scene;
};

class Msgboxes : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/interface/tyjm.ccbi", msgbox_layouts::kCommonMsgbox);
        writeLayout("layout/interface/tyjm_xg.ccbi", msgbox_layouts::kCommonMsgboxEx);
        // A full-screen probe under the boxes counts the touches it claims; as long as claimed
        // stays 0, no tap got past a box.
        beneath = TouchProbe::create(3, kWidth, kHeight);
        beneath->ignoreAnchorPointForPosition(true);
        scene->addChild(beneath);
        // Built after the base has made the scene and, in TearDown, destroyed before the base
        // takes it down, because Answers keeps a bare pointer to it.
        answers.emplace(scene);
        defence.emplace();
        frames->step();
    }
    void TearDown() override {
        answers.reset();
        defence.reset();
        UITest::TearDown();
    }

    void tap(const CCPoint& point) {
        touches->tap(0, point);
        frames->step();
    }
    // The boxes on the scene, the probe beneath not counted.
    unsigned boxes() const { return scene->getChildrenCount() - 1; }

    TouchProbe* beneath = nullptr;
    std::optional<Answers> answers;
    std::optional<DefenceTimeManager> defence;
};

TEST_F(Msgboxes, EachBoxAnswersWithItsTagWhileStillOpen) {
    // Both boxes carry the same tag, so the answer and the count tell them apart: the second is
    // confirmed at 3, the first cancelled at 2.
    CommonMsgbox* first = CommonMsgbox::show(scene, 100, "notice", "first");
    CommonMsgbox* second = CommonMsgbox::show(scene, 100, "notice", "second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getZOrder(), 100);
    EXPECT_EQ(first->getTag(), 100);
    EXPECT_STREQ(second->textLabel()->getString(), "second");
    EXPECT_STREQ(second->titleLabel()->getString(), "notice");
    EXPECT_TRUE(second->isVisible());
    frames->step(20);

    tap(kOk);  // the newest box is on top
    tap(kCancel);
    EXPECT_EQ(answers->lines,
              (std::vector<std::string>{"ok 1 tag 100 open 3", "ok 0 tag 100 open 2"}));
    EXPECT_EQ(boxes(), 0u);
    EXPECT_EQ(beneath->claimed, 0);
}

TEST_F(Msgboxes, AnOutsideTapClosesTheTwoButtonBoxSilentlyAndNeverTheOkBox) {
    // The one-button box goes in first and lies beneath, so the first outside tap meets the
    // two-button box and the following two meet this one.
    ASSERT_NE(CommonMsgboxEx::show(scene, 999, "notice", "notice_idle"), nullptr);
    ASSERT_NE(CommonMsgbox::show(scene, 0, "notice", "text"), nullptr);
    frames->step(20);
    tap(kOutside);
    EXPECT_EQ(boxes(), 1u);
    tap(kOutside);
    tap(kOutside);
    EXPECT_EQ(boxes(), 1u);
    EXPECT_TRUE(answers->lines.empty());
    EXPECT_EQ(beneath->claimed, 0) << "nothing beneath a box sees a touch";

    tap(kOk);
    EXPECT_EQ(answers->lines, std::vector<std::string>{"ex tag 999 open 2"});
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(Msgboxes, OnlyConfirmingTheProtectionWarningEndsTheProtection) {
    struct Case {
        int32_t tag;
        bool warned;
        CCPoint where;
        bool ended;
        bool warnedAfter;
    };
    // Tag 100 is the protection warning. Its first row starts with duration 3600 and the mark set,
    // and OK brings start, duration and mark to 0; cancel and the outside tap clear only the mark.
    // With tag 300 even OK leaves protection and mark as they were.
    const Case cases[] = {
        {100, true, kOk, true, false},
        {100, true, kCancel, false, false},
        {100, true, kOutside, false, false},  // closed without an answer
        {100, false, kOk, false, false},
        {300, true, kOk, false, true},  // another box leaves the mark alone
        {300, true, kCancel, false, true},
    };
    const tagDWORDTime start = ServerClock::instance()->now();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.warned << " " << c.where.x);
        defence->set(start, 3600);
        defence->lostPending = c.warned;
        ASSERT_NE(CommonMsgbox::show(scene, c.tag, "notice", "notice_lost_def"), nullptr);
        frames->step(20);
        tap(c.where);
        EXPECT_EQ(boxes(), 0u);
        EXPECT_EQ(defence->duration(), c.ended ? 0 : 3600);
        EXPECT_EQ(defence->start().value(), c.ended ? 0u : start.value());
        EXPECT_EQ(defence->lostPending, c.warnedAfter ? 1 : 0);
    }
}

TEST_F(Msgboxes, ABoxThatCannotBeReadOpensNothing) {
    // Three failures that give null: no scene to open in, an empty file and a file that cannot be
    // parsed.
    EXPECT_EQ(CommonMsgbox::show(nullptr, 0, "notice", "text"), nullptr);
    resources.write("layout/interface/tyjm.ccbi", "");
    resources.write("layout/interface/tyjm_xg.ccbi", "broken");
    EXPECT_EQ(CommonMsgbox::show(scene, 0, "notice", "text"), nullptr);
    EXPECT_EQ(CommonMsgboxEx::show(scene, 0, "notice", "text"), nullptr);
    EXPECT_EQ(boxes(), 0u);

    // From here the layouts can be read but do not fit: one holds only a title, the other has a
    // plain node as mContext. That counts as a programming error and traps.
    writeLayout("layout/interface/tyjm.ccbi",
                "node CommonMsgbox { node CCLabelTTF root mTitle { } }");
    EXPECT_TRAPS(CommonMsgbox::show(scene, 0, "notice", "text"));
    writeLayout("layout/interface/tyjm_xg.ccbi",
                "node CommonMsgboxEx { node CCLabelTTF root mTitle { }\n"
                "  node CCNode root mContext { } }");
    EXPECT_TRAPS(CommonMsgboxEx::show(scene, 0, "notice", "text"));
}

TEST_F(Msgboxes, PopMenuStartsHidden) {
    writeLayout("layout/common/see_btn.ccbi", "node CCNode { node PopMenu { integer tag 999 } }");
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // Registered before the read so that the reader can build a PopMenu for the node. The layout
    // says nothing about visibility, so the hidden state comes from the class or its loader.
    library->registerCCNodeLoader("PopMenu", PopMenuLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    CCNode* root = reader->readNodeGraphFromFile("layout/common/see_btn.ccbi");
    ASSERT_NE(root, nullptr);
    auto* menu = dynamic_cast<PopMenu*>(root->getChildByTag(999));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
}

// The data-error notice with its one button at (48, 32).
const char kNoticeLayout[] = R"(
node ModuleNoticeLayer {
  size contentSize 100 100 1
  node CCLayerColor {
    integer tag 9999
    size contentSize 60 40 0
    position position 18 12 0
    node CCLabelTTF root mTitle { }
    node CCLabelTTF root mContext { }
    node CCControlButton {
      position position 30 20 0
      size preferedSize 10 10 0
      controlCallback ccControl "onModule" 1 32
    }
  }
}
)";

// The data-error notice under a view.
class DataErrorNotice : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/interface/currency.ccbi", kNoticeLayout);
        player.emplace();
        // This mark lets the notice open; with 0 it stays closed, as the last test shows.
        player->dataErrorShown = 1;
    }
    void TearDown() override {
        player.reset();
        UITest::TearDown();
    }
    std::optional<PlayerState> player;
};

TEST_F(DataErrorNotice, OpensOnceRefreshesAndResynchronises) {
    ModuleNoticeLayer* notice = ModuleNoticeLayer::open(scene);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getZOrder(), 2);
    EXPECT_EQ(notice->getTag(), static_cast<int>(hashName("ModuleNoticeLayer")));
    EXPECT_EQ(notice->getOpacity(), 0) << "no dim";
    const std::string warning = notice->textLabel()->getString();
    // A foreign text makes the refresh visible: the second open must return the same node, add no
    // child and put the warning back.
    notice->textLabel()->setString("changed");
    EXPECT_EQ(ModuleNoticeLayer::open(scene), notice);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(notice->textLabel()->getString(), warning);
    EXPECT_NE(warning.find("warning_context"), std::string::npos);

    frames->step(20);
    touches->tap(0, CCPoint(2, 2));
    frames->step();
    EXPECT_EQ(findPopup("ModuleNoticeLayer", scene), notice) << "an outside tap leaves it";

    // The counter is a shared instance, so the test compares with the count before the press and
    // not with a fixed number.
    const int requests = SynchronizationRequests::instance()->count();
    // The button sits at (30, 20) in a panel at (18, 12): 18 + 30 = 48 and 12 + 20 = 32.
    touches->tap(0, CCPoint(48, 32));
    frames->step();
    EXPECT_EQ(SynchronizationRequests::instance()->count(), requests + 1);
    EXPECT_EQ(SynchronizationRequests::instance()->lastMode(), 2);
    EXPECT_EQ(player->dataErrorShown, 0);
}

// A notice that cannot be read is logged and opens nothing; the mark stays, so the notice opens
// once its layout can be read.
TEST_F(DataErrorNotice, NothingWithoutTheMarkOrWithoutItsLayout) {
    player->dataErrorShown = 0;
    EXPECT_EQ(ModuleNoticeLayer::open(scene), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    player->dataErrorShown = 1;
    for (const char* bytes : {"", "broken"}) {
        resources.write("layout/interface/currency.ccbi", bytes);
        // Captured anew in each round, so that the message for the empty file cannot count for the
        // broken one.
        testing::internal::CaptureStdout();
        EXPECT_EQ(ModuleNoticeLayer::open(scene), nullptr) << bytes;
        EXPECT_NE(testing::internal::GetCapturedStdout().find("currency.ccbi cannot be read"),
                  std::string::npos)
            << bytes;
        EXPECT_EQ(scene->getChildrenCount(), 0u) << bytes;
        EXPECT_EQ(player->dataErrorShown, 1) << bytes;
    }
    // A missing file is the third case; the mark is not used up by these failures, which is why
    // the last open succeeds without setting it again.
    std::remove(resources.path("layout/interface/currency.ccbi").c_str());
    EXPECT_EQ(ModuleNoticeLayer::open(scene), nullptr) << "missing";
    writeLayout("layout/interface/currency.ccbi", kNoticeLayout);
    EXPECT_NE(ModuleNoticeLayer::open(scene), nullptr);
}

}  // namespace
