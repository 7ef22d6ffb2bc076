// What the village shows over its objects, frame after frame: the marks and timer tips that
// follow the buildings' state, the platforms of the ground items, the information panel and
// the storages' fill.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCNode.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/ui/UIHelpers.h"
#include "game/village/CreationTips.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/village/tipNodes.h"
#include "game/world/SceneView.h"
#include "tests/game/village/TipsTest.h"

namespace {

// Adds lookups for what is really visible. The tips manager keeps its marks and tips in maps by
// building id, and an entry there does not prove that its node hangs in the scene, so the helpers
// also ask for a parent. The tests change the player's records or managers, step a frame so that
// the village reacts, and look again.
class VillageOverlaysTest : public TipsTest {
protected:
    // The building's state mark on the map, or null.
    CCNode* shownMark(uint32_t id) const {
        // The manager's maps are keyed by int, hence the cast. A node without a parent is reported
        // as not shown, even when its entry remains.
        const auto found = tips().stateMarks().find(static_cast<int>(id));
        return found != tips().stateMarks().end() && found->second->getParent() ? found->second
                                                                                : nullptr;
    }
    CreationTips* shownTip(uint32_t id) const {
        const auto found = tips().creationTips().find(static_cast<int>(id));
        return found != tips().creationTips().end() && found->second->getParent() ? found->second
                                                                                  : nullptr;
    }
    // The research message: a research of the type started at the time.
    void startResearch(int16_t type, const tagDWORDTime& start) {
        // Feeds the research through the same kind of message the server sends. The start time
        // takes the bytes 8 to 11 and the type 12 and 13; the rest of the message is left as the
        // writer made it.
        NetWriter w("NET_SIS_privates_research_info", SoldierUpManager::kInfoBytes);
        w.u32At(8, start.value());
        w.i16At(12, type);
        ASSERT_TRUE(research->load(NetMsg(
            w.bytes().data(), NetMsgHeader{hashName("NET_SIS_privates_research_info"), w.size()})));
    }
};

TEST_F(VillageOverlaysTest, TheKingsMarkWaitsForLobbyLevelThree) {
    // Set before entering, so that the first frame already judges the king by a lobby of level 2.
    state->findBuilding(kLobby)->level = 2;
    enterVillage();
    step(0.1f);
    EXPECT_EQ(shownMark(kKing), nullptr) << "lobby level 2";

    // The level changes under the running village; the mark has to appear on the next frame
    // without entering again.
    state->findBuilding(kLobby)->level = 3;
    step(0.1f);
    CCNode* mark = shownMark(kKing);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(labelText(mark, 1000), "Rebuild me");
    // The child with tag 1000 is the mark's text label, the same one that labelText reads.
    const ccColor3B colour = dynamic_cast<CCLabelTTF*>(mark->getChildByTag(1000))->getColor();
    EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b}), (std::vector<int>{0, 0, 0}));

    // Past level 1 the king is a gamble, shown while 200 diamonds are there.
    struct Case {
        int32_t diamonds;
        bool shown;
    };
    // The two cases sit on either side of the limit: 199 diamonds are one too few and 200 are just
    // enough.
    for (const Case& c : {Case{199, false}, Case{200, true}}) {
        state->findBuilding(kKing)->level = 2;
        state->record().setU32At(PlayerRecord::kDiamonds, static_cast<uint32_t>(c.diamonds));
        // Takes down the mark of the previous round, so the next frame must decide afresh and
        // cannot pass on a leftover.
        tips().setStateMark(kKing, false);
        step(0.1f);
        EXPECT_EQ(shownMark(kKing) != nullptr, c.shown) << c.diamonds;
        if (c.shown) EXPECT_EQ(labelText(shownMark(kKing), 1000), "Gamble");
    }
}

