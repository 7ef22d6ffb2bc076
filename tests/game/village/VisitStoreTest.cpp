#include "game/data/VisitStore.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "game/data/ClientConfig.h"
#include "game/data/OwnInfoReceivedEvent.h"
#include "game/data/PlayerState.h"
#include "game/data/StoreData.h"
#include "game/data/VisitData.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/TouchesMonitor.h"
#include "game/village/VisitScene.h"
#include "game/village/VisitView.h"
#include "game/world/MapDesc.h"
#include "game/world/SceneView.h"
#include "tests/game/data/reconnectSession.h"
#include "tests/game/village/VisitTest.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

// Counts the own-profile events while it lives.
class OwnInfoCounter {
public:
    OwnInfoCounter() {
        GameEventBus::instance()->subscribe(OwnInfoReceivedEvent::kId, this, &OwnInfoCounter::on);
    }
    ~OwnInfoCounter() {
        GameEventBus::instance()->unsubscribe(OwnInfoReceivedEvent::kId, this, &OwnInfoCounter::on);
    }
    void on(const GameEvent&) { ++count; }
    int count = 0;
};

// The step, target and unlocked flag of every record, by id.
struct Shown {
    int32_t step, target, unlocked;
    bool operator==(const Shown& o) const {
        return step == o.step && target == o.target && unlocked == o.unlocked;
    }
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{step " << s.step << ", target " << s.target << ", unlocked " << s.unlocked
               << "}";
}

// A request's message id and its player id.
std::pair<uint32_t, uint32_t> request(const Bytes& bytes) {
    auto u32 = [&](size_t at) {
        return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
               uint32_t{bytes[at + 3]} << 24;
    };
    return {u32(0), u32(8)};
}

// The cloud transition's two layouts: clouds that close and open in 0.05 s, and a mask.
const char* const kCloudLayout = R"(
sequence 0 close 0.05
sequence 1 open 0.05
node CCLayer { size contentSize 0 0 2 }
)";
const char* const kMaskLayout = R"(
node CloudMaskLayer {
  size contentSize 0 0 2
  node CoverButton root mReturnHomeBtn {
    node CCControlButton { integer tag 1000 size preferedSize 10 10 0 }
    node CCNode { integer tag 2000 }
  }
}
)";

// Counts of the five arrays of a village reply.
struct Counts {
    int32_t buildings, loopItems, heroes, plants, animals;
};

class VisitStoreTest : public VisitTest {
protected:
    void SetUp() override {
        VisitTest::SetUp();
        writeLayout("layout/common/yt.ccbi", kCloudLayout);
        writeLayout("layout/common/yt_mask.ccbi", kMaskLayout);
        resources.write("config/client.xml",
                        "<client><option name=\"cloud_scene_anim_time\" value=\"0.05\"/></client>");
        loadClientConfig();
    }
    void TearDown() override {
        storeData.reset();
        clientConfig().clear();
        VisitTest::TearDown();
    }

    // Map skin goods 9201 draws the map "snow", known by its ruins.
    void writeSkin() {
        resources.write("config/table/ShopData.xml",
                        R"(<ShopData><row id="9201" type="5"/></ShopData>)");
        resources.write("config/ShopDataClient.xml",
                        R"(<ShopDataClient><row id="9201" skin_name="snow"/></ShopDataClient>)");
        resources.write("config/maps.xml",
                        R"(<maps><map name="snow" fx_format="snow/fx_%02d.ccbi"/></maps>)");
        storeData.emplace();
        storeData->load();
    }

    std::map<int32_t, Shown> shown() const {
        std::map<int32_t, Shown> all;
        for (const auto& entry : store->achievements())
            all[entry.first] = {entry.second.step, entry.second.target, entry.second.unlocked};
        return all;
    }

