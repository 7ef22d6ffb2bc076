// The heroes taken into battle and the defence and dispatch choice, in a test village over
// the client state's village, with the game session connected to a loopback server that keeps
// every request.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCTexture2D.h"
#include "game/battle/BattleHeroBtn.h"
#include "game/battle/BattleHeroLayer.h"
#include "game/battle/ChooseHeroLayer.h"
#include "game/battle/openBattleHeroLayer.h"
#include "game/battle/openHeroRevivePopup.h"
#include "game/data/HeroData.h"
#include "game/data/HeroEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CoverButton.h"
#include "game/ui/HeroDefenceBtn.h"
#include "game/ui/HeroReviveLayer.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/battle/BattleHudLayouts.h"
#include "tests/game/battle/HeroChoiceLayouts.h"
#include "tests/game/data/VillageTest.h"
#include "tests/game/heroes/HeroScreensTest.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tests/support/RgbaImage.h"
#include "tools/pack/WavFile.h"

namespace {

using hero_choice_layouts::kSlotTap;
using Lines = std::vector<std::string>;

constexpr uint32_t kCampId = 40;
// Id of the defence post used by the tests. A hero's record holds 9 while he stands there and -1
// while he has no post.
constexpr int32_t kPost = 9;
// The two test sounds must differ in sample rate, because playingRates has nothing else to tell
// them apart by.
constexpr int kSetHeroRate = 16000;
constexpr int kPlainRate = 8000;

// Returns the whole file as one string. A file that cannot be opened gives an empty string, and
// the table insertion in the fixture then throws, since the closing tag is not found.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the bytes a request is expected to have, from pairs of offset and value. The size counts
// from the same origin as the offsets: in a 14-byte message a 32-bit post at 8 is followed by a
// 16-bit hero at 12, which ends at 14.
Bytes request(const char* name, uint32_t size, std::initializer_list<std::pair<size_t, int>> u16s,
              std::initializer_list<std::pair<size_t, int>> u32s = {}) {
    NetWriter w(name, size);
    for (const auto& [at, value] : u16s) w.u16At(at, static_cast<uint16_t>(value));
    for (const auto& [at, value] : u32s) w.u32At(at, static_cast<uint32_t>(value));
    return w.bytes();
}

// The sample rates of the effects playing now, which tell the files apart.
std::multiset<int> playingRates() {
    std::multiset<int> rates;
    // Without an initialised audio manager nothing can be playing, so the answer is empty and the
    // manager is not asked for its engine.
    if (CDAudioManager::sharedManagerState() != CDAudioManager::kStateInitialised) return rates;
    CDSoundEngine* engine = CDAudioManager::sharedManager()->soundEngine();
    // Goes through the engine's sources and keeps one entry for each that plays. A multiset counts
    // duplicates, so the same sound started twice does not compare equal to a single one.
    for (int i = 0; i < engine->sourceTotal(); ++i) {
        const ALuint source = engine->sourceInfo(i).sourceId;
        ALint playing = 0, buffer = 0, rate = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &playing);
        // A stopped source can still have its buffer attached, so the state has to be checked
        // before the rate is read.
        if (playing != AL_PLAYING) continue;
        alGetSourcei(source, AL_BUFFER, &buffer);
        alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &rate);
        rates.insert(rate);
    }
    return rates;
}

// Heroes 11 to 19 have rows ("hero_knight" pictures); the hero camp (kind 14, levels 1 to 4)
// and the sentry (kind 15) have table entries; the layouts of HeroChoiceLayouts.h, the store's
// and the pictures of the quality 2 box and pad. The test village runs.
class BattleHeroesTest : public VillageTest {
protected:
    // The files are written in the constructor so that they are in the bundle before SetUp loads
    // the hero data and starts the village.
    BattleHeroesTest() {
        const TempDir& bundle = sandbox.bundle();
        // The layout writers give paths relative to the data folder, so "layout/interface/x" ends
        // up under "data/layout/interface/x".
        const auto write = [&bundle](const std::string& path, const std::string& bytes) {
            bundle.write("data/" + path, bytes);
        };
        hero_choice_layouts::writeHeroChoiceLayouts(write);
        battle_hud_layouts::writeBattleHudLayouts(write);
        writeStoreLayouts(write);
        std::string rows = "<rows>";
        for (int type = 11; type <= 19; ++type)
            rows += "<row id='" + std::to_string(type) + "' name='H" + std::to_string(type) +
                    "' pic_name='hero_knight'/>";
        bundle.write("data/config/HeroClient.xml", rows + "</rows>");
        const std::string tablePath = bundle.file("data/config/table/BuildInfo.xml");
        // The camp and sentry rows are spliced in before the closing tag of the table already in
        // the bundle, which keeps its other rows. An id is the kind times 100 plus the level: 1403
        // is the camp, kind 14, at level 3.
        std::string table = readFile(tablePath);
        table.insert(table.find("</BuildInfo>"),
                     "  <row id='1401' type='14'/><row id='1402' type='14'/>"
                     "<row id='1403' type='14'/><row id='1404' type='14'/>"
                     "<row id='1501' type='15'/>\n");
        bundle.write("data/config/table/BuildInfo.xml", table);
        const std::vector<uint8_t> white(10 * 10 * 4, 255);
        for (const char* picture : {"layout/layoutpic/c_BK_xianlan1.png",
                                    "layout/layoutpic/c_dj1_1.png", "layout/layoutpic/c_cdban.png"})
            write(picture, RgbaImage(10, 10, white).pngBytes());
    }