TEST_F(VillageOverlaysTest, AnIdleLabShowsItsMarkAResearchShowsItsTimerTip) {
    enterVillage();
    step(0.1f);
    ASSERT_NE(shownMark(kResearchLab), nullptr);
    EXPECT_EQ(labelText(shownMark(kResearchLab), 1000), "Research!");
    // Mark and timer tip exclude each other: an idle lab has the mark, a busy one the tip.
    EXPECT_EQ(shownTip(kResearchLab), nullptr);

    // The tip shows the soldier's picture, not its name.
    const std::vector<uint8_t> texels(4 * 4 * 4, 255);
    auto* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
    texture->autorelease();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    // Registered before the research starts, because the tip looks for its picture under this name
    // when it is made.
    frames->addSpriteFrame(CCSpriteFrame::create(texture, CCRect(0, 0, 4, 4)), "axeman1.png");

    // Soldier type 0 to level 2 takes 1000 s; 250 s have passed.
    const tagDWORDTime start = localNow;
    startResearch(0, start);
    // Moves the clock well past the start, while the step after it is a single short frame. The
    // bar must therefore follow the clock: 250 of 1000 s give 25 percent and leave 750 s for the
    // label.
    advance(250);
    step(0.1f);
    EXPECT_EQ(shownMark(kResearchLab), nullptr);
    CreationTips* tip = shownTip(kResearchLab);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->tipKind(), CreationTips::kSoldierResearch);
    // For a research the value is the soldier type, 0 here; the altar's tip further down carries a
    // hero id in its place.
    EXPECT_EQ(tip->tipValue(), 0);
    EXPECT_TRUE(tip->icon()->isFrameDisplayed(frames->spriteFrameByName("axeman1.png")));
    EXPECT_NEAR(tip->bar()->getPercentage(), 25.0f, 0.01f);
    EXPECT_EQ(std::string(tip->timeLabel()->getString()), UIHelpers::formatDuration(750));
    // The tip stands 70 map units beyond the unit's position on both axes, converted from map to
    // layer coordinates.
    const CCPoint expected = gameView->sceneView()->mapToLayer(
        cc_engine::cc_point<int>{unitOfBuilding(kResearchLab)->position().x + 70,
                                 unitOfBuilding(kResearchLab)->position().y + 70});
    EXPECT_FLOAT_EQ(tip->getPosition().x, expected.x);
    EXPECT_FLOAT_EQ(tip->getPosition().y, expected.y);
}

// Selecting the lab takes its mark (idle) or its research tip off the map; deselecting brings
// it back on the next frame.
TEST_F(VillageOverlaysTest, ASelectedLabHidesItsMarkAndTipUntilDeselected) {
    enterVillage();
    struct Case {
        bool researching;
        bool mark, tip;
    };
    // The idle case has to come first, since a research once started is not taken back within the
    // test.
    for (const Case& c : {Case{false, true, false}, Case{true, false, true}}) {
        if (c.researching) startResearch(0, localNow);
        step(0.1f);
        // Checked before the selection, so that the nulls below are due to selecting and not to an
        // overlay that was missing from the start.
        ASSERT_EQ(shownMark(kResearchLab) != nullptr, c.mark) << c.researching;
        ASSERT_EQ(shownTip(kResearchLab) != nullptr, c.tip) << c.researching;
        gameView->selectUnit(unitOfBuilding(kResearchLab));
        step(0.1f);
        EXPECT_EQ(shownMark(kResearchLab), nullptr) << c.researching;
        EXPECT_EQ(shownTip(kResearchLab), nullptr) << c.researching;
        gameView->deselect();
        step(0.1f);
        EXPECT_EQ(shownMark(kResearchLab) != nullptr, c.mark) << c.researching;
        EXPECT_EQ(shownTip(kResearchLab) != nullptr, c.tip) << c.researching;
    }
}

// Archers reach level 2 at once: the research has nothing to wait for.
TEST_F(VillageOverlaysTest, AResearchOfNoTimeShowsAFullBar) {
    // The research is known before the village is entered, so its tip must come up in the first
    // frame without an idle mark before it.
    startResearch(1, localNow);
    enterVillage();
    step(0.1f);
    CreationTips* tip = shownTip(kResearchLab);
    ASSERT_NE(tip, nullptr);
    // Elapsed over total time would be 0 / 0 here; the bar must read as finished and the label as
    // 0 s left.
    EXPECT_EQ(tip->bar()->getPercentage(), 100.0f);
    EXPECT_EQ(std::string(tip->timeLabel()->getString()), UIHelpers::formatDuration(0));
}