    // A village reply with the given counts and one record of each kind per count; the byte
    // size follows the counts unless given.
    static Bytes villageReply(const Counts& counts, std::optional<uint32_t> size = {}) {
        const uint64_t needed =
            72 + 50ull * std::max(counts.buildings, 0) + 10ull * std::max(counts.loopItems, 0) +
            42ull * std::max(counts.heroes, 0) + 24ull * std::max(counts.plants, 0) +
            28ull * std::max(counts.animals, 0);
        NetWriter reply("NET_SIS_visit_other_player", size.value_or(static_cast<uint32_t>(needed)));
        reply.textAt(12, 32, "Astrid");
        reply.u32At(44, 17);  // achievement figure
        reply.u32At(48, 23);  // level
        const int32_t all[] = {counts.buildings, counts.loopItems, counts.heroes, counts.plants,
                               counts.animals};
        for (size_t i = 0; i < 5; ++i) reply.i32At(52 + 4 * i, all[i]);
        if (size) return reply.bytes();
        size_t at = 72;
        for (int32_t i = 0; i < counts.buildings; ++i, at += 50) {
            reply.u32At(at, 100 + i);    // id
            reply.i16At(at + 8, 1);      // lobby
            reply.i16At(at + 10, 4);     // level
            reply.u32At(at + 12, 1234);  // cell
            reply.i16At(at + 48, 2);     // look
        }
        for (int32_t i = 0; i < counts.loopItems; ++i, at += 10) reply.i16At(at, 7);
        for (int32_t i = 0; i < counts.heroes; ++i, at += 42) {
            reply.i16At(at, 31);        // type
            reply.u32At(at + 10, 100);  // post
            reply.i16At(at + 14, 1);    // defending
            reply.i16At(at + 40, 12);   // yellow hit points
        }
        for (int32_t i = 0; i < counts.plants; ++i, at += 24) {
            reply.i16At(at + 6, 5);   // kind
            reply.i32At(at + 8, -1);  // not on the map
        }
        for (int32_t i = 0; i < counts.animals; ++i, at += 28) {
            reply.i16At(at + 6, 9);   // kind
            reply.u32At(at + 24, 1);  // not shown
        }
        return reply.bytes();
    }

    // Steps frames until the cloud transition hands the visit scene to the director.
    VisitScene* runToVisitScene() {
        for (int i = 0; i < 300; ++i) {
            if (auto* scene = dynamic_cast<VisitScene*>(director->getRunningScene())) return scene;
            frames->step();
        }
        return nullptr;
    }
    // Whether a scene change started: the director runs another scene a frame later.
    bool sceneChanging() {
        frames->step();
        return director->getRunningScene() != scene;
    }

    std::optional<StoreData> storeData;
};

// With no record in the reply every achievement stands at step 0 with its first target, open
// exactly as its limit allows at the reply's lobby level: type 0 always, type 1 from its level,
// types 2 and 3 (nothing finished) never.
TEST_F(VisitStoreTest, AProfileWithoutRecordsOpensOnlyByTheOpenLimits) {
    struct Case {
        int16_t lobby;
        int32_t lobbyOpened;
    };
    for (const Case c : {Case{2, 0}, Case{3, 1}, Case{-1, 0}}) {
        SCOPED_TRACE(c.lobby);
        Profile profile;
        profile.lobbyLevel = c.lobby;
        deliver({profileReply(profile)});
        const std::map<int32_t, Shown> expected = {
            {1, {0, 10, 1}}, {2, {0, 1, c.lobbyOpened}},
            {3, {0, 4, 0}},  {4, {0, 1, 0}},
            {5, {0, 1, 0}},  {6, {0, 5, 1}},
        };
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(store->profile().lobbyLevel, c.lobby);
    }
}

// Every field of the profile arrives: 16-bit levels sign-extended, reputation and rank
// unsigned, the name read up to its terminator and never beyond its 32 bytes.
TEST_F(VisitStoreTest, TheProfileFieldsArrive) {
    Profile profile;
    profile.level = -2;
    profile.iconHeroType = 40001;
    profile.instanceProgress = 104;
    deliver({profileReply(profile)});
    EXPECT_EQ(store->profile().playerId, 2002u);
    EXPECT_EQ(store->profile().name, "Ragnar");
    EXPECT_EQ(store->profile().iconHeroType, 40001);
    EXPECT_EQ(store->profile().reputation, 4321u);
    EXPECT_EQ(store->profile().level, -2);
    EXPECT_EQ(store->profile().rank, 3000000000u);
    EXPECT_EQ(store->profile().heroCount, 7);
    EXPECT_EQ(store->profile().maxHeroStar, 5);
    EXPECT_EQ(store->profile().instanceStars, 42);
    EXPECT_EQ(store->profile().instanceProgress, 104);
    EXPECT_EQ(store->profile().wins, 15);
    EXPECT_EQ(store->profile().defences, 9);
    EXPECT_EQ(store->profile().skinGoodsId, 0u);

    profile.name = std::string(32, 'n');  // fills the array: no terminator
    deliver({profileReply(profile)});
    EXPECT_EQ(store->profile().name, std::string(32, 'n'));
}

