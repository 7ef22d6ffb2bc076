/*
 * Drives the scrolling announcement strip from a network message to its end, checking the label's
 * position, width and text. An announcement goes from the loopback server over TCP to the client
 * session and reaches the label while the test steps frames. Two clocks matter: frames move the
 * label, while the server clock, which only advanceClock moves during a test, decides whether
 * another pass begins and when the strip clears. The local clock is a lambda that points at the
 * fixture, so tear-down has to take it away.
 */
#include "game/ui/ScrollTextBox.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ServerClock.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/ScrollTextFrame.h"
#include "game/ui/readCCBIFitted.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// Has to agree with the fontSize in the strip's layout, since the expected widths are multiples of
// it.
constexpr float kFontSize = 20;

// The strip's layout: the box inside the scroll view, its label of font size 20 and height 24.
const char* const kStripLayout = R"(
node ScrollTextFrame {
  size contentSize 100 100 1
  node CCScrollView root mSV {
    size contentSize 96 24 0
    node ScrollTextBox {
      node CCLabelTTF {
        integer tag 2000
        fontName fontName "DejaVuSans"
        scaledFloat fontSize 20 0
        size dimensions 0 24 0
      }
    }
  }
}
)";

// The strip as the village and attack views hold it: read full-screen and unfitted with the
// view as owner, at z-order 1000 under its tag. The game session is connected to the loopback
// game server over TCP, and the server clock stands still until the test moves it.
class Marquee : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/common/horseracelight_glide.ccbi", kStripLayout);
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        library->registerCCNodeLoader("ScrollTextFrame", ScrollTextFrameLoader::loader());
        library->registerCCNodeLoader("ScrollTextBox", ScrollTextBoxLoader::loader());
        auto* reader = new CCBReader(library);
        reader->autorelease();
        CCNode* strip =
            readCCBIFitted(reader, "layout/common/horseracelight_glide.ccbi", scene, 1, 1, 0);
        ASSERT_NE(strip, nullptr);
        scene->addChild(strip, 1000, static_cast<int>(hashName("ScrollTextFrame")));
        auto boxes = nodesOf<ScrollTextBox>(strip);
        ASSERT_EQ(boxes.size(), 1u);
        box = boxes[0];
        label = box->getLabel();
        ASSERT_NE(label, nullptr);

        clock = tagDWORDTime(2026, 6, 1, 12, 0, 0);
        ServerClock::instance()->setLocalClock([this] { return clock; });
        ServerClock::instance()->set(clock);
        ASSERT_TRUE(server.ok());
        connectGameSession(server.port());
        // A failed assertion inside a helper returns from that helper only, so set-up has to ask
        // and stop by itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(server.waitForClient(5000));
    }
    void TearDown() override {
        SimpleNetSession::instance()->close();
        ServerClock::instance()->setLocalClock(nullptr);
        UITest::TearDown();
    }

    // Sends the announcement (the whole 256-byte text field given) and runs frames until the
    // label shows it.
    void announce(const std::string& field, uint32_t interval, uint32_t duration) {
        NetWriter message("NET_SIS_notify_marquee", MarqueeAnnouncement::kMessageBytes);
        // Copies at most the field's 256 bytes and adds no terminator, so a text of 256 characters
        // fills the field to its last byte.
        message.bytesAt(MarqueeAnnouncement::kTextOffset, field.data(),
                        std::min(field.size(), MarqueeAnnouncement::kTextBytes));
        message.u32At(MarqueeAnnouncement::kIntervalOffset, interval);
        message.u32At(MarqueeAnnouncement::kDurationOffset, duration);
        const std::string shown = field.substr(0, field.find('\0'));
        ASSERT_TRUE(server.sendFrame({message.bytes()}));
        // Waits on the text alone, so an announcement equal to the text already shown would count
        // as arrived at once. The tests therefore give a new text at each call.
        ASSERT_TRUE(frames->stepUntil([&] { return shown == label->getString(); }));
    }
    void advanceClock(uint32_t seconds) { tagDWORDTime::addSeconds(clock, clock, seconds); }
    // Frames until the pass ends; their number.
    int framesToPassEnd() {
        // A pass already over gives 0. The limit keeps a pass that never ends from hanging the
        // test.
        int count = 0;
        while (!box->isPassDone() && count < 100000) {
            frames->step();
            ++count;
        }
        return count;
    }
    // Where a pass begins for a label this wide: width 200 gives 100 + 620 = 720, width 100 gives
    // 670.
    static float start(float width) { return static_cast<float>(width * 0.5 + 620.0); }

    LoopbackGameServer server;
    ScrollTextBox* box = nullptr;
    CCLabelTTF* label = nullptr;
    tagDWORDTime clock;
};