TEST_F(VillageOverlaysTest, AnAltarShowsItsRevivingHeroElseItsMark) {
    enterVillage();
    step(0.1f);
    ASSERT_NE(shownMark(kAltar), nullptr);
    EXPECT_EQ(labelText(shownMark(kAltar), 1000), "Revive!");
    // Hero 11 belongs to this altar; with a start time and a duration set, it counts as reviving
    // from the next frame on.
    heroes->findHero(11)->reviveStart = localNow;
    heroes->findHero(11)->reviveSeconds = 3600;
    step(0.1f);
    EXPECT_EQ(shownMark(kAltar), nullptr);
    CreationTips* tip = shownTip(kAltar);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->tipKind(), 10);
    // The value names the hero being revived, matching the id whose record was changed above.
    EXPECT_EQ(tip->tipValue(), 11);
    EXPECT_FLOAT_EQ(tip->icon()->getScale(), 1.1f);
    // Three seconds pass, yet the bar stays at 0 and the label empty. This is intended for tips
    // other than a research, so a shared refresh would break it.
    step(1.0f, 3);
    EXPECT_EQ(tip->bar()->getPercentage(), 0.0f) << "only a research refreshes its tip";
    EXPECT_EQ(std::string(tip->timeLabel()->getString()), "");
}

TEST_F(VillageOverlaysTest, AnUpgradeTakesMarkAndTipAway) {
    enterVillage();
    step(0.1f);
    ASSERT_NE(shownMark(kResearchLab), nullptr);
    state->findBuilding(kResearchLab)->upgradeStart = localNow;
    step(0.1f);
    EXPECT_EQ(shownMark(kResearchLab), nullptr);
    // The entry itself must be gone, which is more than a mark that is merely taken off the map.
    EXPECT_EQ(tips().stateMarks().count(kResearchLab), 0u);
    EXPECT_EQ(shownTip(kResearchLab), nullptr);
}

TEST_F(VillageOverlaysTest, EachPlatformNumberStandsUnderOneGroundItem) {
    setGroundItems(
        {groundItem(1, 1, 30, 30, tagDWORDTime()), groundItem(2, 1, 34, 30, tagDWORDTime())});
    enterVillage();
    tips().showPlatform(1, 3);
    // Refused because item 1 holds number 3; item 2 gets no entry and stays free to take another
    // number.
    tips().showPlatform(2, 3);
    EXPECT_EQ(tips().platforms().count(2), 0u) << "number 3 stands under item 1 already";
    tips().showPlatform(2, 4);
    step(0.1f);
    ASSERT_EQ(tips().platforms().at(1), 3);
    ASSERT_EQ(tips().platforms().at(2), 4);
    // Two maps share the item id as key: platforms holds the number and brands the sprite of the
    // plate.
    CCSprite* plate = tips().brands().at(2);
    EXPECT_EQ(plate->getParent(), gameView->sceneView()->mapLayer());
    EXPECT_TRUE(
        plate->isFrameDisplayed(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
            "layout/layoutpic/pingtai4.png")));
    // Removing the marks of item 1 clears both maps and so frees number 3.
    tips().removeGroundItemMarks(1);
    EXPECT_EQ(tips().platforms().count(1), 0u);
    EXPECT_EQ(tips().brands().count(1), 0u);
    // Number 3 is free again by now, so the refusal comes from item 2 already having its plate on
    // the map.
    tips().showPlatform(2, 3);
    EXPECT_EQ(tips().platforms().at(2), 4) << "a shown plate keeps its place in the map";
}