    void SetUp() override {
        VillageTest::SetUp();
        // The hero data is built after the base set-up and before the village, so hero rows can be
        // looked up as soon as a popup opens. The single frame at the end lets the director make
        // the village the running scene.
        heroData.emplace();
        heroData->load();
        village = VillageStandIn::create();
        director->runWithScene(village);
        frames->step();
    }

    void TearDown() override {
        // The village and its popups go before the managers they hold on to.
        touches->cancelAll();
        director->replaceScene(CCScene::create());
        // The director carries out a scene change at its next frame. This frame of zero length
        // makes it happen now, without moving running actions on, so the village is gone before
        // the hero data and the base fixture are taken down.
        frames->stepBy(0);
        heroData.reset();
        VillageTest::TearDown();
    }

    // Writes to a fixed key, so a second call replaces the camp with one of another level instead
    // of adding a second camp. Nothing is announced: an open list has to be refreshed by hand.
    void addCamp(int16_t level) { state->buildings()[kCampId] = building(kCampId, 14, level); }
    // Gives the player a hero and writes his state straight into the manager's record, without
    // going through setDefenceSlot. Assignment 0 is free, 1 is standing at a post and 2 is taken
    // into battle. The returned reference is that record, so a test can go on to set the quality
    // or the revive time.
    tagHero& hold(int16_t type, int16_t assignment = 0, int32_t post = -1) {
        heroes->addHero(type);
        tagHero& hero = *heroes->findHero(type);
        hero.assignment = assignment;
        hero.post = post;
        return hero;
    }
    BattleHeroLayer* openList() {
        // The frames let the opening animation finish, so that points converted from slots to the
        // world are where a tap will land. A null list is passed on for the caller to assert.
        BattleHeroLayer* list = openBattleHeroLayer(village->uiRoot(), 1);
        frames->step(30);  // popped in
        return list;
    }
    // Gives null when no choice is open, so the tests use it both to reach the layer and to prove
    // that it has closed.
    ChooseHeroLayer* choice() const {
        return dynamic_cast<ChooseHeroLayer*>(findPopup("ChooseHeroLayer", village->uiRoot()));
    }
    // Reads the slots' backgrounds as one list: 0 for a hero, 1 for an open slot, 2 for a locked
    // one. A missing slot gives -9, so it shows up as a mismatch instead of a null access.
    static std::vector<int32_t> backgrounds(BattleHeroLayer* list) {
        std::vector<int32_t> out;
        for (int i = 0; i < BattleHeroLayer::kSlots; ++i)
            out.push_back(list->slot(i) ? list->slot(i)->background() : -9);
        return out;
    }
    // Sends the release event straight to the control, without a touch or a hit test. It therefore
    // works while a popup is still animating or the button is scrolled out of view.
    static void press(CCControl* control) {
        control->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }
    // The requests sent from the mark on, after a frame.
    std::vector<Bytes> sentSince(size_t mark, size_t count) {
        frames->step();
        return requestsFrom(mark, count);
    }

    // Held as an optional so that SetUp and TearDown decide its lifetime: it starts after the base
    // set-up and ends before the base tear-down.
    std::optional<HeroData> heroData;
    // Not owned here. The director keeps the running scene alive, and the pointer is no longer
    // valid once TearDown has replaced the scene.
    VillageStandIn* village = nullptr;
};

