/*
 * Checks three ways of showing a message: the red or orange notice in the middle of a view, the
 * social cue box, and the notice board with its web page. Notices travel over the GameEventBus to
 * NoticeHost, which hands the text and a colour choice to CenterNoticeLayer. Social cues go
 * through showSocialCue and need a UI root that holds the box, while the board takes its address
 * from the client config by channel. Fades are measured by stepping frames for a given number of
 * seconds. The string table and client config are shared between tests, so they are cleared after
 * use.
 */
#include "game/ui/CenterNoticeLayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ClientConfig.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewLayer.h"
#include "game/foundation/WebViewPage.h"
#include "game/foundation/WebViewText.h"
#include "game/foundation/hashName.h"
#include "game/ui/CallboardLayer.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/openPopup.h"
#include "game/ui/readCCBIFitted.h"
#include "game/ui/readWithLoaders.h"
#include "game/ui/showSocialCue.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/UIRootScene.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackListServer.h"

namespace {

// The notice as the village and attack views hold it: read full-screen and unfitted with the
// view as owner, added at z-order 1000 under its tag, showing every NoticeTextEvent in red for
// flag 0 and orange otherwise.
class NoticeHost : public CCLayer {
public:
    static NoticeHost* create() {
        auto* host = new NoticeHost();
        host->init();
        host->autorelease();
        return host;
    }
    NoticeHost() {
        // Taken back in the destructor with the same three arguments; a subscription left behind
        // would leave the bus with a pointer to a deleted host.
        GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &NoticeHost::onNotice);
    }
    ~NoticeHost() override {
        GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &NoticeHost::onNotice);
    }
    bool init() override {
        if (!CCLayer::init()) return false;
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        library->registerCCNodeLoader("CenterNoticeLayer", CenterNoticeLayerLoader::loader());
        auto* reader = new CCBReader(library);
        reader->autorelease();
        CCNode* notice = readCCBIFitted(reader, "layout/common/tywz.ccbi", this, 1, 1, 0);
        // A layout that gives no node leaves the host without a notice while init still succeeds;
        // the fixture's set-up then stops on the missing notice.
        if (notice) addChild(notice, 1000, static_cast<int>(hashName("CenterNoticeLayer")));
        return true;
    }
    CenterNoticeLayer* notice() const {
        return dynamic_cast<CenterNoticeLayer*>(
            getChildByTag(static_cast<int>(hashName("CenterNoticeLayer"))));
    }
    void onNotice(const GameEvent& event) {
        // The cast holds because the host subscribes for NoticeTextEvent::kId alone.
        const auto& text = static_cast<const NoticeTextEvent&>(event);
        // The numbers are swapped on the way: event flag 0 becomes 1, which showText draws red,
        // and any other flag becomes 0, which it draws orange.
        if (CenterNoticeLayer* shown = notice()) shown->showText(text.key, text.flag == 0 ? 1 : 0);
    }
};

// The text written in the layout is there to be cleared: the first test expects an empty label
// after loading.
const char* const kNoticesNoticeLayout = R"(
node CenterNoticeLayer {
  size contentSize 100 100 1
  node CCLabelTTF root mNotice {
    position position 48 32 0
    text string "layout text"
    fontName fontName "DejaVuSans"
    scaledFloat fontSize 40 0
  }
}
)";

class CentreNotice : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/common/tywz.ccbi", kNoticesNoticeLayout);
        host = NoticeHost::create();
        scene->addChild(host);
        frames->step();
        ASSERT_NE(host->notice(), nullptr);
        label = host->notice()->noticeLabel();
    }
    // Pixels of the frame within 2 of the colour on each channel.
    int pixelsOf(const ccColor3B& colour) const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba p = pixel(x, y);
                if (std::abs(p.r - colour.r) <= 2 && std::abs(p.g - colour.g) <= 2 &&
                    std::abs(p.b - colour.b) <= 2)
                    ++count;
            }
        }
        return count;
    }

    NoticeHost* host = nullptr;
    CCLabelTTF* label = nullptr;
};