// Achievement 3 opens only when achievement 2 is finished in the same reply; the next reply
// without it closes 3 again. The unknown achievement 99 never opens 4.
TEST_F(VisitStoreTest, AnAchievementLimitOpensOnlyWithTheNamedAchievementFinished) {
    Profile profile;
    profile.records = {{2, 2, 2}};
    deliver({profileReply(profile)});
    EXPECT_EQ(shown()[2], (Shown{2, 3, 1}));
    EXPECT_EQ(shown()[3].unlocked, 0);

    profile.records = {{2, 3, 3}, {1, 1, 15}};
    deliver({profileReply(profile)});
    EXPECT_EQ(shown()[2], (Shown{3, -1, 1}));
    EXPECT_EQ(shown()[1], (Shown{1, 20, 1}));
    EXPECT_EQ(store->findAchievement(1)->progress, 15);
    EXPECT_EQ(shown()[3].unlocked, 1);
    EXPECT_EQ(shown()[4].unlocked, 0);

    profile.records = {};
    deliver({profileReply(profile)});
    EXPECT_EQ(shown()[2], (Shown{0, 1, 1}));
    EXPECT_EQ(shown()[3].unlocked, 0);
}

// A record with a step outside 0..3 or an id the table lacks is skipped; the others apply.
TEST_F(VisitStoreTest, RecordsWithABadStepOrAnUnknownIdAreSkipped) {
    Profile profile;
    profile.records = {{1, 4, 99}, {6, -1, 99}, {77, 1, 5}, {2, 3, 3}, {1, 2, 25}};
    deliver({profileReply(profile)});
    EXPECT_EQ(shown()[6], (Shown{0, 5, 1}));
    EXPECT_EQ(shown()[1], (Shown{2, 30, 1}));
    EXPECT_EQ(store->findAchievement(1)->progress, 25);
    EXPECT_EQ(shown()[2].step, 3);
    EXPECT_EQ(store->findAchievement(77), nullptr);
}

// A negative count, or records past the message (the count's size taken in 64 bits, so that
// no count wraps into range), drops the whole reply.
TEST_F(VisitStoreTest, AReplyWhoseRecordsDoNotFitIsDropped) {
    Profile first;
    first.records = {{1, 1, 12}};
    deliver({profileReply(first)});
    Profile later;
    later.name = "Other";
    later.records = {{1, 2, 21}};
    for (const int32_t count : {-1, 2, 0x7FFFFFFF, 214748365}) {
        SCOPED_TRACE(count);
        deliver({profileReply(later, count)});
        EXPECT_EQ(store->profile().name, "Ragnar");
        EXPECT_EQ(shown()[1], (Shown{1, 20, 1}));
    }
}

// Only a profile of the player himself posts OwnInfoReceivedEvent.
TEST_F(VisitStoreTest, OnlyTheOwnProfilePostsTheOwnInfoEvent) {
    OwnInfoCounter counter;
    Profile other;
    deliver({profileReply(other)});
    EXPECT_EQ(counter.count, 0);
    Profile own;
    own.playerId = kOwnId;
    deliver({profileReply(own)});
    EXPECT_EQ(counter.count, 1);
}

// The loopback game server of the sample road answers the player's own profile request: the
// HUD's ask ends in OwnInfoReceivedEvent, with the lobby level of the server's village.
TEST_F(VisitStoreTest, TheLoopbackServerAnswersTheOwnProfile) {
    LoopbackPlayerFile player;
    player.playerId = kOwnId;
    player.buildings.push_back({1, 1, 5, 100, 0});
    LoopbackGameWorld world(player);
    ASSERT_TRUE(world.ok());
    ASSERT_TRUE(reconnectSession(world.port()));
    OwnInfoCounter counter;
    store->requestPlayerInfo(kOwnId);
    ASSERT_TRUE(frames->stepUntil([&] { return counter.count == 1; }));
    EXPECT_EQ(store->profile().playerId, kOwnId);
    EXPECT_EQ(store->profile().lobbyLevel, 5);
}

