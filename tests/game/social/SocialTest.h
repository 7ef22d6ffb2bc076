/*
 * Builds the world the social screen tests run in: layouts, strings and pictures written as test
 * resources, the data stores, and a game session connected to a loopback server. A test delivers
 * server replies as frames, steps the engine until they have been dispatched, then reads either
 * the panel's nodes or the requests the server received. The stores, the scene and the session are
 * alive together during a test, and teardown takes the scene away first because its nodes work on
 * the stores. Time comes from fixture fields, so a test moves it by assignment instead of waiting.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCScene.h"
#include "engine/CCTouch.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroData.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/data/VisitStore.h"
#include "game/data/f_filter_data.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/social/ChatMenuLayer.h"
#include "game/social/FriendGroupButton.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/openSocialMainLayer.h"
#include "game/social/socialStoreScreens.h"
#include "game/social/world_chat_text.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/social/FriendLayouts.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackSocial.h"

namespace ls = loopbacksocial;

// The social screens' test world, shared by their test files.
namespace social_test {

// SetUp writes this id into the player record, so a chat line or friend request carrying it counts
// as the player's own. Other players in a test need a different id.
inline constexpr uint32_t kOwnId = 1001;
inline constexpr uint32_t kBob = 5;

// A village scene of the test's own: a full-screen UI root with the cue box.
class RootScene : public CCScene, public VillageScene {
public:
    // The scene is returned autoreleased, so it lives on only once the director takes it. The root
    // layer copies the visible size at this moment; after a change of the design resolution a new
    // scene has to be created, as the wide-screen test does through enterRoot.
    static RootScene* create() {
        auto* scene = new RootScene();
        scene->init();
        scene->autorelease();
        scene->m_root = CCLayer::create();
        scene->m_root->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
        scene->addChild(scene->m_root);
        return scene;
    }
    CCLayer* uiRoot() const override { return m_root; }

private:
    // Borrowed: the scene holds the layer as its child, so the pointer is good for as long as the
    // scene lives.
    CCLayer* m_root = nullptr;
};

// The panel: its pages, tab counters, dots and highlights, the three lists of 500 x 300 and the
// world chat: "chat_sv" of the given view height at (0, 50) in "chat_node" at (100, 200), whose
// height is 0, and "chat_input" of 400 x 30 at (300, 40) in it.
inline std::string panelLayout(float chatHeight) {
    // Each tab gets a counter, a dot and a highlight, named by the tab plus "_num", "_hong" and
    // "_select". The counters start as "x", so a test that reads "0" knows the panel wrote it.
    std::string tabs;
    for (const char* tab : {"friend", "chat", "clock", "info"}) {
        const std::string t = tab;
        tabs += "  node CCLabelTTF root " + t +
                "_num { fontName fontName \"DejaVuSans\" text string \"x\" }\n";
        for (const char* kind : {"_hong", "_select"})
            tabs += "  node CCScale9Sprite root " + t + kind +
                    " { spriteFrame spriteFrame \"\" \"dot.png\" size preferedSize 10 10 0 }\n";
    }
    const auto list = [](const char* name) {
        return std::string("    node CCScrollView root ") + name +
               " { size contentSize 500 300 0 check clipsToBounds 1 integerChoice direction 1 }\n";
    };
    // The positions feed numbers the tests expect. The input's lower edge lies at 200 + 40 - 15 =
    // 225, from chat_node's y, the input's y and half its height of 30, so a keyboard 400 high
    // shifts it by 400 - 225 = 175. Moving one of these nodes means working out that shift again.
    return "node SocialMainLayer {\n  size contentSize 100 100 1\n" + tabs +
           "  node CCScale9Sprite root new_num_back { spriteFrame spriteFrame \"\" \"dot.png\" }\n"
           "  node CCLabelTTF root new_num { fontName fontName \"DejaVuSans\" text string \"\" }\n"
           "  node CCLabelTTF root friend_num_online { fontName fontName \"DejaVuSans\" }\n"
           "  node CCNode root friend_node {\n" +
           list("friend_sv_all") + "  }\n  node CCNode root info_node {\n" + list("info_sv") +
           "  }\n  node CCNode root clock_node {\n" + list("group_sv") +
           "  }\n  node CCNode root setting_node {\n"
           "    node SlideControl root m_hero_list { position position 0 400 0 size contentSize "
           "600 120 0 check clipsToBounds 1 integerChoice direction 0 }\n"
           "    node CCNode root set_sign_back { position position 50 300 0 size contentSize 420 "
           "40 0 }\n  }\n"
           "  node CCNode root chat_node {\n    position position 100 200 0\n"
           "    size contentSize 800 0 0\n"
           "    node CCScrollView root chat_sv { position position 0 50 0 size contentSize 600 " +
           std::to_string(chatHeight) +
           " 0 check clipsToBounds 1 integerChoice direction 1 }\n"
           "    node CCNode root chat_input { position position 300 40 0 size contentSize 400 "
           "30 0 }\n  }\n}\n";
}

// The label's layout text gives the line its width.
inline const char* const kLineLayout = R"(
node world_chat_text {
  node CCLabelTTF root name {
    fontName fontName "DejaVuSans"
    scaledFloat fontSize 12 0
    text string "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"
  }
}
)";
// The callback names tie each button to a handler of the menu and have to stay equal to the names
// it answers to, such as "onClickedSee".
inline const char* const kMenuLayout = R"(
node ChatMenuLayer {
  size contentSize 100 100 1
  node CCNode {
    integer tag 9999
    size contentSize 120 100 0
    node CCControlButton root mSee { size preferedSize 100 40 0 controlCallback ccControl "onClickedSee" 1 32 }
    node CCControlButton root mAdd { size preferedSize 100 40 0 controlCallback ccControl "onClickedAdd" 1 32 }
  }
}
)";
// The notice starts empty, so a text found in it was put there by a cue.
inline const char* const kCueLayout = R"(
node SocialCueBox {
  node CCScale9Sprite root mPlate { }
  node CCLabelTTF root mNotice { fontName fontName "DejaVuSans" text string "" }
}
)";
// Many values repeat their key, so a test can tell which cue was shown by comparing the label with
// the key, as with "chat_ban". The others hold a format: "%d online" with one friend online reads
// "1 online". Their placeholders must agree in kind and order with the arguments the screens pass.
inline const char* const kStrings = R"(<?xml version="1.0" encoding="utf-8"?>
<strings>
  <row name="chat_ban" value="chat_ban"/>
  <row name="world_chat_time_limit" value="world_chat_time_limit"/>
  <row name="input_is_null" value="input_is_null"/>
  <row name="show_friend_num1" value="%d online"/>
  <row name="input_reach_max" value="input_reach_max"/>
  <row name="function_is_null" value="function_is_null"/>
  <row name="show_time_1" value="yesterday"/>
  <row name="notice" value="Notice"/>
  <row name="you_sure_delete_this_friend" value="Delete %s?"/>
  <row name="you_have_delete_this_friend" value="%s deleted"/>
  <row name="state_cue1" value="asks"/>
  <row name="state_cue2" value="accepted"/>
  <row name="state_cue3" value="refused"/>
  <row name="state_cue4" value="left"/>
  <row name="input_friend_name" value="input_friend_name"/>
  <row name="input_other_name" value="input_other_name"/>
  <row name="you_have_this_friend" value="you_have_this_friend"/>
  <row name="you_have_send_add_friend_info" value="you_have_send_add_friend_info"/>
  <row name="input_sign_cue" value="Sign here"/>
  <row name="own_hero_cue" value="got "/>
  <row name="hero_levle_up_cue" value="%s rose to %s"/>
  <row name="hero_up_grade_leap_cue" value="%s leapt %s %s"/>
  <row name="hero_up_star_cue" value="%s has %d stars"/>
  <row name="lottery_item_cue" value="drew %s%s"/>
  <row name="take_out_ten_item_cue" value="ten %d"/>
  <row name="show_level3" value="purple"/>
  <row name="sb_apply_become_you_friend" value="%s asks"/>
</strings>
)";

// Reads four bytes, lowest first: 05 00 00 00 gives 5. Each byte is widened before its shift,
// since a byte of 0x80 or more moved up by 24 would not fit a signed int. The size is not checked
// here, so the caller must know that at + 3 lies inside the message.
inline uint32_t u32(const Bytes& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
           uint32_t{b[at + 3]} << 24;
}

}  // namespace social_test

using namespace social_test;

// The social panel on a village root of the test's own over a narrow 960 x 768 design (a wide
// one on demand), with the store, the player, the visit store and the game session connected to
// a loopback server whose replies the loopback server's social writers make.
class SocialPanelTest : public UITest {
protected:
    // The order matters: resource files are written before the tables that load them, and the
    // design size is set before enterRoot, whose root layer copies it. A failed ASSERT leaves
    // SetUp at once and the test body is skipped, but TearDown still runs, which is why it resets
    // optionals that may be empty.
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        view->setDesignResolutionSize(960, 768, kResolutionExactFit);
        writeImage("dot.png", 4, 4, kRed);
        writeFriendScreens();
        writeLayout("layout/common/amigocircle_btn.ccbi", friend_layouts::circleRow());
        writeLayout(world_chat_text::kLayout, kLineLayout);
        writeLayout(ChatMenuLayer::kLayout, kMenuLayout);
        writeLayout("layout/common/sjlt.ccbi", kCueLayout);
        resources.write("config/string/_index.xml", R"(<index><row name="texts"/></index>)");
        resources.write("config/string/texts.xml", kStrings);
        // The string table is shared by the whole process, so what an earlier test loaded is
        // dropped before this test's texts are read.
        StringTable::shared().clear();
        StringTable::shared().load();
        resources.write("config/ChatBan.xml", R"(<ChatBan><row ID="1" Name="badword"/></ChatBan>)");
        filter.emplace();
        filter->load();
        state.emplace();
        state->record().setU32At(PlayerRecord::kPlayerId, kOwnId);
        heroes.emplace();
        heroes->load();
        clock.emplace();
        // Both clocks read the fixture's fields at each call, so changing now or nowMs in the
        // middle of a test takes effect at once.
        clock->setLocalClock([this] { return now; });
        store.emplace();
        store->setScreens(socialStoreScreens());
        store->setMillisecondClock([this] { return nowMs; });
        visits.emplace();
        // Stands in for the game's wiring between the stores: a visit asked of the social store
        // becomes a request of the visit store, which is looked up when the call comes.
        store->setVisitor([](uint32_t id) { VisitStore::instance()->requestVisit(id); });
        connectGameSession(server.port());
        ASSERT_TRUE(server.waitForClient(5000));
        enterRoot();
    }
    // An empty scene replaces the test's own and one frame is stepped so that the panel's nodes go
    // while the stores still exist. The session closes next, so no reply reaches a store that is
    // gone, and the stores are then reset in the reverse of the order SetUp made them.
    void TearDown() override {
        director->replaceScene(CCScene::create());
        frames->step();
        SimpleNetSession::instance()->close();
        visits.reset();
        store.reset();
        clock.reset();
        heroes.reset();
        state.reset();
        filter.reset();
        StringTable::shared().clear();
        UITest::TearDown();
    }

    // The friend rows, bubbles, chat window (a 300-point message view), menu and message box;
    // heroes 1 ("hero_a") and 3 ("hero_c") with their pictures and the quality frames.
    void writeFriendScreens() {
        namespace fl = friend_layouts;
        writeLayout("layout/common/friendinfo_btn.ccbi", fl::friendRow());
        writeLayout("layout/common/wordinfo_btn.ccbi", fl::conversationRow());
        writeLayout("layout/common/patchat_lvhooter.ccbi", fl::bubble("FriendChatTextOne"));
        writeLayout("layout/common/patchat_huihooter.ccbi", fl::bubble("FriendChatTextTwo"));
        writeLayout("layout/interface/patchat.ccbi", fl::chatWindow(300));
        writeLayout("layout/common/amigo_btn.ccbi", fl::menu());
        writeLayout("layout/interface/tyjm.ccbi", msgbox_layouts::kCommonMsgbox);
        resources.write("fonts/box.fnt", fl::bitmapFont());
        writeImage("fonts/box.png", 4, 8, kRed);
        for (const char* picture : {"hero_a1.png", "hero_c1.png", "layout/layoutpic/c_zd_lv.png",
                                    "layout/layoutpic/c_zd_zi.png", "layout/layoutpic/c_dj0.png",
                                    "layout/layoutpic/c_dj0_2.png"})
            writeImage(picture, 8, 8, kRed);
        // The pictures written above are each pic_name followed by "1.png", hero_a giving
        // hero_a1.png. A hero added here needs its picture there too, and the file has to be in
        // place before SetUp loads the hero data.
        resources.write("config/HeroClient.xml",
                        "<rows><row id='1' pic_name='hero_a'/><row id='3' pic_name='hero_c'/>"
                        "</rows>");
    }

    // May be called again within a test to start over on a fresh scene. It then points root and
    // cueLabel at the new nodes, because the old ones belong to the scene that was replaced.
    void enterRoot() {
        director->replaceScene(RootScene::create());
        // The director changes scenes on the next frame, so the root can be looked up only after
        // this step.
        frames->step();
        root = getUIRoot();
        ASSERT_NE(root, nullptr);
        auto* cue = dynamic_cast<SocialCueBox*>(
            readWithLoaders({{"SocialCueBox", SocialCueBoxLoader::loader()}},
                            "layout/common/sjlt.ccbi", nullptr, 0));
        ASSERT_NE(cue, nullptr);
        // The box is added at a high z-order to lie over the panel, with the hash of its class
        // name as its tag.
        root->addChild(cue, 1000, static_cast<int>(hashName("SocialCueBox")));
        cueLabel = cue->notice();
    }
    // The panel read and shown as the HUD's button does it.
    SocialMainLayer* open(float chatHeight = 100) {
        // The layout is written before the panel is read because the chat view's height is part of
        // its text. The height has no effect on a panel that is already there, since opening again
        // returns the same one.
        writeLayout(SocialMainLayer::kLayout, panelLayout(chatHeight));
        SocialMainLayer* panel = openSocialMainLayer(root);
        // A panel that could not be read comes back as null, and the callers assert on it.
        if (panel) panel->show();
        frames->step();
        return panel;
    }
    // Sends the messages as one frame and steps until all are dispatched, so their effects can be
    // checked on return. The count is taken before sending: with 6 dispatched earlier and 4
    // messages now, it waits for 10. A message whose name is not listed in dispatchedCount adds
    // nothing, and the wait then fails.
    void deliver(const std::vector<Bytes>& messages) {
        const size_t before = dispatchedCount();
        ASSERT_TRUE(server.sendFrame(messages));
        ASSERT_TRUE(
            frames->stepUntil([&] { return dispatchedCount() >= before + messages.size(); }));
    }
    // Sums the dispatcher's received counters over the replies named here; a name without an entry
    // adds nothing. Only the difference between two calls has a meaning for one test.
    static size_t dispatchedCount() {
        size_t count = 0;
        for (const char* name :
             {"NET_SIS_get_friend", "NET_SIS_get_no_read_msg", "NET_SIS_get_friend_sign",
              "NET_SIS_get_message_data", "NET_SIS_get_friend_circle", "NET_SIS_world_msg",
              "NET_SIS_get_chat_msg", "NET_SIS_get_last_chat_msg", "NET_SIS_add_friend_message"})
            if (const NetHandlerEntry* e = NetDispatcher::instance()->findEntry(hashName(name)))
                count += static_cast<size_t>(e->received);
        return count;
    }
    // The requests of the name that the server got, once at least count of them came (or
    // frames ran for a while).
    std::vector<Bytes> requestsNamed(const char* name, size_t count) {
        // The list is fetched anew at each check and the outcome of the wait is not reported. The
        // result can therefore hold fewer than count requests, or more, and the caller has to
        // check its size.
        std::vector<Bytes> named;
        frames->stepUntil([&] {
            named = server.requestsNamed(name);
            return named.size() >= count;
        });
        return named;
    }
    // The requests of the name that reached the server, once a later request is in (the
    // message request, which goes out with or without friends).
    std::vector<Bytes> sentNamed(const char* name) {
        // Used to show that something was not sent. Requests travel in order on one connection, so
        // when the marker has arrived, whatever was sent before it has too: with one message
        // request seen so far, it waits for the second.
        const size_t asked = requestsNamed("NET_SIC_get_message_data", 0).size();
        store->requestMessages();
        requestsNamed("NET_SIC_get_message_data", asked + 1);
        return requestsNamed(name, 0);
    }
    // Types a text into the world-chat box and presses return.
    void typeAndReturn(SocialMainLayer* panel, const std::string& text) {
        // The box must be taking input before text is dispatched, as the dispatcher passes it to
        // the node that is attached. The return goes as a separate insert, so the box already
        // holds the whole text when it comes.
        panel->chatBox()->beginInput();
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                                static_cast<int>(text.size()));
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    }
    // Gives the lines in the order they were added, oldest first. The container has no child array
    // until something has been added to it, so at least one line must exist before the call.
    static std::vector<world_chat_text*> lines(SocialMainLayer* panel) {
        std::vector<world_chat_text*> all;
        for (CCObject* child : *panel->worldChatList()->getContainer()->getChildren())
            all.push_back(static_cast<world_chat_text*>(child));
        return all;
    }
    // The GL point over the middle of a line's hit area: the hit test raises a touch by the
    // label's height.
    static CCPoint over(world_chat_text* line) {
        // With a label 15 high the line is 20 high; at y 100 this gives 100 + 10 - 15 = 95, which
        // the hit test raises to 110, the line's middle. The conversion starts from the line's
        // parent, so the list's scroll offset is included.
        const CCPoint local(10, line->getPositionY() + line->getContentSize().height / 2 -
                                    line->label()->getContentSize().height);
        return line->getParent()->convertToWorldSpace(local);
    }
    // Looks the popup up afresh on each call and gives null when no menu is open, which is how
    // tests see that a tap opened nothing or that the menu has closed.
    ChatMenuLayer* menu() const {
        return dynamic_cast<ChatMenuLayer*>(findPopup("ChatMenuLayer", root));
    }

    LoopbackGameServer server;
    std::optional<f_filter_data> filter;
    std::optional<PlayerState> state;
    std::optional<HeroData> heroes;
    std::optional<ServerClock> clock;
    std::optional<SocialStore> store;
    std::optional<VisitStore> visits;
    // Both pointers are borrowed from the current scene and are replaced by the next enterRoot.
    CCLayer* root = nullptr;
    CCLabelTTF* cueLabel = nullptr;
    // Milliseconds for the store's world chat wait. A line sent at 100000 blocks the next one at
    // 109999 and lets it go at 110000.
    uint32_t nowMs = 100000;
    // The local clock of the server clock, which is never synchronised in these tests.
    tagDWORDTime now{2014, 6, 15, 12, 30, 0};
};
