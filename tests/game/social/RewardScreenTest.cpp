/*
 * Builds and takes down the world that the reward popup tests run in. Setup writes layouts,
 * pictures and tables as resources, then creates the data objects that load them, and last
 * connects the session and shows the village scene, since each stage needs the one before. During
 * a test, waitForRequests watches what the client sends and deliver pushes a server message in;
 * both run frames until the effect is seen, because the traffic crosses a real connection.
 */
#include "tests/game/social/RewardScreenTest.h"

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCLayer.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/social/GainItemLayer.h"
#include "game/social/GiftBagLayer.h"
#include "game/social/GoodLuckPrizeLayer.h"
#include "game/social/GoodLuckPrizeNotice.h"
#include "tests/game/social/RewardLayouts.h"

namespace rl = reward_layouts;

namespace {

// Each value repeats its own name, so a text found on screen tells directly which key was looked
// up.
const char* const kRewardStrings = R"(<?xml version="1.0" encoding="utf-8"?>
<strings>
  <row name="click_here" value="click_here"/>
  <row name="input_reach_max" value="input_reach_max"/>
  <row name="input_num_error" value="input_num_error"/>
  <row name="input_error_get_gift_bag" value="input_error_get_gift_bag"/>
  <row name="get_prize_notice1" value="get_prize_notice1"/>
  <row name="get_prize_notice2" value="get_prize_notice2"/>
  <row name="get_prize_notice3" value="get_prize_notice3"/>
</strings>
)";

}  // namespace

// The scene is returned autoreleased, so it lasts only once the director or another owner retains
// it. m_root is a plain pointer kept alive by addChild, valid as long as the scene holds that
// child.
RewardScreenTest::RewardScene* RewardScreenTest::RewardScene::create() {
    auto* scene = new RewardScene();
    scene->init();
    scene->autorelease();
    scene->m_root = CCLayer::create();
    scene->m_root->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
    scene->addChild(scene->m_root);
    return scene;
}

// A hero without a unit gives -1. The lookup uses find because operator[] would insert a zero
// entry, which a const method cannot do.
int32_t RewardScreenTest::RewardScene::heroUnitOf(int32_t heroType) const {
    const auto found = heroUnits.find(heroType);
    return found == heroUnits.end() ? -1 : found->second;
}

