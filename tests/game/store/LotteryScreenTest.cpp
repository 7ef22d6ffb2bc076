/*
 * Builds the surroundings in which the lottery screens run and gives their tests the means to
 * drive them. SetUp writes layouts and tables, creates the stores that read them, connects to the
 * test server and shows a scene whose root layer holds the UI; TearDown takes this apart with the
 * screens going before the stores. The server's own lottery answers are switched off, so a test
 * taps, waits for the request and then delivers a message it built itself.
 */
#include "tests/game/store/LotteryScreenTest.h"

#include <algorithm>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "game/data/ClientConfig.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/store/GambleMsgbox.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/OpenTreasureLayer.h"
#include "game/store/installStoreScreens.h"
#include "tests/game/store/LotteryLayouts.h"

namespace ll = lottery_layouts;

// The ids match rows 1 to 6 of the RewardData.xml written in SetUp; rows 7 and 8 are outside this
// pool.
const LotteryStore::Pool LotteryScreenTest::kDicePool = {1, 2, 3, 4, 5, 6};

// The scene is autoreleased, so it must reach the director before the pool is drained. The root
// layer is a child of the scene and its pointer is valid only as long as the scene lives.
LotteryScreenTest::LotteryScene* LotteryScreenTest::LotteryScene::create() {
    auto* scene = new LotteryScene();
    scene->init();
    scene->autorelease();
    scene->m_root = CCLayer::create();
    scene->m_root->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
    scene->addChild(scene->m_root);
    return scene;
}

void LotteryScreenTest::SetUp() {
    UITest::SetUp();
    ASSERT_TRUE(world.ok());
    world.setLotteryAnswered(false);
    writeLayout(NewGambleLayer::kLayout, ll::dice());
    writeLayout(ll::kCellPath, ll::kCell);
    writeLayout(NewGambleLayer::kDiceLayout, ll::kDie);
    writeLayout(GambleMsgbox::kLayout, ll::kRefreshBox);
    writeLayout(OpenTreasureLayer::kLayout, ll::kChestOffer);
    writeImage(login_layouts::kButtonImage, 4, 4, kWhite);
    resources.write("fonts/box.fnt", login_layouts::bitmapFont());
    writeImage("fonts/box.png", 4, 8, kWhite);
    // The tables have to be written before the load calls further down, which read them.
    resources.write("config/table/ItemInfo.xml", "<rows><row id='5001'/></rows>");
    resources.write("config/ItemData.xml",
                    "<rows><row id='5001' name='Gem' icon='gem.png' color='2'/></rows>");
    resources.write("config/RewardData.xml",
                    "<rows><row id='1' type='2' num='500' pct='40' quanlity='0'/>"
                    "<row id='2' type='5' num='3' param='5001' quanlity='1'/>"
                    "<row id='3' type='6' num='1' param='1' quanlity='2'/>"
                    "<row id='4' type='4' num='1' param='5001'/>"
                    "<row id='5' type='1' num='900'/><row id='6' type='3' num='5'/>"
                    "<row id='7' type='6' num='1' param='99'/>"
                    "<row id='8' type='5' num='2' param='5001'/></rows>");
    resources.write("config/HeroReward.xml",
                    "<rows><row id='1' hero_type='101' quanlity='2' star='3' elite='1'/></rows>");
    clock.emplace();
    // The clock reads the fixture's own time on each call, so a test moves time by changing that
    // member.
    clock->setLocalClock([this] { return now; });
    state.emplace();
    // A lobby above the level at which the lottery hides its prices.
    s_building_info& lobby = state->buildings()[1];
    // The id, the key in the buildings and lobbyId must agree for the lobby to be found.
    lobby.id = 1;
    lobby.kind = PlayerState::kLobby;
    lobby.level = 4;
    state->lobbyId = 1;
    state->priceInfo[1] = kDrawPrice;
    state->priceInfo[2] = kRefreshPrice;
    setDiamonds(kDiamonds);
    resourceMgr.emplace();
    items.emplace();
    items->load();
    bag.emplace();
    heroes.emplace();
    rewards.emplace();
    rewards->load();
    treasures.emplace();
    lottery.emplace();
    installStoreScreens();
    loadDicePool(kDicePool, 0);
    // Subscribed before connecting, so that a notice raised while connecting is recorded as well.
    GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &LotteryScreenTest::onNotice);
    ASSERT_NO_FATAL_FAILURE(connectGameSession(world.port()));
    ASSERT_TRUE(world.server().waitForClient(5000));
    village = LotteryScene::create();
    director->replaceScene(village);
    // The director switches scenes at the next frame, so one is stepped before the root is used.
    frames->step();
    root = village->uiRoot();
}

