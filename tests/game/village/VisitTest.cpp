/*
 * Sets up and tears down the world the visit tests run in and lets them play the server's part.
 * Setup writes the tables as files, loads the data objects from them and only then connects the
 * game session to the loopback server. From there a test encodes a reply, pushes it through the
 * real connection and reads back what the client asked for. The string table and the session are
 * shared singletons that outlive a test, so teardown has to clear the one and disconnect the
 * other.
 */
#include "tests/game/village/VisitTest.h"

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "game/data/PlayerRecord.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/social/installSocialScreens.h"
#include "game/village/VisitScene.h"
#include "tests/support/WaitUntil.h"

namespace {

const char* const kServerTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Achievement>
  <row id="1" param1_2="10" param2_2="20" param3_2="30"/>
  <row id="2" param1_2="1" param2_2="2" param3_2="3"/>
  <row id="3" param1_2="4" param2_2="8" param3_2="16"/>
  <row id="4" param1_2="1" param2_2="2" param3_2="3"/>
  <row id="5" param1_2="1" param2_2="2" param3_2="3"/>
  <row id="6" param1_2="5" param2_2="6" param3_2="7"/>
</Achievement>
)";
// The limit type picks the condition and the param its operand: type 1 with 3 wants lobby level 3,
// type 3 with 2 wants achievement 2 finished. Row 4 names 99, an id neither table has.
const char* const kClientTable = R"(<?xml version="1.0" encoding="utf-8"?>
<AchievementData>
  <row id="1" title="a" open_limit_type="0"/>
  <row id="2" title="b" open_limit_type="1" open_limit_param="3" hide_when_reach_max="1"/>
  <row id="3" title="c" open_limit_type="3" open_limit_param="2"/>
  <row id="4" title="d" open_limit_type="3" open_limit_param="99"/>
  <row id="5" title="e" open_limit_type="2" open_limit_param="1"/>
  <row id="6" title="f" open_limit_type="0" hide_when_reach_max="1"/>
</AchievementData>
)";
const char* const kStringIndex = R"(<?xml version="1.0" encoding="utf-8"?>
<index><row name="texts"/></index>
)";
// Only chapters 1 and 4 have a name here; 2 and 3 have none.
const char* const kStrings = R"(<?xml version="1.0" encoding="utf-8"?>
<strings>
  <row name="chapter_name_1" value="Dawn"/>
  <row name="chapter_name_4" value="Ice"/>
</strings>
)";

}  // namespace

void VisitTest::SetUp() {
    UITest::SetUp();
    // A fatal failure here skips the test body, but TearDown still runs, with the optionals below
    // still empty.
    ASSERT_TRUE(server.ok()) << server.error();
    resources.write("config/table/Achievement.xml", kServerTable);
    resources.write("config/AchievementData.xml", kClientTable);
    resources.write("config/string/_index.xml", kStringIndex);
    resources.write("config/string/texts.xml", kStrings);
    StringTable::shared().clear();
    StringTable::shared().load();
    achievementTable.emplace();
    achievementTable->load();
    heroTable.emplace();
    instanceTable.emplace();
    ownAchievements.emplace();
    state.emplace();
    state->record().setU32At(PlayerRecord::kPlayerId, kOwnId);
    store.emplace();
    store->initAchievements();
    store->setVisitScreen(&VisitScene::enter);
    treasures.emplace();
    // The visit's HUD opens the score ranking.
    installSocialScreens();

    SimpleNetSession* session = SimpleNetSession::instance();
    // Priority 0, not paused: from here on each stepped frame also updates the session.
    director->getScheduler()->scheduleUpdateForTarget(session, 0, false);
    session->connect("127.0.0.1", server.port());
    // The two ends learn of the connection separately, so both are waited for.
    ASSERT_TRUE(waitUntil([&] { return session->client().isConnected(); }));
    ASSERT_TRUE(server.waitForClient(5000));
    frames->step();
}

void VisitTest::TearDown() {
    SimpleNetSession* session = SimpleNetSession::instance();
    session->close();
    director->getScheduler()->unscheduleUpdateForTarget(session);
    // Reverse order of construction; reset does nothing on an optional that setup never filled.
    treasures.reset();
    store.reset();
    state.reset();
    ownAchievements.reset();
    instanceTable.reset();
    heroTable.reset();
    achievementTable.reset();
    StringTable::shared().clear();
    UITest::TearDown();
}

Bytes VisitTest::profileReply(const Profile& profile, std::optional<int32_t> count) {
    const uint32_t records = static_cast<uint32_t>(profile.records.size());
    NetWriter reply("NET_SIS_visit_player_info",
                    VisitStore::kProfileBytes + VisitStore::kProfileRecordBytes * records);
    // The first 8 bytes are the message id and size. Fields are packed without alignment: the u16
    // at 44 is followed directly by a u32 at 46.
    reply.u32At(8, profile.playerId);
    // The field spans bytes 12 to 43; a longer name is cut at 32 bytes, leaving no room for a
    // terminator.
    reply.bytesAt(12, profile.name.data(), std::min<size_t>(profile.name.size(), 32));
    reply.u16At(44, profile.iconHeroType);
    reply.u32At(46, 4321);  // reputation
    reply.i16At(50, profile.level);
    reply.u32At(52, profile.rank);
    reply.i32At(56, 7);  // heroes
    reply.i32At(60, 5);  // highest star
    reply.i32At(64, profile.instanceStars);
    reply.u16At(68, profile.instanceProgress);
    reply.i32At(70, 15);  // wins
    reply.i32At(74, 9);   // defences
    reply.i16At(78, profile.lobbyLevel);
    reply.u32At(80, profile.skinGoodsId);
    // An override changes this number alone, not the message size or the records written, so a
    // count of 5 can go out with two records.
    reply.i32At(84, count.value_or(static_cast<int32_t>(records)));
    for (uint32_t i = 0; i < records; ++i) {
        const size_t at = VisitStore::kProfileBytes + VisitStore::kProfileRecordBytes * i;
        reply.u32At(at, profile.records[i].id);
        reply.i16At(at + 8, profile.records[i].step);
        reply.u32At(at + 10, profile.records[i].progress);
    }
    return reply.bytes();
}

void VisitTest::deliver(const std::vector<Bytes>& messages) {
    SimpleNetSession* session = SimpleNetSession::instance();
    // Read before sending, or a quick arrival would already be in the count and the wait would
    // never see it rise.
    const int before = session->client().framesReceived();
    ASSERT_TRUE(server.sendFrame(messages));
    // The count rises by one per frame, however many messages the frame carries.
    ASSERT_TRUE(waitUntil([&] { return session->client().framesReceived() == before + 1; }));
    frames->step();
}

std::vector<Bytes> VisitTest::waitForRequests(size_t count) {
    // A timeout is recorded without stopping, so the list may be shorter than count; check its
    // size before indexing.
    EXPECT_TRUE(server.waitForRequests(count, 5000));
    return server.requests();
}