TEST_F(BattleHeroesTest, TheCampsLevelOpensSlotsAfterTheDispatchedHeroes) {
    struct Case {
        int16_t level;
        std::vector<int32_t> backgrounds;
    };
    // One hero in battle, one at a post and one free. Just the first may take a slot, which shows
    // that the list picks by assignment 2.
    hold(11, 2);
    hold(12, 1, kPost);
    hold(13);
    // With one hero out, the slots open after him number twice the level: 1 and 2 at level 1, 1 to
    // 4 at level 2, 1 to 6 at level 3.
    const Case cases[] = {
        {1, {0, 1, 1, 2, 2, 2, 2}},
        {2, {0, 1, 1, 1, 1, 2, 2}},
        {3, {0, 1, 1, 1, 1, 1, 1}},
        {4, {0, 2, 2, 2, 2, 2, 2}},  // above level 3 no slot opens
    };
    addCamp(1);
    BattleHeroLayer* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    for (const Case& c : cases) {
        addCamp(c.level);
        list->refresh();
        EXPECT_EQ(backgrounds(list), c.backgrounds) << c.level;
    }
    // The loop ended at level 4, so from here slot 0 shows its hero and the slots after it are
    // locked.
    BattleHeroBtn* first = list->slot(0);
    EXPECT_EQ(first->heroId(), 11);
    EXPECT_STREQ(first->title()->getString(), "H11");
    EXPECT_STREQ(first->level()->getString(), "1");
    EXPECT_FALSE(first->eliteMark()->isVisible());
    EXPECT_TRUE(first->heroBackground()->isVisible());
    EXPECT_FALSE(first->slotBackground()->isVisible());
    EXPECT_EQ(list->slot(1)->heroId(), -1);
    EXPECT_TRUE(list->slot(1)->lockedBackground()->isVisible()) << "locked at level 4";
    // The slots run from 0 to 6, and an index one past the end gives null.
    EXPECT_EQ(list->slot(7), nullptr);

    // Hero 13 is now in battle and would fill slot 1 if the refresh ran through. With the camp
    // gone the refresh leaves the slots as they were, so slot 1 stays empty.
    state->buildings().erase(kCampId);
    hold(13).assignment = 2;
    list->refresh();
    EXPECT_EQ(list->slot(1)->heroId(), -1) << "without a camp nothing changes";
}

TEST_F(BattleHeroesTest, SlotsStandInTwoRowsColumnByColumnAndCloserOnTheWidestScreens) {
    addCamp(3);
    BattleHeroLayer* list = openList();
    ASSERT_NE(list, nullptr);
    const float height = list->list()->getContainer()->getContentSize().height;
    for (int i = 0; i < BattleHeroLayer::kSlots; ++i) {
        const CCPoint at = list->slot(i)->getPosition();
        // Whole-number division gives the column and the remainder the row. Slot 5 is in column 2,
        // row 1, so it stands at x 2 * 260 + 20 = 540 and 20 + 260 = 280 below the top.
        EXPECT_FLOAT_EQ(at.x, static_cast<float>((i / 2) * 260 + 20)) << i;
        // Positions count upwards from the bottom of the container, so the distance from the top
        // is its height less y.
        EXPECT_FLOAT_EQ(height - at.y, static_cast<float>(20 + (i % 2) * 260)) << i;
    }
    // The touch helper is built on a view, so it goes before the view is replaced.
    touches.reset();
    director->setOpenGLView(new TestGLView(1136, 640));
    BattleHeroLayer* wide = BattleHeroLayer::create();
    // This layer is not opened over the village, so its offsets are asked for directly. They count
    // downwards, and just the rows differ from the usual screen: slot 3 is at 16 + 233 = 249
    // instead of 280.
    for (int i = 0; i < BattleHeroLayer::kSlots; ++i) {
        const CCPoint at = wide->slotOffset(i);
        EXPECT_FLOAT_EQ(at.x, static_cast<float>((i / 2) * 260 + 20)) << i;
        EXPECT_FLOAT_EQ(at.y, static_cast<float>(16 + (i % 2) * 233)) << i;
    }
    // The usual view and a touch helper on it are put back, because TearDown still uses the helper
    // to cancel touches.
    view = new TestGLView(static_cast<float>(kWidth), static_cast<float>(kHeight));
    director->setOpenGLView(view);
    touches.emplace(view);
}