// A visit sends the profile and the village request, 12 bytes each with the id; then nothing
// until the village reply or a resynchronisation. The id -1 sends nothing and leaves the
// pending visit as it was; a profile reply alone does not end it. The profile request alone
// (the HUD's) marks where the sent requests end.
TEST_F(VisitStoreTest, AVisitAsksOnceUntilItsVillageArrivesOrTheClientResynchronises) {
    const uint32_t profileId = hashName("NET_SIC_visit_player_info");
    const uint32_t villageId = hashName("NET_SIC_visit_other_player");
    store->requestVisit(VisitStore::kNoPlayer);
    EXPECT_FALSE(store->requestPending());
    store->requestVisit(555);
    EXPECT_TRUE(store->requestPending());
    store->requestVisit(556);
    store->requestVisit(VisitStore::kNoPlayer);
    EXPECT_TRUE(store->requestPending());
    Profile asked;
    asked.playerId = 555;
    deliver({profileReply(asked)});
    store->requestVisit(557);
    store->requestPlayerInfo(1);
    std::vector<Bytes> sent = waitForRequests(3);
    ASSERT_EQ(sent.size(), 3u);
    for (const Bytes& bytes : sent) EXPECT_EQ(bytes.size(), VisitStore::kRequestBytes);
    EXPECT_EQ(request(sent[0]), std::make_pair(profileId, 555u));
    EXPECT_EQ(request(sent[1]), std::make_pair(villageId, 555u));
    EXPECT_EQ(request(sent[2]), std::make_pair(profileId, 1u));

    store->reset();
    EXPECT_FALSE(store->requestPending());
    store->requestVisit(558);
    sent = waitForRequests(5);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(request(sent[3]), std::make_pair(profileId, 558u));
    EXPECT_EQ(request(sent[4]), std::make_pair(villageId, 558u));
}

// A visit asked from inside a visit (the ranking board's) that the server leaves unanswered
// closes the session at the answer time-out, and the visit shows the lost-connection notice:
// the player is told where he is, not only once home.
TEST_F(VisitStoreTest, AVisitLeftUnansweredDuringAVisitIsToldThere) {
    writeLayout("layout/interface/tyjm_xg.ccbi", R"(node CommonMsgboxEx {
  node CCLabelTTF root mTitle { fontName fontName "DejaVu Sans" text string "" }
  node CCLabelTTF root mContext { fontName fontName "DejaVu Sans" text string "" }
})");
    TouchesMonitor idle;  // on this test's director
    store->requestVisit(555);
    deliver({villageReply({1, 0, 0, 0, 0})});
    VisitScene* visit = runToVisitScene();
    ASSERT_NE(visit, nullptr);
    const auto noticeShown = [&] {
        return dynamic_cast<CommonMsgboxEx*>(
                   visit->view()->getChildByTag(TouchesMonitor::kIdleBoxTag)) != nullptr;
    };
    store->requestVisit(556);
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_TRUE(store->requestPending());
    EXPECT_FALSE(noticeShown());
    frames->stepBy(1.1f);
    frames->step(3);
    EXPECT_FALSE(store->requestPending());
    EXPECT_FALSE(PlayerState::connected());
    EXPECT_TRUE(noticeShown());
}

// A village reply that this client did not ask for is dropped: no scene change.
TEST_F(VisitStoreTest, AVillageReplyWithoutAPendingVisitIsDropped) {
    deliver({villageReply({1, 0, 0, 0, 0})});
    EXPECT_FALSE(sceneChanging());
}

