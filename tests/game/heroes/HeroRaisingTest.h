/*
 * Prepares what the tests of the raising screens share and gives them helpers to act on it.
 * SetUp() builds on HeroConsoleTest, adding texts, layouts, a sprite frame and a lobby to what
 * that fixture has. A test then puts heroes and items in place with hero() and hold(), opens a
 * screen and drives it with tap() or tapAt(). Tests that look at requests call connect() before
 * one is sent, then read it back with requests() and u32().
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/heroes/BeyondGodLayer.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/PromoteLayer.h"
#include "game/heroes/ResetSkillLayer.h"
#include "game/ui/openPopup.h"
#include "tests/game/heroes/HeroConsoleTest.h"
#include "tests/game/heroes/HeroRaisingLayouts.h"
#include "tests/support/NodeBoxes.h"
#include "tools/loopback/LoopbackGameServer.h"

// The hero console's tables and heroes (HeroConsoleTest) with the layouts of the star and
// beyond-god lists, the step popups and the reset confirmation, the texts they show, and the
// quality box of quality 2 as a sprite frame (the others have none).
class HeroRaisingTest : public HeroConsoleTest {
protected:
    static constexpr char kBlueBox[] = "layout/layoutpic/c_BK_xianlan1.png";

    void SetUp() override {
        HeroConsoleTest::SetUp();
        // The index lists console beside raising because the string table is emptied and loaded
        // again from it below; a file left out would lose its texts.
        resources.write("config/string/_index.xml",
                        "<files><file name='console'/><file name='raising'/></files>");
        resources.write("config/string/raising.xml",
                        "<strings>"
                        "<string name='quanlity_notice_max' value='At the top'/>"
                        "<string name='level_star_1' value=' to '/>"
                        "<string name='level_star_2' value=' stars'/>"
                        "<string name='hero_reach_top' value='Raised all the way'/>"
                        "<string name='bygod_notice1' value='Top quality'/>"
                        "<string name='bygod_notice2_upper' value='Needs '/>"
                        "<string name='bygod_notice2_lower' value=' stars'/>"
                        "<string name='bygod_notice3_upper' value='Quality '/>"
                        "<string name='bygod_notice3_lower' value=' needs points'/>"
                        "<string name='beyond_title_1' value=' turns blue'/>"
                        "<string name='beyond_title_3' value=' turns orange'/>"
                        "<string name='buff_rand_3' value='A better buff'/>"
                        "<string name='beyong_star_not_enough' value='Too few stars'/>"
                        "<string name='promote_title' value='Promote %s'/>"
                        "<string name='reset_skill_title_1' value='Dear reset'/>"
                        "<string name='reset_skill_title_2' value='Plain reset'/>"
                        "<string name='skill_range' value='Level %d to %d'/>"
                        "<string name='xisuidan_not_enough' value='Too few pills'/>"
                        "<string name='diamond_not_enough' value='Too few diamonds'/>"
                        "</strings>");
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
        using namespace heroRaisingLayouts;
        writeLayout("layout/interface/yxsx_01_xg.ccbi", starList());
        writeLayout("layout/common/yxsx_btn_xg.ccbi", starRow());
        writeLayout("layout/interface/yxcs_01.ccbi", beyondList());
        writeLayout("layout/common/yxcs_btn.ccbi", beyondRow());
        writeLayout(HeroUpgradeStarLayer::kLayout, starPopup());
        writeLayout(BeyondGodLayer::kLayout, beyondPopup());
        writeLayout(PromoteLayer::kLayout, promotePopup());
        writeLayout(ResetSkillLayer::kLayout, resetConfirmation());
        writeImage("layout/layoutpic/c_shujutiao_huangsetiao_fangge.png", 4, 4, kWhite);
        CCTexture2D* texture =
            CCTextureCache::sharedTextureCache()->addImage("layout/layoutpic/c_xs2.png");
        ASSERT_NE(texture, nullptr);
        // The box is found by its frame name, so a 4 x 4 cut of another picture registered under
        // kBlueBox is enough for quality 2.
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            CCSpriteFrame::create(texture, CCRect(0, 0, 4, 4)), kBlueBox);
        s_building_info lobby;
        lobby.kind = PlayerState::kLobby;
        lobby.level = 9;  // stars up to 10
        // Tests that need a lower star limit change the level in this same slot.
        player->buildings()[1] = lobby;
    }

    // Makes the count exact instead of adding to it: with 1 held, hold(id, 3) removes 1 and adds
    // 3. A count of 0 just clears the item.
    void hold(int32_t itemId, int32_t count) {
        if (const int32_t held = items->itemCount(itemId)) items->removeItem(itemId, held);
        if (count > 0) items->addItem(itemId, count);
    }
    // Adds the hero only if it is missing and then overwrites its figures, so a second call for
    // the same type changes the hero in place.
    tagHero& hero(int32_t type, int16_t quality, int16_t stars, bool elite = false) {
        if (heroes->findHero(type) == nullptr) heroes->addHero(type);
        tagHero& held = *heroes->findHero(type);
        held.quality = quality;
        held.starLevel = stars;
        held.elite = elite ? 1 : 0;
        return held;
    }
    // Taps the middle of the node's box in world coordinates, so the node must have come to rest
    // where it is shown.
    void tap(CCNode* node) {
        const CCRect box = nodeBoxes::worldBox(node);
        touches->tap(1, CCPoint(box.getMidX(), box.getMidY()));
        frames->step();
    }
    void tapAt(float x) {
        touches->tap(1, CCPoint(x, 10));
        frames->step();
    }
    static std::string text(CCLabelBMFont* label) { return label->getString(); }
    static std::string text(CCLabelTTF* label) { return label->getString(); }
    static bool sameColour(const ccColor3B& a, const ccColor3B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    // A loopback game server the session is connected to.
    void connect() {
        // The server has to be up before the session is given its port. A failed assertion leaves
        // only this helper, not the calling test.
        server.emplace();
        ASSERT_TRUE(server->ok()) << server->error();
        connectGameSession(server->port());
        ASSERT_TRUE(server->waitForClient(5000));
    }
    // The requests the server read once it read the count of them.
    std::vector<Bytes> requests(size_t count) {
        // The result is everything the server has read so far, not just the awaited count, so
        // back() is the newest request.
        EXPECT_TRUE(server->waitForRequests(count, 5000)) << count;
        return server->requests();
    }
    // Puts four bytes together, lowest first: 01 02 00 00 gives 0x0201, or 513. Each byte is
    // widened before its shift so that a high last byte cannot run into the sign of an int.
    static uint32_t u32(const Bytes& message, size_t at) {
        return static_cast<uint32_t>(message[at]) | static_cast<uint32_t>(message[at + 1]) << 8 |
               static_cast<uint32_t>(message[at + 2]) << 16 |
               static_cast<uint32_t>(message[at + 3]) << 24;
    }
    void TearDown() override {
        // Only tests that called connect() have a server. The session closes while the server
        // still stands, and the base fixture is torn down last.
        if (server) {
            SimpleNetSession::instance()->close();
            server.reset();
        }
        HeroConsoleTest::TearDown();
    }

    std::optional<LoopbackGameServer> server;
};