// The server keeps the dispatched heroes within the open slots; when it does not, the first
// seven are shown and the container is as wide as seven slots make it.
TEST_F(BattleHeroesTest, MoreThanSevenDispatchedHeroesFillTheSevenSlots) {
    addCamp(3);
    for (int16_t type = 11; type <= 19; ++type) hold(type, 2);
    BattleHeroLayer* list = openList();
    ASSERT_NE(list, nullptr);
    // Nine heroes are in battle. The slots take them in order, 11 to 17, and 18 and 19 are left
    // out.
    for (int i = 0; i < BattleHeroLayer::kSlots; ++i) EXPECT_EQ(list->slot(i)->heroId(), 11 + i);
    // Seven slots in two rows need four columns, so the width is 4 * 260 + 20 = 1060.
    EXPECT_FLOAT_EQ(list->list()->getContainer()->getContentSize().width, 4 * 260 + 20);
}

TEST_F(BattleHeroesTest, AChangeIntoOrOutOfABattleSlotRefreshesTheSlots) {
    addCamp(2);
    hold(11);
    hold(12, 1, kPost);
    hold(13);
    BattleHeroLayer* list = openList();
    ASSERT_NE(list, nullptr);
    heroes->setDefenceSlot(*heroes->findHero(11), 2);
    EXPECT_EQ(list->slot(0)->heroId(), 11) << "into battle";
    // This direct write announces nothing, so hero 12 is a probe: he would appear in slot 1 if the
    // next change, from 0 to 1, refreshed the list.
    heroes->findHero(12)->assignment = 2;  // behind the list's back
    heroes->setDefenceSlot(*heroes->findHero(13), 1);
    EXPECT_EQ(list->slot(1)->heroId(), -1) << "a change between 0 and 1 refreshes nothing";
    // Taking hero 11 out of battle does refresh. The list is rebuilt from the records, so hero 12
    // moves up to slot 0 and slot 1 is open again.
    heroes->setDefenceSlot(*heroes->findHero(11), 0);
    EXPECT_EQ(list->slot(0)->heroId(), 12) << "out of battle";
    EXPECT_EQ(list->slot(1)->background(), BattleHeroBtn::kOpen);
}

TEST_F(BattleHeroesTest, TheReviveClockShowsTheTimeLeftUntilItIsOver) {
    addCamp(1);
    tagHero& hero = hold(11, 2);
    hero.reviveStart = tagDWORDTime(2013, 5, 10, 11, 59, 50);  // 10 s before now
    hero.reviveSeconds = 100;
    BattleHeroLayer* list = openList();
    ASSERT_NE(list, nullptr);
    BattleHeroBtn* slot = list->slot(0);
    ASSERT_NE(slot->clock(), nullptr);
    EXPECT_EQ(slot->clock()->getParent(), slot->clockRoot());
    EXPECT_TRUE(slot->clock()->isVisible());
    EXPECT_TRUE(slot->clockButton()->isVisible());
    // Ten of the 100 seconds have passed. The 90 left are 90 percent of the whole, and the label
    // shows the same 90 seconds.
    EXPECT_FLOAT_EQ(slot->clock()->getPercentage(), 90.0f);
    EXPECT_EQ(std::string(slot->reviveTime()->getString()), UIHelpers::formatDuration(90));
    EXPECT_FALSE(list->slot(1)->clock()->isVisible()) << "an open slot has no clock";
    // Another 90 seconds bring the time left to zero, and the next frame lets the slot hide the
    // clock, the label and the button.
    advance(90);
    frames->step();
    EXPECT_FALSE(slot->clock()->isVisible());
    EXPECT_FALSE(slot->reviveTime()->isVisible());
    EXPECT_FALSE(slot->clockButton()->isVisible());
}