void RewardScreenTest::SetUp() {
    UITest::SetUp();
    ASSERT_TRUE(world.ok());
    writeLayout("layout/interface/landhortation.ccbi", rl::enterPrize());
    writeLayout("layout/interface/lee_bksg_03.ccbi", rl::kGlow);
    writeLayout("layout/interface/hdyx.ccbi", rl::kGainHero);
    writeLayout("layout/interface/hddj.ccbi", rl::kGainItem);
    writeLayout(GainItemLayer::kCellLayout, rl::kItemCell);
    writeLayout("layout/interface/gift_01.ccbi", rl::kGetGiftBag);
    writeLayout(GiftBagLayer::kLayout, rl::giftBag());
    writeLayout(GoodLuckPrizeLayer::kLayout, rl::kLuckyPage);
    writeLayout(GoodLuckPrizeNotice::kLayout, rl::kLuckyNotice);
    writeImage(rl::kPicture, 4, 4, kWhite);
    writeImage(login_layouts::kButtonImage, 4, 4, kWhite);
    for (const char* picture : {"gem.png", "soul.png", "knight1.png", "day.png"})
        writeImage(picture, 4, 4, kRed);
    resources.write("fonts/box.fnt", login_layouts::bitmapFont());
    writeImage("fonts/box.png", 4, 8, kWhite);
    resources.write("config/string/_index.xml", R"(<index><row name="texts"/></index>)");
    resources.write("config/string/texts.xml", kRewardStrings);
    // The string table is shared by the whole process, so it is emptied before loading to drop
    // rows from an earlier test. The files must already be written by now.
    StringTable::shared().clear();
    StringTable::shared().load();
    resources.write("config/table/ItemInfo.xml", "<rows><row id='5001'/><row id='5002'/></rows>");
    resources.write("config/ItemData.xml",
                    "<rows><row id='5001' name='Gem' icon='gem.png' color='2' item_type='1'/>"
                    "<row id='5002' name='Soul' icon='soul.png' color='3' item_type='2'/></rows>");
    resources.write("config/HeroClient.xml",
                    "<rows><row id='101' name='Knight' pic_name='knight'/></rows>");
    resources.write("config/table/serial_reward.xml",
                    "<rows><row id='11' reward_type='2' param1='5001' param2='2'/>"
                    "<row id='12' reward_type='2' param1='5002' param2='1'/>"
                    "<row id='13' reward_type='5' param1='500'/>"
                    "<row id='14' reward_type='2' param1='9999' param2='1'/></rows>");
    std::string dayRows;
    // Builds seven rows, for example id='3' with desc1='d3' for d = 3. The award table below has a
    // row for day 2 alone.
    for (int d = 1; d <= 7; ++d)
        dayRows += "<row id='" + std::to_string(d) + "' pic_path1='day.png' desc1='d" +
                   std::to_string(d) + "' desc2='x'/>";
    resources.write("config/EnterPrize.xml", "<rows>" + dayRows + "</rows>");
    resources.write("config/table/award_seven_days.xml",
                    "<rows><row id='2' reward_type_1='2' reward_type_id_1='5001' "
                    "reward_type_num_1='3'/></rows>");
    // The objects are created only after their files exist, because load() reads them. TearDown
    // resets them in the opposite order.
    state.emplace();
    items.emplace();
    items->load();
    bag.emplace();
    heroes.emplace();
    heroes->load();
    gifts.emplace();
    gifts->load();
    days.emplace();
    days->load();
    // The bus holds this fixture's address, so TearDown must unsubscribe with the same three
    // arguments. Subscribing before the connection also catches notices raised while connecting.
    GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &RewardScreenTest::onNotice);
    // A fatal failure inside a helper returns only from that helper; the wrapper makes SetUp stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(connectGameSession(world.port()));
    ASSERT_TRUE(world.server().waitForClient(5000));
    village = RewardScene::create();
    // The director switches scenes in its next frame, hence the step before a test touches the UI.
    director->replaceScene(village);
    frames->step();
    root = village->uiRoot();
}

void RewardScreenTest::TearDown() {
    GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &RewardScreenTest::onNotice);
    SimpleNetSession::instance()->close();
    // The village and its popups are released before the data objects are reset, so no popup
    // outlives the data it was opened over.
    director->replaceScene(CCScene::create());
    frames->step(2);
    days.reset();
    gifts.reset();
    heroes.reset();
    bag.reset();
    items.reset();
    state.reset();
    StringTable::shared().clear();
    UITest::TearDown();
}

void RewardScreenTest::onNotice(const GameEvent& event) {
    // The cast holds because this handler is subscribed for NoticeTextEvent::kId alone.
    notices.push_back(static_cast<const NoticeTextEvent&>(event).key);
}

void RewardScreenTest::tap(const CCPoint& point) {
    touches->tap(0, point);
    frames->step();
}

void RewardScreenTest::type(const std::string& text) {
    // The length is passed explicitly. No frame is run here, unlike in tap, so a test steps by
    // itself if it needs one.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                            static_cast<int>(text.size()));
}

bool RewardScreenTest::waitForRequests(const char* name, size_t count) {
    // The count is compared with the whole list kept for the name, not with requests since this
    // call: to await a second one, pass 2. Extra requests also satisfy it.
    return frames->stepUntil([&] { return world.server().requestsNamed(name).size() >= count; });
}

void RewardScreenTest::deliver(const Bytes& message, const char* name) {
    const NetHandlerEntry* entry = NetDispatcher::instance()->findEntry(messageId(name));
    ASSERT_NE(entry, nullptr) << name << " has no handler";
    // Read before sending, so the wait can tell this message from earlier ones: with 2 received
    // before, it ends at 3.
    const int before = entry->received;
    ASSERT_TRUE(world.server().sendFrame({message}));
    ASSERT_TRUE(frames->stepUntil([&] {
        // The entry is looked up again on each pass, since the pointer found before sending may be
        // stale once a handler is removed.
        const NetHandlerEntry* now = NetDispatcher::instance()->findEntry(messageId(name));
        // A popup that closes on the answer takes its handler with it.
        return now == nullptr || now->received > before;
    }));
}
