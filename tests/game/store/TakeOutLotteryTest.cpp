/*
 * Adds to the lottery fixture what the hero and resource draws read: layouts, pictures, item and
 * building tables, the ten-draw price and two filled gold storages. The files are written before
 * the tables are loaded from them, and the gold total is recomputed last, when the storages hold
 * their gold. The helpers build a server's result and read back what a reveal shows.
 */
#include "tests/game/store/TakeOutLotteryTest.h"

#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/foundation/NetWriter.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleEffectNode.h"
#include "game/store/GambleLayer.h"
#include "game/store/ResGambleLayer.h"
#include "game/ui/itemQualityFrames.h"
#include "tests/game/store/LotteryLayouts.h"

namespace ll = lottery_layouts;

void TakeOutLotteryTest::SetUp() {
    LotteryScreenTest::SetUp();
    // A fatal assertion in the base set-up returns only from that function; without this check the
    // rest would run on objects that may not exist.
    if (HasFatalFailure()) return;
    writeLayout(ll::kCardPath, ll::kCard);
    writeLayout(GambleLayer::kLayout, ll::hero());
    writeLayout(GambleLayer::kOneLayout, ll::kOneReveal);
    writeLayout(GambleLayer::kTenLayout, ll::kTenReveal);
    writeLayout(ResGambleLayer::kLayout, ll::resource());
    writeLayout(ResGambleLayer::kEffectLayout, ll::kResReveal);
    // Pictures exist for colours 1 to 4 only, while item 105 has colour 5.
    for (int colour = 1; colour <= 4; ++colour) {
        writeImage(itemQualityFrame(colour), 4, 4, kWhite);
        writeImage(itemAwardBackground(colour), 4, 4, kWhite);
    }
    writeImage("gem.png", 4, 4, kWhite);
    resources.write("config/table/ItemInfo.xml",
                    "<rows><row id='101'/><row id='102'/><row id='103'/><row id='104'/>"
                    "<row id='105'/><row id='5001'/></rows>");
    resources.write("config/ItemData.xml",
                    "<rows><row id='101' icon='gem.png' color='1' item_type='2'/>"
                    "<row id='102' icon='gem.png' color='2' item_type='1'/>"
                    "<row id='103' icon='gem.png' color='3' item_type='2'/>"
                    "<row id='104' icon='gem.png' color='4' item_type='2'/>"
                    "<row id='105' icon='gem.png' color='5' item_type='2'/>"
                    "<row id='5001' name='Gem' icon='gem.png' color='2'/></rows>");
    // Cleared so that the new rows stand alone, which is why item 5001 is listed again above.
    items->clear();
    items->load();
    std::string lobbyLevels = "<BuildInfo>";
    // "10" joined with the level gives the ids 101 to 109; the pattern holds for one-digit levels
    // only.
    for (int level = 1; level <= 9; ++level)
        lobbyLevels += "<row id='10" + std::to_string(level) + "' type='1'/>";
    // The storages have room for what a draw takes out of them.
    lobbyLevels += "<row id='301' type='3' max_reserve='2000000'/>";
    resources.write("config/table/BuildInfo.xml", lobbyLevels + "</BuildInfo>");
    buildings.emplace();
    buildings->load();
    state->priceInfo[GambleLayer::kTenDrawPrice] = kTenPrice;
    for (uint32_t id : {kGoldStorageA, kGoldStorageB}) {
        s_building_info& storage = state->buildings()[id];
        storage.id = id;
        storage.kind = PlayerState::kGoldStorage;
        storage.level = 1;
        storage.gold = kStorageGold;
    }
    // Brings the total in line with the storages: 2 x 1500000 = 3000000.
    resourceMgr->recomputeGold();
}

void TakeOutLotteryTest::TearDown() {
    LotteryScreenTest::TearDown();
    buildings.reset();
}

void TakeOutLotteryTest::setLobbyLevel(int16_t level) {
    // Building 1 is the lobby.
    state->buildings()[1].level = level;
}

Bytes TakeOutLotteryTest::takeOutResult(const char* name, const std::vector<uint32_t>& ids) {
    // The count stands at byte 8 and the ids follow from byte 12. Two ids make 20 bytes with the
    // second at 16; an empty list makes 12 bytes with a count of 0.
    NetWriter message(name, static_cast<uint32_t>(12 + 4 * ids.size()));
    message.i32At(8, static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) message.u32At(12 + 4 * i, ids[i]);
    return message.bytes();
}

std::vector<int32_t> TakeOutLotteryTest::shownIds(GambleEffectNode* reveal) {
    std::vector<int32_t> ids;
    // Cards are numbered from 1.
    for (size_t k = 1; k <= reveal->cardCount(); ++k)
        ids.push_back(reveal->card(k)->isVisible() ? reveal->card(k)->itemId() : -1);
    return ids;
}

bool TakeOutLotteryTest::frameShown(CCSprite* sprite, const std::string& name) {
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
    // A frame missing from the cache gives false, not a failure of its own.
    return frame && sprite->isFrameDisplayed(frame);
}