// A quality outside 1 to 4 comes from the server: the slot keeps the background and pad it was
// laid out with, and no null box reaches its control.
TEST_F(BattleHeroesTest, AQualityOutsideOneToFourLeavesTheSlotsBackground) {
    hold(11, 2).quality = 7;
    hold(12, 2).quality = 2;
    // The slot is read on its own from its layout, without a list that would give it a hero, so
    // the background and pad it was laid out with can be saved for comparison.
    auto* slot = dynamic_cast<BattleHeroBtn*>(
        readWithLoaders({{"BattleHeroBtn", BattleHeroBtnLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        BattleHeroBtn::kLayout, nullptr, 0));
    ASSERT_NE(slot, nullptr);
    village->uiRoot()->addChild(slot);
    CCScale9Sprite* laidOut = slot->getControl()->getBackgroundSpriteForState(CCControlStateNormal);
    CCTexture2D* pad = slot->qualityPad()->getTexture();
    slot->setHero(11);
    EXPECT_EQ(slot->getControl()->getBackgroundSpriteForState(CCControlStateNormal), laidOut);
    EXPECT_EQ(slot->qualityPad()->getTexture(), pad);
    EXPECT_STREQ(slot->title()->getString(), "H11") << "the rest of the hero shows";
    // The same slot then takes a hero of quality 2, whose pictures exist. Both sprites must change
    // now, which proves that the comparisons above would have noticed a change.
    slot->setHero(12);
    CCScale9Sprite* box = slot->getControl()->getBackgroundSpriteForState(CCControlStateNormal);
    EXPECT_NE(box, nullptr);
    EXPECT_NE(box, laidOut);
    EXPECT_NE(slot->qualityPad()->getTexture(), pad);
}

TEST_F(BattleHeroesTest, TapsOnTheSlotsOpenTheChoiceTheRevivalAndTheInformation) {
    addCamp(1);
    tagHero& hero = hold(11, 2);
    hero.reviveStart = tagDWORDTime(2013, 5, 10, 11, 59, 50);
    hero.reviveSeconds = 100;
    BattleHeroLayer* list = openList();
    ASSERT_NE(list, nullptr);
    BattleHeroBtn* first = list->slot(0);
    const CCPoint tap = first->convertToWorldSpace(kSlotTap);

    // Slot 6 is in column 3, at x 3 * 260 + 20 = 800. Moving the container by -780 brings it to
    // 20, inside the view.
    list->list()->getContainer()->setPosition(CCPoint(-780, 0));  // the locked slot 6 in view
    frames->step();
    touches->tap(2, list->slot(6)->convertToWorldSpace(kSlotTap));
    frames->step();
    EXPECT_EQ(choice(), nullptr) << "a locked slot does nothing";
    list->list()->getContainer()->setPosition(CCPointZero);
    frames->step();

    // The point was taken before the list was scrolled, so the container had to go back to zero
    // for it to hit slot 0.
    touches->tap(3, tap);
    frames->step();
    ChooseHeroLayer* chosen = choice();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->mode(), ChooseHeroLayer::kDispatch);
    EXPECT_EQ(chosen->targetId(), 11);
    EXPECT_FALSE(list->isVisible()) << "the list hides behind the choice";
    chosen->close();
    EXPECT_TRUE(list->isVisible()) << "and comes back when it closes";

    // Taps are told apart by where they land in the slot's own coordinates: this point opens the
    // revival, and the one at height 12 further down opens the hero's information.
    touches->tap(4, first->convertToWorldSpace(CCPoint(15, 4)));
    frames->step();
    auto* revive = dynamic_cast<HeroReviveLayer*>(findPopup("HeroReviveLayer", village->uiRoot()));
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->heroId(), 11);
    EXPECT_TRUE(revive->isVisible());
    revive->close();

    // Stands in for the information screen. The callback stores its arguments here, so the test
    // can check what the slot asked for without building that screen.
    struct Opened {
        CCNode* parent = nullptr;
        int32_t type = 0;
        CCNode* companion = nullptr;
    } opened;
    HeroManager::HeroScreens screens;
    screens.showHeroInfo = [&opened](CCNode* parent, int32_t type, CCNode* companion) {
        opened = {parent, type, companion};
    };
    heroes->setScreens(screens);
    touches->tap(5, first->convertToWorldSpace(CCPoint(15, 12)));
    frames->step();
    EXPECT_EQ(opened.parent, village->uiRoot());
    EXPECT_EQ(opened.type, 11);
    EXPECT_EQ(opened.companion, list);

    // The touch starts on the same point that opened the choice above. Eleven points of sideways
    // movement before the release are enough to make it a drag.
    touches->down(6, tap);
    touches->moveTo(6, CCPoint(tap.x + 11, tap.y));
    touches->up(6, CCPoint(tap.x + 11, tap.y));
    frames->step();
    EXPECT_EQ(choice(), nullptr) << "a drag presses no slot";
}