TEST_F(VillageOverlaysTest, TheInfoPanelNamesItsObjectAndAnUnknownKindGetsNoName) {
    // Animals and ground items both use the ids 1 and 2, so the panel must go by the kind it is
    // given. Kind 9 has no row in the tables.
    setAnimals({animal(1, 1, 200, localNow), animal(2, 9, 200, localNow)});
    setGroundItems(
        {groundItem(1, 1, 30, 30, tagDWORDTime()), groundItem(2, 9, 34, 30, tagDWORDTime())});
    enterVillage();
    // The same panel node serves each object in turn, which is why one pointer is enough for the
    // whole test. Tag 1 is the name and tag 2 the level line.
    CCNode* panel = tips().infoPanel();
    tips().showInfoPanel(kGoldMine, TipsManager::kInfoBuilding);
    step(0.1f);
    EXPECT_EQ(panel->getParent(), gameView->sceneView()->mapLayer());
    EXPECT_EQ(labelText(panel, 1), "Gold mine");
    EXPECT_EQ(labelText(panel, 2), "Level 1");
    EXPECT_TRUE(panel->getChildByTag(2)->isVisible());

    tips().showInfoPanel(kKing, TipsManager::kInfoBuilding);
    step(0.1f);
    EXPECT_EQ(labelText(panel, 2), "Ruin") << "a king at level 1 lies in ruins";

    struct Case {
        int id;
        int kind;
        std::string name;
        bool logged;
    };
    const Case cases[] = {
        {1, TipsManager::kInfoAnimal, "Hare", false},
        {2, TipsManager::kInfoAnimal, "", true},
        {1, TipsManager::kInfoGroundItem, "Bush", false},
        {2, TipsManager::kInfoGroundItem, "", true},
    };
    for (const Case& c : cases) {
        // Captures around this one call, so a logged line can be charged to the object being
        // shown.
        testing::internal::CaptureStdout();
        tips().showInfoPanel(c.id, c.kind);
        const std::string log = testing::internal::GetCapturedStdout();
        // For an unknown kind the name must be empty, not left over from the object shown before.
        EXPECT_EQ(labelText(panel, 1), c.name) << c.kind << " " << c.id;
        EXPECT_EQ(log.find("no row") != std::string::npos, c.logged) << log;
        // The level line belongs to buildings; it was visible for the king and has to be hidden
        // again here.
        EXPECT_FALSE(panel->getChildByTag(2)->isVisible());
        EXPECT_EQ(tips().infoKind(), c.kind);
    }
    tips().hideInfoPanel();
    EXPECT_EQ(panel->getParent(), nullptr);
    // Hiding also resets the id and kind to -1, so nothing counts as the panel's object any more.
    EXPECT_EQ(tips().infoId(), -1);
    EXPECT_EQ(tips().infoKind(), -1);
}