TEST_F(CentreNotice, StartsEmptyAndShowsRedForFlagZeroAndOrangeOtherwise) {
    EXPECT_STREQ(label->getString(), "");
    GameEventBus::instance()->post(NoticeTextEvent("MW", 0));
    frames->step();
    EXPECT_STREQ(label->getString(), "MW");
    // A lower bound, because the exact number of full-colour pixels depends on how the font is
    // drawn; the other colour has to be absent altogether.
    EXPECT_GT(pixelsOf(CenterNoticeLayer::kRed), 20);
    EXPECT_EQ(pixelsOf(CenterNoticeLayer::kOrange), 0);

    GameEventBus::instance()->post(NoticeTextEvent("MW", 1));
    frames->step();
    EXPECT_GT(pixelsOf(CenterNoticeLayer::kOrange), 20);
    EXPECT_EQ(pixelsOf(CenterNoticeLayer::kRed), 0);
}

TEST_F(CentreNotice, ShowsFiveSecondsThenFadesOutBySixAndAHalf) {
    host->notice()->showText("MW", 1);
    frames->stepBy(4.9f);
    EXPECT_EQ(label->getOpacity(), 255);
    frames->stepBy(0.85f);  // 5.75 s
    // The fade runs from 5 s to 6.5 s. At 5.75 s half of it is over, so half of 255 remains, 127
    // after rounding down.
    EXPECT_EQ(label->getOpacity(), 127);
    frames->stepBy(0.75f);
    EXPECT_EQ(label->getOpacity(), 0);
    frames->stepBy(10);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_STREQ(label->getString(), "MW") << "the text stays";
    EXPECT_EQ(pixelsOf(CenterNoticeLayer::kRed), 0);
}

TEST_F(CentreNotice, ASecondTextShowsFullyFiveSecondsMore) {
    host->notice()->showText("first", 1);
    frames->stepBy(3);
    host->notice()->showText("second", 0);
    frames->stepBy(4.9f);
    // This is 7.9 s after the first text, which would have been gone at 6.5 s, so full opacity
    // shows that the second text started the count anew.
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_STREQ(label->getString(), "second");
    frames->stepBy(0.85f);
    EXPECT_EQ(label->getOpacity(), 127);
}

// The client state posts its refusals by key, the screens post texts: a key of the string table
// shows the table's text, any other text shows as it is, a key the table lacks included.
TEST_F(CentreNotice, ShowsTheTextOfAStringTableKeyAndOtherTextsAsTheyAre) {
    resources.write("config/string/_index.xml", "<files><file name=\"ui\"/></files>");
    resources.write(
        "config/string/ui.xml",
        "<strings><string name=\"gold_not_enough\" value=\"Short of gold\"/></strings>");
    // The table is shared: it is cleared first so that only this test's entry counts, and cleared
    // at the end for the tests that follow.
    StringTable::shared().clear();
    EXPECT_TRUE(StringTable::shared().load());
    const struct {
        const char* posted;
        const char* shown;
    } cases[] = {
        {"gold_not_enough", "Short of gold"},
        {"Short of wood", "Short of wood"},
        {"lumber_not_enough", "lumber_not_enough"},
    };
    for (const auto& notice : cases) {
        // The label is checked as soon as post returns, with no frame between, because the bus
        // calls the host's handler during the post.
        GameEventBus::instance()->post(NoticeTextEvent(notice.posted, 0));
        EXPECT_STREQ(label->getString(), notice.shown) << notice.posted;
    }
    StringTable::shared().clear();
}