TEST_F(Marquee, TenCharactersMakeOnePassThenTheStripClears) {
    announce("ABCDEFGHIJ", 0, 0);
    EXPECT_FLOAT_EQ(label->getDimensions().width, 10 * kFontSize);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 10 * kFontSize);
    EXPECT_FLOAT_EQ(label->getDimensions().height, 24);
    EXPECT_EQ(label->getHorizontalAlignment(), 0);
    // The box moved before the session brought the text in that frame: it starts on the next.
    EXPECT_FLOAT_EQ(label->getPositionX(), start(200));
    EXPECT_FLOAT_EQ(start(200), 5 * kFontSize + 620);
    frames->step(10);
    EXPECT_NEAR(label->getPositionX(), start(200) - 10 * 1.2, 1e-3);

    // From 720 to below -100 at 1.2 a frame.
    EXPECT_EQ(framesToPassEnd() + 10, 684);
    // The distance is 820, and 820 / 1.2 is 683.3: after 683 frames the label is at -99.6, after
    // 684 at -100.8. The ten frames stepped earlier are part of the 684.
    EXPECT_LT(label->getPositionX(), -100);
    frames->step(5);
    EXPECT_TRUE(box->isActive()) << "still within its second";
    EXPECT_STREQ(label->getString(), "ABCDEFGHIJ");
    // With a duration of 0, one second on the server clock is enough to end the announcement; the
    // frames stepped before it did not count as time.
    advanceClock(1);
    frames->step();
    EXPECT_FALSE(box->isActive());
    EXPECT_STREQ(label->getString(), "");
    const float x = label->getPositionX();
    advanceClock(10);
    frames->step(5);
    EXPECT_EQ(label->getPositionX(), x) << "no second pass";
}

TEST_F(Marquee, WidthCountsMultiByteCharactersOfTheTextOnly) {
    struct Case {
        std::string field;
        float widthInFontSizes;
    };
    // A one-byte character counts one font size, and each byte of a longer character half of one.
    // Four three-byte characters are 12 bytes, so 6; AB plus a two-byte character is 2 + 1 = 3.
    // The third case needs its explicit length of 17, or the string would end at the zero byte.
    const Case cases[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6", 6},  // four three-byte characters
        {"AB\xC3\xA9", 3},                                        // one two-byte character
        // Bytes after the terminator are neither text nor width.
        {std::string("ABCDEFGHIJ\0\xE4\xB8\xAD\xE6\x96\x87", 17), 10},
        {std::string(256, 'W'), 256},  // a field without terminator: all of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthInFontSizes);
        announce(c.field, 0, 0);
        EXPECT_FLOAT_EQ(label->getDimensions().width, c.widthInFontSizes * kFontSize);
    }
}

TEST_F(Marquee, ANewAnnouncementRestartsAtTheRightEdge) {
    announce("first", 0, 60);
    frames->step(100);
    EXPECT_LT(label->getPositionX(), start(100) - 100);
    announce("second!", 0, 60);
    // Seven characters are 140 wide, so the restart is at 690; no frame has moved the label since
    // the text came.
    EXPECT_FLOAT_EQ(label->getPositionX(), start(140));
    EXPECT_TRUE(box->isActive());
}

TEST_F(Marquee, IntervalZeroRepeatsUntilTheDurationHasPassed) {
    announce("ABCDEFGHIJ", 0, 5);
    framesToPassEnd();
    frames->step(3);
    EXPECT_TRUE(box->isPassDone()) << "waits within the second its pass began";
    // Interval 0 still does not restart at once: the next pass waits until the server clock leaves
    // the second in which the last one began.
    advanceClock(1);
    frames->step();
    EXPECT_FALSE(box->isPassDone());
    EXPECT_NEAR(label->getPositionX(), start(200), 1e-3);
    EXPECT_GT(framesToPassEnd(), 600);
    // The clock now stands 3 s after the announcement, within the duration of 5, so a further pass
    // is due.
    advanceClock(2);
    frames->step();
    EXPECT_FALSE(box->isPassDone()) << "a third pass, 3 s after the first";
    framesToPassEnd();
    advanceClock(3);  // 6 s after the announcement
    frames->step();
    EXPECT_FALSE(box->isActive());
    EXPECT_STREQ(label->getString(), "");
}

TEST_F(Marquee, AnAnnouncementOfAnotherSizeIsDropped) {
    // The text is written at its usual place, so a strip that ignored the message's size would
    // show it.
    NetWriter shortMessage("NET_SIS_notify_marquee", 276);
    shortMessage.textAt(MarqueeAnnouncement::kTextOffset, MarqueeAnnouncement::kTextBytes, "short");
    ASSERT_TRUE(server.sendFrame({shortMessage.bytes()}));
    frames->step(20);
    EXPECT_FALSE(box->isActive());
    EXPECT_STREQ(label->getString(), "");
    EXPECT_TRUE(SimpleNetSession::instance()->isConnected());
}

TEST_F(Marquee, AStripWithoutItsPartsIsAProgrammingError) {
    // Created without a layout, neither object has the child nodes it looks for, so telling it
    // that loading is done traps.
    EXPECT_TRAPS(ScrollTextBox::create()->onNodeLoaded(nullptr, nullptr));
    EXPECT_TRAPS(ScrollTextFrame::create()->onNodeLoaded(nullptr, nullptr));
}

}  // namespace