// A hero chosen for an empty slot of the camp (by a tap, as a player chooses) goes back to the
// camp's slots, which show him; a tap outside the choice leaves the slots as they were.
TEST_F(BattleHeroesTest, AHeroChosenForASlotGoesBackToTheSlotsThatShowHim) {
    addCamp(1);
    hold(12);
    BattleHeroLayer* list = openList();
    ASSERT_NE(list, nullptr);
    touches->tap(1, list->slot(0)->convertToWorldSpace(kSlotTap));
    frames->step(30);  // popped in
    ChooseHeroLayer* chosen = choice();
    ASSERT_NE(chosen, nullptr);
    EXPECT_FALSE(list->isVisible());
    ASSERT_NE(chosen->buttonAt(0), nullptr);
    // The tap aims at the middle of the button, converted from the button's own coordinates, so it
    // does not depend on where the panel stands.
    const CCSize size = chosen->buttonAt(0)->getContentSize();
    touches->tap(
        2, chosen->buttonAt(0)->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
    frames->step();
    EXPECT_EQ(choice(), nullptr) << "the choice closed";
    EXPECT_EQ(heroes->findHero(12)->assignment, 2);
    EXPECT_TRUE(list->isVisible()) << "the camp's slots are back";
    EXPECT_EQ(list->slot(0)->heroId(), 12);

    // At level 1 slot 1 is still open after hero 12 has taken slot 0, so a tap there opens the
    // choice a second time.
    touches->tap(3, list->slot(1)->convertToWorldSpace(kSlotTap));
    frames->step(30);
    ASSERT_NE(choice(), nullptr);
    touches->tap(4, CCPoint(2, 2));  // outside the choice's panel
    frames->step();
    EXPECT_EQ(choice(), nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->slot(0)->heroId(), 12);
    EXPECT_EQ(list->slot(1)->heroId(), -1);
}

// Replacing a dispatched hero cancels its dispatch first, then dispatches the new one with its
// sound; both go to the server byte for byte.
TEST_F(BattleHeroesTest, ReplacingADispatchedHeroCancelsItBeforeTheNewDispatch) {
    const TempDir& bundle = sandbox.bundle();
    bundle.write("data/sound/filtered.wav", WavFile::tone16(kSetHeroRate, kSetHeroRate, 440, 4000));
    bundle.write("data/sound/plain.wav", WavFile::tone16(kPlainRate, kPlainRate, 440, 4000));
    // Two entries share the name, and the one with filter 12 is meant to win for hero 12. Its file
    // has the rate 16000, so finding just that rate at the end shows that the plain entry was not
    // played.
    bundle.write("data/config/audios.xml", R"(<audios>
  <audio file="sound/filtered.wav" name="set_hero" filter="12"/>
  <audio file="sound/plain.wav" name="set_hero"/>
</audios>)");
    sounds->load("config/audios.xml");
    hold(11, 2);
    hold(12);
    hold(13, 1, kPost);
    // The target is hero 11, who is to be replaced. Hero 13 stands at a post, so hero 12 is the
    // one free hero left to offer.
    ChooseHeroLayer* layer = openChooseHeroLayer(village->uiRoot(), 11, ChooseHeroLayer::kDispatch);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->emptyNotice()->isVisible());
    ASSERT_NE(layer->buttonAt(0), nullptr);
    EXPECT_EQ(layer->buttonAt(0)->heroType(), 12);
    EXPECT_STREQ(layer->buttonAt(0)->titleLabel()->getString(), "H12");
    EXPECT_EQ(layer->buttonAt(1), nullptr) << "the remove button follows";
    EXPECT_NE(layer->removeButton(), nullptr);
    // Counting the requests before the press lets sentSince leave out whatever the set-up had
    // already sent. The recorded events are cleared for the same reason.
    const size_t mark = server.requests().size();
    events.clear();
    press(layer->buttonAt(0)->getControl());
    EXPECT_EQ(sentSince(mark, 2),
              (std::vector<Bytes>{request("NET_SIC_hero_cancel_dispatch", 10, {{8, 11}}),
                                  request("NET_SIC_hero_dispatch", 12, {{8, 12}, {10, 0}})}));
    EXPECT_EQ(heroes->findHero(11)->assignment, 0);
    EXPECT_EQ(heroes->findHero(12)->assignment, 2);
    // A line gives the hero, his new assignment and his old one: hero 11 goes from 2 to 0 before
    // hero 12 goes from 0 to 2.
    EXPECT_EQ(events.named("DefenceSlot"), (Lines{"DefenceSlot 11 0 2", "DefenceSlot 12 2 0"}));
    EXPECT_EQ(playingRates(), std::multiset<int>{kSetHeroRate});
    EXPECT_EQ(choice(), nullptr) << "closed";
    // The sound may still be playing, so the audio engine is shut down here and does not carry it
    // into the next test.
    Audio::SimpleAudioEngine::end();
}