void LotteryScreenTest::TearDown() {
    // The bus holds a pointer to this fixture, which must be gone before the fixture is destroyed.
    GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &LotteryScreenTest::onNotice);
    SimpleNetSession::instance()->close();
    // An empty scene replaces the village, and two frames let the old screens go while the stores
    // they use still exist. The stores then go in the reverse order of their creation.
    director->replaceScene(CCScene::create());
    frames->step(2);
    // Drops a timeout set by setResultTimeout, which would otherwise carry over to the next test.
    clientConfig().clear();
    lottery.reset();
    treasures.reset();
    rewards.reset();
    heroes.reset();
    bag.reset();
    items.reset();
    resourceMgr.reset();
    state.reset();
    clock.reset();
    UITest::TearDown();
}

void LotteryScreenTest::onNotice(const GameEvent& event) {
    notices.push_back(static_cast<const NoticeTextEvent&>(event).key);
}

void LotteryScreenTest::tap(const CCPoint& point) {
    touches->tap(0, point);
    frames->step();
}

void LotteryScreenTest::loadDicePool(const LotteryStore::Pool& pool, int16_t refreshesUsed) {
    LotteryStore::RecordIds ids{};
    // The pool goes into the third group of ids, after two groups of kPlaces entries that stay
    // zero; with six places that is index 12 to 17.
    std::copy(pool.begin(), pool.end(), ids.begin() + 2 * LotteryStore::kPlaces);
    lottery->load(ids, {0, 0, refreshesUsed});
}

void LotteryScreenTest::setDiamonds(int32_t diamonds) {
    state->record().setI32At(PlayerRecord::kDiamonds, diamonds);
}

void LotteryScreenTest::setResultTimeout(int seconds) {
    resources.write("config/client.xml", "<client><option name='lottery_result_timeout' value='" +
                                             std::to_string(seconds) + "'/></client>");
    loadClientConfig();
}

// The count is the total since the server started recording, not the number of new requests, so a
// caller waiting for one more passes the earlier total plus one.
bool LotteryScreenTest::waitForRequests(const char* name, size_t count) {
    return frames->stepUntil([&] { return world.server().requestsNamed(name).size() >= count; });
}

// Sends the message through the real connection and returns once its handler has run. The first
// four bytes hold the id under which the handler is registered. The counter is read before
// sending, so an earlier message of the same kind is not mistaken for this one.
void LotteryScreenTest::deliver(const Bytes& message) {
    uint32_t id = 0;
    NetReader(message.data(), message.size()).u32At(0, id);
    const NetHandlerEntry* entry = NetDispatcher::instance()->findEntry(id);
    ASSERT_NE(entry, nullptr) << "the message has no handler";
    const int before = entry->received;
    ASSERT_TRUE(world.server().sendFrame({message}));
    ASSERT_TRUE(frames->stepUntil([&] {
        // The entry is looked up anew each frame because handling the message may remove it; a
        // missing entry therefore also counts as delivered.
        const NetHandlerEntry* after = NetDispatcher::instance()->findEntry(id);
        return after == nullptr || after->received > before;
    }));
}

// The fields are packed without padding: the kind at byte 8, six ids from 9 to 32 and the drawn id
// at 33.
Bytes LotteryScreenTest::lotteryResult(uint8_t kind, const LotteryStore::Pool& pool,
                                       uint32_t drawn) {
    NetWriter message("NET_SIS_lottery_result", LotteryStore::kAnswerBytes);
    message.u8At(8, kind);
    for (size_t place = 0; place < pool.size(); ++place) message.u32At(9 + 4 * place, pool[place]);
    message.u32At(33, drawn);
    return message.bytes();
}

// Here the count comes before the kind, which shifts the ids by four bytes: place 0 lies at 13 and
// place 5 at 13 + 20 = 33.
Bytes LotteryScreenTest::refreshAnswer(uint32_t freeUsed, uint8_t kind,
                                       const LotteryStore::Pool& pool) {
    NetWriter message("NET_SIS_refresh_lottery_id", LotteryStore::kAnswerBytes);
    message.u32At(8, freeUsed);
    message.u8At(12, kind);
    for (size_t place = 0; place < pool.size(); ++place) message.u32At(13 + 4 * place, pool[place]);
    return message.bytes();
}