TEST_F(VillageOverlaysTest, AStoragesFillIsItsStockOverItsCapacity) {
    addBuilding(10, PlayerState::kGoldStorage, 2, 26, 8);  // capacity 0 at level 2
    // A storage still at level 0 holds stock in its record but must count as empty.
    addBuilding(11, PlayerState::kGoldStorage, 0, 26, 14);
    state->findBuilding(kGoldStorage)->gold = 250;
    state->findBuilding(10)->gold = 250;
    state->findBuilding(11)->gold = 250;
    state->findBuilding(kLobby)->meat = 500;
    state->findBuilding(kGoldMine)->harvestTime = localNow;
    enterVillage();
    // A producer shows what it made since its harvest, whole units only.
    resourceMgr->rebuildProduction();
    ASSERT_NE(resourceMgr->findEntry(kGoldMine), nullptr);
    // The fraction is dropped before dividing: 125 over a capacity of 500 is 0.25, while 125.9
    // would give about 0.252 and fail the comparison.
    resourceMgr->findEntry(kGoldMine)->amount = 125.9f;
    struct Case {
        int32_t id;
        float ratio;
    };
    // The stocks of 250 and 500 give 0.25 and 0.5 over a capacity of 1000. The other zeros need no
    // stock: no capacity at level 2, level 0, a building that stores nothing, and the ids 99 and
    // -1 that no building has. None of them may end in a division by zero.
    const Case cases[] = {
        {kGoldStorage, 0.25f}, {kLobby, 0.5f}, {kGoldMine, 0.25f}, {10, 0.0f}, {11, 0.0f},
        {kKing, 0.0f},         {99, 0.0f},     {-1, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(gameView->storageFillRatio(c.id), c.ratio) << c.id;
}

// A tip layout that is missing or cannot be read is logged once, however often its overlay is
// asked for, and only that overlay is left out: the village runs on with every other one.
TEST_F(VillageOverlaysTest, AnUnreadableTipLayoutLeavesOutThatOverlayAlone) {
    // The order is that of the shown array below, which is indexed by these values; kOverlays is
    // their count and must stay last.
    enum Overlay { kPanel, kMark, kTip, kPlate, kBubble, kBar, kOverlays };
    struct Case {
        const char* layout;
        int missing;
        bool damaged;  // there but unreadable; else missing
    };
    const Case cases[] = {
        {"layout/common/mcdj.ccbi", kPanel, false}, {"layout/common/xk.ccbi", kMark, true},
        {"layout/common/txjdt.ccbi", kTip, false},  {"layout/common/brand.ccbi", kPlate, true},
        {"layout/common/sqk.ccbi", kBubble, false}, {"layout/common/jdt.ccbi", kBar, true},
    };
    // Generic because the maps hold different types of value; nodeOf gets the node from either. As
    // in shownMark, an entry without a parent does not count.
    const auto shownIn = [](const auto& map, int id) {
        const auto found = map.find(id);
        return found != map.end() && tipNodes::nodeOf(found->second)->getParent() != nullptr;
    };
    setGroundItems({groundItem(1, 1, 30, 30, tagDWORDTime())});
    // The lab stands idle under its mark; the altar revives its hero under a timer tip.
    heroes->findHero(11)->reviveStart = localNow;
    // Together with the start time this keeps the altar's tip up in each round, so its absence can
    // be blamed on the layout.
    heroes->findHero(11)->reviveSeconds = 3600;
    for (const Case& c : cases) {
        const std::string path = resources.path(c.layout);
        std::ifstream file(path, std::ios::binary);
        // The layout's bytes are kept to be written back at the end of the round; the file is
        // closed before it is overwritten or removed.
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        file.close();
        if (c.damaged)
            resources.write(c.layout, "broken");
        else
            std::remove(path.c_str());

        // The capture begins before the village is entered, since a layout may be read, and its
        // failure logged, while the scene is being built.
        testing::internal::CaptureStdout();
        enterVillage();
        // Remembered to prove further down that the simulation goes on ticking despite the failed
        // layout.
        const uint32_t tick = gameView->world().map().tick();
        // The second round asks for each overlay again, which is what would bring out a repeated
        // log line.
        for (int round = 0; round < 2; ++round) {
            tips().showInfoPanel(kGoldMine, TipsManager::kInfoBuilding);
            tips().showPlatform(1, 3);
            tips().showHarvestBubble(kGoldMine);
            tips().showUpgradeBar(kGoldMine, 100);
            step(0.1f, 2);
        }
        const std::string log = testing::internal::GetCapturedStdout();
        // One entry for each overlay, in the enum's order. The panel can be null when its layout
        // fails, so the pointer is tested before its parent.
        const bool shown[kOverlays] = {
            tips().infoPanel() && tips().infoPanel()->getParent(),
            shownMark(kResearchLab) != nullptr,
            shownTip(kAltar) != nullptr,
            shownIn(tips().brands(), 1),
            tips().isHarvestBubbleShown(kGoldMine),
            shownIn(tips().upgradeBars(), kGoldMine),
        };
        // Works both ways: the overlay with the bad layout must be absent and the five others
        // present.
        for (int overlay = 0; overlay < kOverlays; ++overlay)
            EXPECT_EQ(shown[overlay], overlay != c.missing) << c.layout << ", overlay " << overlay;
        EXPECT_GT(gameView->world().map().tick(), tick) << c.layout;
        const std::string line =
            std::string("TipsManager: the layout ") + c.layout + " cannot be read";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << c.layout;
        // Searching from one past the first hit finds a second copy of the line. Had there been no
        // hit, npos + 1 wraps to 0 and the search simply covers the whole log.
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << c.layout << ": logged twice";

        // The village is left before the file is restored, so the next case enters afresh with
        // just its own layout spoiled.
        leaveVillage();
        resources.write(c.layout, bytes);
    }
}

// The meat taken off a hunted animal: what the hunt made plus what the animal lost.
TEST_F(VillageOverlaysTest, AnAnimalsFillIsTheMeatTakenOverItsCapacity) {
    setAnimals({animal(1, 1, 150, localNow), animal(2, 3, 10, localNow)});
    enterVillage();
    resourceMgr->addAnimalEntry(1);
    // Animals share the resource entries with the buildings; the key base is added to the animal's
    // id to reach its entry.
    resourceMgr->findEntry(1 + ResourceMgr::kAnimalKeyBase)->amount = 50.5f;
    struct Case {
        int32_t id;
        float ratio;
    };
    // With a capacity of 200, animal 1 has lost 200 - 150 = 50 and the hunt made 50 whole units of
    // its 50.5, so 100 / 200 = 0.5. No animal has the id 9, and such an id gives 0.
    const Case cases[] = {{1, 0.5f}, {2, 0.0f}, {9, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(gameView->animalMeatRatio(c.id), c.ratio) << c.id;
}

}  // namespace