TEST_F(BattleHeroesTest, ADefenderForAnOccupiedPostReplacesTheOldOne) {
    hold(11);
    hold(12, 1, kPost);
    ChooseHeroLayer* layer =
        openChooseHeroLayer(village->uiRoot(), kPost, ChooseHeroLayer::kDefence);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->buttonAt(0), nullptr);
    const size_t mark = server.requests().size();
    events.clear();
    press(layer->buttonAt(0)->getControl());
    EXPECT_EQ(
        sentSince(mark, 2),
        (std::vector<Bytes>{request("NET_SIC_hero_cancel_defend", 14, {{12, 12}}, {{8, kPost}}),
                            request("NET_SIC_hero_defend", 14, {{12, 11}}, {{8, kPost}})}));
    // A line gives the post and its hero. The post is first reported empty, with -1, and then with
    // its new defender.
    EXPECT_EQ(events.named("DefenceHero"), (Lines{"DefenceHero 9 -1", "DefenceHero 9 11"}));
    EXPECT_EQ(heroes->heroAtPost(kPost), 11);
    EXPECT_EQ(heroes->findHero(11)->assignment, 1);
    EXPECT_EQ(heroes->findHero(12)->assignment, 0);
    EXPECT_EQ(heroes->findHero(12)->post, -1);
}

// A hero that stopped being free while the choice was open is neither recorded nor sent; the
// old defender stays cancelled.
TEST_F(BattleHeroesTest, AHeroNoLongerFreeIsNotPostedButTheOldDefenderStaysCancelled) {
    hold(11);
    hold(12, 1, kPost);
    ChooseHeroLayer* layer =
        openChooseHeroLayer(village->uiRoot(), kPost, ChooseHeroLayer::kDefence);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->buttonAt(0), nullptr);
    // The button for hero 11 already exists, so his state is changed behind the open layer. The
    // press must judge him by his record, not by the list drawn earlier.
    heroes->findHero(11)->assignment = 2;
    const size_t mark = server.requests().size();
    events.clear();
    press(layer->buttonAt(0)->getControl());
    // The extra frames give a second, unwanted request time to reach the server before the
    // requests are compared.
    frames->step(3);
    const std::vector<Bytes> sent = sentSince(mark, 1);
    EXPECT_EQ(
        sent,
        (std::vector<Bytes>{request("NET_SIC_hero_cancel_defend", 14, {{12, 12}}, {{8, kPost}})}));
    EXPECT_EQ(events.named("DefenceHero"), (Lines{"DefenceHero 9 -1"}));
    EXPECT_EQ(heroes->heroAtPost(kPost), -1);
    EXPECT_EQ(heroes->findHero(11)->assignment, 2);
    EXPECT_EQ(choice(), nullptr);
}

TEST_F(BattleHeroesTest, FiveFreeHeroesAndADefenderMakeSixButtonsInThreeColumns) {
    // Five free heroes, the defender and a hero in battle. The last two get no button of their
    // own, and the defender is why a remove button is added.
    for (int16_t type = 11; type <= 15; ++type) hold(type);
    hold(16, 1, kPost);
    hold(17, 2);
    ChooseHeroLayer* layer =
        openChooseHeroLayer(village->uiRoot(), kPost, ChooseHeroLayer::kDefence);
    ASSERT_NE(layer, nullptr);
    CCNode* container = layer->list()->getContainer();
    EXPECT_EQ(container->getChildrenCount(), 6u);
    // Six buttons in two rows make three columns: 3 * 260 + 20 = 800. The remove button has index
    // 5, so it stands in column 2, at x 540.
    EXPECT_FLOAT_EQ(container->getContentSize().width, 800);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(layer->buttonAt(i), nullptr) << i;
        EXPECT_EQ(layer->buttonAt(i)->heroType(), 11 + i);
        EXPECT_TRUE(layer->buttonAt(i)->getControl()->isTapOnly());
    }
    ASSERT_NE(layer->removeButton(), nullptr);
    EXPECT_FLOAT_EQ(layer->removeButton()->getPosition().x, 2 * 260 + 20);
    EXPECT_EQ(layer->buttonAt(6), nullptr);

    // The remove button frees the post and closes the choice.
    const size_t mark = server.requests().size();
    press(layer->removeButton()->getControl());
    EXPECT_EQ(
        sentSince(mark, 1),
        (std::vector<Bytes>{request("NET_SIC_hero_cancel_defend", 14, {{12, 16}}, {{8, kPost}})}));
    EXPECT_EQ(choice(), nullptr);
}