// The social cue box and the notice board, on the village.
class VillageNotices : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(lists.ok()) << lists.error();
        const std::string notice =
            "http://127.0.0.1:" + std::to_string(lists.port()) + LoopbackListServer::kNoticeTarget;
        // Two channels get an address, one the loopback server's page and the other a file
        // address; a channel without an option has none. The port is known only at run time, so
        // the text is put together here.
        resources.write(
            "config/client.xml",
            R"(<client><option name="callboard_url_91" value=")" + notice +
                R"("/>)"
                R"(<option name="callboard_url_qav" value="file:///etc/passwd"/></client>)");
        loadClientConfig();
        // The page's area is taller than the panel, room for a title line and a paragraph.
        writeLayout("layout/interface/gonggao.ccbi", R"(
node CallboardLayer {
  size contentSize 100 100 1
  node CCLayerColor {
    integer tag 9999
    size contentSize 60 40 0
    position position 18 12 0
    node CCNode root m_web_view_node { size contentSize 50 80 0 position position 5 5 0 }
    node CoverButton {
      position position 55 35 0
      node CCControlButton {
        integer tag 1000
        size preferedSize 10 10 0
        controlCallback ccControl "onClickedClose" 1 32
      }
      node CCNode { integer tag 2000 }
    }
  }
}
)");
    }
    void TearDown() override {
        CCHttpClient::destroyInstance();
        // The channel and the config outlive the fixture, so both are put back here; otherwise a
        // later test would start with this one's channel and addresses.
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        clientConfig().clear();
        UITest::TearDown();
    }
    void enterVillage() {
        // The director swaps scenes at the next frame, so the UI root is there only after the
        // step.
        director->replaceScene(UIRootScene::create());
        frames->step();
        ASSERT_NE(getUIRoot(), nullptr);
    }

    // The board's web view, once its page has been answered; null when the board has none.
    WebViewLayer* answeredPage(CallboardLayer* board) {
        // A node that never had a child has no array, which is why null is tested before the loop.
        CCArray* children = board->getWebViewNode()->getChildren();
        if (!children) return nullptr;
        for (CCObject* child : *children) {
            auto* page = dynamic_cast<WebViewLayer*>(child);
            if (!page) continue;
            // Stepping frames lets the answer come in. A page still loading when stepUntil gives
            // up fails the test but is returned all the same.
            EXPECT_TRUE(frames->stepUntil([page] { return !page->getBridge()->isLoading(); }));
            return page;
        }
        return nullptr;
    }

    // The loopback update server, which serves the sample's notice page.
    LoopbackListServer lists{4400};
};

// The cue box as the village reads it: one label, empty until a cue comes.
const char* const kCueLayout = R"(
node SocialCueBox {
  size contentSize 100 100 1
  node CCScale9Sprite root mPlate { }
  node CCLabelTTF root mNotice {
    position position 48 32 0
    text string "layout text"
    fontName fontName "DejaVuSans"
    scaledFloat fontSize 20 0
  }
}
)";