// The village reply of a pending visit ends it and enters the visit scene through the clouds
// with every record of the village, on the default map while no profile named a skin.
TEST_F(VisitStoreTest, TheVillageReplyEntersTheVisitSceneWithItsVillage) {
    store->requestVisit(555);
    deliver({villageReply({2, 1, 1, 1, 1})});
    EXPECT_FALSE(store->requestPending());
    frames->step();
    EXPECT_NE(dynamic_cast<CloudScene*>(director->getRunningScene()), nullptr);
    VisitScene* visit = runToVisitScene();
    ASSERT_NE(visit, nullptr);
    const VisitData& data = *visit->visitData();
    EXPECT_EQ(data.name, "Astrid");
    EXPECT_EQ(data.achievementFigure, 17u);
    EXPECT_EQ(data.level, 23u);
    ASSERT_EQ(data.buildings.size(), 2u);
    EXPECT_EQ(data.buildings[1].id, 101u);
    EXPECT_EQ(data.buildings[1].kind, 1);
    EXPECT_EQ(data.buildings[1].level, 4);
    EXPECT_EQ(data.buildings[1].cell, 1234u);
    EXPECT_EQ(data.buildings[1].variant, 2);
    ASSERT_EQ(data.loopItems.size(), 1u);
    EXPECT_EQ(data.loopItems[0].heroType, 7);
    ASSERT_EQ(data.heroes.size(), 1u);
    EXPECT_EQ(data.heroes[0].type, 31);
    EXPECT_EQ(data.heroes[0].post, 100);
    EXPECT_EQ(data.heroes[0].assignment, 1);
    EXPECT_EQ(data.heroes[0].yellowHitPoints, 12);
    ASSERT_EQ(data.plants.size(), 1u);
    EXPECT_EQ(data.plants[0].kind, 5);
    EXPECT_EQ(data.plants[0].cell, -1);
    ASSERT_EQ(data.animals.size(), 1u);
    EXPECT_EQ(data.animals[0].kind, 9);
    EXPECT_EQ(data.animals[0].empty, 1);

    MapDesc builtIn;
    readMapDesc(builtIn, "");
    EXPECT_EQ(visit->view()->sceneView()->fxFormat(), builtIn.fx_format);
}

// A village with all five counts 0 still enters the visit scene: an empty village, on the map
// skin of the last profile received.
TEST_F(VisitStoreTest, AnEmptyVillageShowsOnTheSkinOfTheLastProfile) {
    writeSkin();
    Profile profile;
    profile.playerId = 555;
    profile.skinGoodsId = 9201;
    store->requestVisit(555);
    deliver({profileReply(profile), villageReply({0, 0, 0, 0, 0})});
    VisitScene* empty = runToVisitScene();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->visitData()->name, "Astrid");
    EXPECT_TRUE(empty->view()->buildingUnits().empty());
    EXPECT_EQ(empty->view()->sceneView()->fxFormat(), "snow/fx_%02d.ccbi");
}

// A village reply with a negative count or arrays past its end changes no scene, and the
// visit it answered is over: unanswered, as the session that brought it is no longer trusted
// and closes (the lost connection tells the player). Each reply comes on a session of its own.
TEST_F(VisitStoreTest, AVillageReplyWhoseArraysDoNotFitIsDropped) {
    const Bytes replies[] = {
        villageReply({-1, 0, 0, 0, 0}, 72),
        villageReply({1, 0, 0, 0, 1}, 72 + 50 + 27),
        villageReply({0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}, 200),
    };
    for (const Bytes& reply : replies) {
        if (!SimpleNetSession::instance()->isConnected()) {
            const int accepted = server.clientsAccepted();
            ASSERT_TRUE(reconnectSession(server.port()));
            ASSERT_TRUE(waitUntil([&] { return server.clientsAccepted() == accepted + 1; }));
        }
        store->requestVisit(555);
        deliver({reply});
        EXPECT_FALSE(store->requestPending());
        EXPECT_FALSE(sceneChanging());
        EXPECT_FALSE(SimpleNetSession::instance()->isConnected());
    }
}

// A (re)synchronisation makes every record afresh.
TEST_F(VisitStoreTest, ResynchronisingMakesTheRecordsAfresh) {
    Profile profile;
    profile.lobbyLevel = 5;
    profile.records = {{1, 3, 40}};
    deliver({profileReply(profile)});
    store->reset();
    EXPECT_EQ(shown()[1], (Shown{0, 10, 1}));
    EXPECT_EQ(shown()[2], (Shown{0, 1, 0}));
    EXPECT_EQ(store->findAchievement(1)->hideWhenMax, 0);
    EXPECT_EQ(store->findAchievement(6)->hideWhenMax, 1);
}

}  // namespace