TEST_F(BattleHeroesTest, NothingToChooseShowsZTAndASecondOpenRebuilds) {
    hold(11, 2);
    hold(12, 1, kPost);
    // A target of -1 means an empty slot. There is nobody to take out, so no remove button is
    // made, and with both heroes busy the notice shows.
    ChooseHeroLayer* layer = openChooseHeroLayer(village->uiRoot(), -1, ChooseHeroLayer::kDispatch);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->emptyNotice()->isVisible());
    EXPECT_EQ(layer->removeButton(), nullptr);
    EXPECT_EQ(layer->list()->getContainer()->getChildrenCount(), 0u);

    hold(13);
    // The layer is still open, so this call returns it with a new target and a rebuilt list. Hero
    // 11 can be taken out, so a remove button joins hero 13's.
    ChooseHeroLayer* again = openChooseHeroLayer(village->uiRoot(), 11, ChooseHeroLayer::kDispatch);
    EXPECT_EQ(again, layer) << "reused";
    EXPECT_EQ(again->targetId(), 11);
    EXPECT_FALSE(again->emptyNotice()->isVisible());
    EXPECT_EQ(again->list()->getContainer()->getChildrenCount(), 2u)
        << "hero 13 and the remove button";

    // Mode 0 keeps the layer open and removes nothing.
    again->setTarget(11, ChooseHeroLayer::kNoMode);
    // Taken before both presses, so the single request expected below also proves that the press
    // without a mode sent nothing.
    const size_t mark = server.requests().size();
    press(again->removeButton()->getControl());
    EXPECT_EQ(choice(), again);
    again->setTarget(11, ChooseHeroLayer::kDispatch);
    press(again->removeButton()->getControl());
    EXPECT_EQ(sentSince(mark, 1),
              (std::vector<Bytes>{request("NET_SIC_hero_cancel_dispatch", 10, {{8, 11}})}));
    EXPECT_EQ(choice(), nullptr);
}

TEST_F(BattleHeroesTest, TheUpgradeButtonShowsTheStoresHeroGoodsAndCloses) {
    hold(11);
    ChooseHeroLayer* layer = openChooseHeroLayer(village->uiRoot(), -1, ChooseHeroLayer::kDispatch);
    ASSERT_NE(layer, nullptr);
    // The button is reached by its tag within the panel.
    auto* upgrade =
        dynamic_cast<CCControl*>(layer->getChildByTag(PopLayer::kPanelTag)->getChildByTag(5));
    ASSERT_NE(upgrade, nullptr);
    press(upgrade);
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", village->uiRoot()));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->currentPage(), ChooseHeroLayer::kHeroGoodsPage);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(choice(), nullptr);
}

// The choices go through the checked send: one that cannot reach the server asks for the next
// synchronisation, which brings the server's heroes back.
TEST_F(BattleHeroesTest, AChoiceThatCannotBeSentAsksForTheNextSynchronisation) {
    hold(11);
    ChooseHeroLayer* layer = openChooseHeroLayer(village->uiRoot(), -1, ChooseHeroLayer::kDispatch);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->buttonAt(0), nullptr);
    SimpleNetSession::instance()->close();
    // The flag has to be clear before the press, or finding it set afterwards would prove nothing.
    EXPECT_FALSE(state->resyncPending());
    press(layer->buttonAt(0)->getControl());
    EXPECT_TRUE(state->resyncPending());
    EXPECT_EQ(heroes->findHero(11)->assignment, 2) << "the game changes at once, as ever";
}

// The revive popup opens over the village for kind 1 only: kinds 2 and 3 belong to the attack
// screen, which is not running, and other kinds open nothing.
TEST_F(BattleHeroesTest, OnlyKindOneOpensTheRevivePopupOverTheVillage) {
    hold(11);
    // The refused kinds come first, while the village has no popup, so a child count of zero is a
    // full check for each of them.
    for (int32_t kind : {0, 2, 3, 4, -1}) {
        openHeroRevivePopup(11, kind);
        EXPECT_EQ(village->uiRoot()->getChildrenCount(), 0u) << kind;
    }
    openHeroRevivePopup(11, 1);
    auto* revive = dynamic_cast<HeroReviveLayer*>(findPopup("HeroReviveLayer", village->uiRoot()));
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->heroId(), 11);
}

}  // namespace