TEST_F(VillageNotices, ASocialCueNeedsTheVillageAndItsBox) {
    // The first two cues have nowhere to go, one for want of a UI root and the other for want of a
    // box, and must pass without effect.
    showSocialCue("outside the village");
    enterVillage();
    showSocialCue("no box yet");
    writeLayout("layout/common/sjlt.ccbi", kCueLayout);
    auto* box = dynamic_cast<SocialCueBox*>(readWithLoaders(
        {{"SocialCueBox", SocialCueBoxLoader::loader()}}, "layout/common/sjlt.ccbi", nullptr, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->notice()->getString(), "");
    getUIRoot()->addChild(box, 1000, static_cast<int>(hashName("SocialCueBox")));
    showSocialCue("friend online");
    EXPECT_STREQ(box->notice()->getString(), "friend online");
    EXPECT_EQ(box->notice()->getOpacity(), 255);
}

// A cue shows fully for 5 s (5 s included), fades over 1.5 s and stays at 0; a second cue
// 2 s after the first restarts the cycle, in the colour it is given.
TEST_F(VillageNotices, ASocialCueFadesFromFiveToSixAndAHalfSeconds) {
    enterVillage();
    writeLayout("layout/common/sjlt.ccbi", kCueLayout);
    auto* box = dynamic_cast<SocialCueBox*>(readWithLoaders(
        {{"SocialCueBox", SocialCueBoxLoader::loader()}}, "layout/common/sjlt.ccbi", nullptr, 0));
    ASSERT_NE(box, nullptr);
    getUIRoot()->addChild(box, 1000, static_cast<int>(hashName("SocialCueBox")));
    CCLabelTTF* label = box->notice();
    struct Case {
        float at;
        int opacity;
    };
    showSocialCue("one");
    float now = 0;
    for (const Case c :
         {Case{0.1f, 255}, Case{4.9f, 255}, Case{5.75f, 127}, Case{6.5f, 0}, Case{9.0f, 0}}) {
        // The times count from the cue, so each step covers only the difference: from 4.9 to 5.75
        // is a step of 0.85.
        frames->stepBy(c.at - now);
        now = c.at;
        EXPECT_EQ(label->getOpacity(), c.opacity) << c.at;
    }

    box->showText("two", SocialCueBox::kFaultColour);
    frames->stepBy(2.0f);
    showSocialCue("three");
    frames->stepBy(4.9f);
    EXPECT_STREQ(label->getString(), "three");
    // By now 6.9 s have passed since the text "two", whose fade would have ended at 6.5 s, so only
    // a restart explains full opacity.
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_EQ(label->getColor().g, 0);
    frames->stepBy(1.7f);
    EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(VillageNotices, TheBoardShowsTheTextOfItsChannelsPage) {
    const std::string& html = lists.noticePage();
    // The expected text comes from the server's own page through WebViewPage, so a changed sample
    // page needs no change here. Paragraphs are joined with a line break between them, none at the
    // start or end.
    const WebViewPage notice = WebViewPage::fromHtml(html.data(), html.size());
    ASSERT_FALSE(notice.title.empty());
    ASSERT_FALSE(notice.paragraphs.empty());
    std::string lines;
    for (const std::string& paragraph : notice.paragraphs)
        lines += (lines.empty() ? "" : "\n") + paragraph;

    struct Case {
        int32_t channel;
        bool page;   // an address for the channel
        bool shown;  // its text on the board
    };
    const Case cases[] = {
        {1, true, true},    // the loopback server's notice
        {3, false, false},  // no address for the channel: an empty board
        {9, true, false},   // not a web address: nothing fetched, nothing shown
    };
    enterVillage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        AccountPlatform::instance()->setChannelId(c.channel);
        CallboardLayer* board = CallboardLayer::open(getUIRoot(), true);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->isVisible());
        EXPECT_EQ(board->getOpacity(), CallboardLayer::kDim);
        WebViewLayer* page = answeredPage(board);
        // The address decides whether there is a web view at all: the file address still gets one,
        // which then stays without text.
        ASSERT_EQ(page != nullptr, c.page);
        if (page) {
            EXPECT_EQ(page->getBridge()->isUserInteractionEnabled(), c.shown);
            const WebViewText* text = nullptr;
            if (page->getChildren())
                for (CCObject* child : *page->getChildren())
                    if (!text) text = dynamic_cast<WebViewText*>(child);
            ASSERT_EQ(text != nullptr, c.shown);
            if (text) {
                ASSERT_NE(text->getTitleLabel(), nullptr);
                EXPECT_EQ(text->getTitleLabel()->getString(), notice.title);
                ASSERT_NE(text->getBodyLabel(), nullptr);
                EXPECT_EQ(text->getBodyLabel()->getString(), lines);
            }
        }
        // The board was opened to pop in, so it gets twenty frames before the tap.
        frames->step(20);
        // The panel's corner (18, 12) plus the close button's place in it (55, 35) gives (73, 47).
        touches->tap(0, CCPoint(73, 47));
        frames->step();
        EXPECT_EQ(findPopup("CallboardLayer", nullptr), nullptr) << "its close button closes it";
    }
}

TEST_F(VillageNotices, TheLoginScreensBoardShowsAsItsSceneEnters) {
    CCScene* login = CCScene::create();
    CallboardLayer* board = CallboardLayer::open(login, false);
    ASSERT_NE(board, nullptr);
    // With false the board does not pop in, so it has its full dimming after two frames, without
    // the longer wait the village case makes before its tap.
    EXPECT_FALSE(board->popsIn());
    director->replaceScene(login);
    frames->step(2);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->getOpacity(), CallboardLayer::kDim);
}

}  // namespace
