// Smaller matters of the sample road: the server choice while the update server is down, the
// frozen throne's mark on the map, the first recharge's double diamonds, the hero console's
// figures and its recruit button, the own profile's campaign figures and the settings' help page,
// each played on the sample pack against the loopback servers.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/platform/AccountPlatformSDK.h"
#include "engine/platform/CCEGLView.h"
#include "game/account/GameSettingLayer.h"
#include "game/account/ServerListRetry.h"
#include "game/account/XMLDownloader.h"
#include "game/data/CombatUnitData.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewLayer.h"
#include "game/foundation/WebViewText.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/HeroTip.h"
#include "game/ui/CoverButton.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/ResourceStoreButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/RemoteInfoLayer.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"
#include "tools/loopback/LoopbackListServer.h"

namespace sample_road {
namespace details_road {

// The smallest diamond pack of the recharge page: 60 diamonds for 6.
constexpr int32_t kSmallPack = 11001;
constexpr int32_t kSmallPackDiamonds = 60;
constexpr int32_t kSmallPackMoney = 6;

// The heroes of the pack's console: the sample player's three and one he has not recruited.
constexpr int32_t kRangerType = 11;
constexpr int32_t kGuardianType = 12;
constexpr int32_t kMageType = 10;
constexpr int32_t kSwordmasterType = 1;

// The frozen throne's kind in the building table.
constexpr int16_t kThroneKind = 23;
// Diamonds enough for the throne's gamble, which its mark offers.
constexpr int32_t kGambleDiamonds = 200;
// Frames for a popup to open and for a page to arrive.
constexpr int kOpenFrames = 30;
// More requests than a test makes: the update server stays down until it is told otherwise.
constexpr int kEveryRequest = 1000;

// The sample player with its frozen throne at the level given and diamonds enough to gamble.
LoopbackPlayerFile throneAt(int16_t level) {
    LoopbackPlayerFile player = samplePlayer();
    player.diamonds = kGambleDiamonds;
    for (LoopbackPlayerFile::Building& building : player.buildings)
        if (building.kind == kThroneKind) building.level = level;
    return player;
}

// The labels of the tree that show the text.
void collectLabelsShowing(CCNode* node, const std::string& text, std::vector<CCNode*>& found) {
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node)) {
        const char* shown = label->getString();
        if (shown && text == shown) found.push_back(node);
    }
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren())
        collectLabelsShowing(static_cast<CCNode*>(child), text, found);
}

class SampleRoadThroneReady : public SampleRoad {
protected:
    SampleRoadThroneReady() : SampleRoad(throneAt(2)) {}
};

class SampleRoadThroneInRuins : public SampleRoad {
protected:
    SampleRoadThroneInRuins() : SampleRoad(throneAt(1)) {}
};

// The throne's mark on the map: its text is in the pack's string table, and the road's look
// for missing texts, which walks the whole scene, finds the mark on the map.
void expectThroneMark(CCDirector* director, const char* key) {
    CCScene* village = director->getRunningScene();
    std::vector<std::string> missing;
    collectMissingTexts(village, missing);
    EXPECT_EQ(missing, std::vector<std::string>());
    const std::string text = StringTable::shared().get(key);
    EXPECT_EQ(text.find(kMissingText), std::string::npos) << key;
    std::vector<CCNode*> marks;
    collectLabelsShowing(village, text, marks);
    ASSERT_EQ(marks.size(), 1u) << key;
    EXPECT_TRUE(marks[0]->isVisible());
}

// The pictures a button draws (its control's and its cover's, not their texts), each grey or
// not.
void collectGreyLooks(CCNode* node, std::vector<bool>& grey) {
    if (!node->isVisible()) return;
    if (auto* sprite = dynamic_cast<CCSprite*>(node);
        sprite && sprite->getTexture() && !dynamic_cast<CCLabelProtocol*>(node))
        grey.push_back(sprite->isGrayScale());
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) collectGreyLooks(static_cast<CCNode*>(child), grey);
}
std::vector<bool> greyLooks(CCNode* button) {
    std::vector<bool> grey;
    collectGreyLooks(button, grey);
    return grey;
}

}  // namespace details_road

using namespace details_road;

// An update server that is down when the game starts: the notice board says that it cannot
// read the notices, the server choice that it cannot read the list, its enter button is drawn
// grey, and a tap on it asks for the list again; once the server is back the list arrives, enter
// takes its colours, and the player enters the village, without a restart.
TEST_F(SampleRoad, TheServerChoiceAsksForTheListAgainUntilTheUpdateServerIsBack) {
    lists.dropLists(kEveryRequest);
    lists.dropPages(kEveryRequest);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    followTestDirector(director);
    const auto failed = [this] {
        SelectServerLayer* choice = serverChoice();
        return choice && choice->downloader()->status() == XMLDownloader::kNoAnswer;
    };
    ASSERT_TRUE(frames->stepUntil(failed));
    SelectServerLayer* choice = serverChoice();
    frames->step();
    std::vector<CCNode*> lines;
    collectLabelsShowing(choice->warning(),
                         StringTable::shared().get(ServerListRetry::kFailedTextKey), lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(nodeBoxes::shown(lines[0]));
    std::vector<std::string> missing;
    collectMissingTexts(director->getRunningScene(), missing);
    EXPECT_EQ(missing, std::vector<std::string>());

    // The notice board's page is not served either: the board says so, and the player closes
    // it.
    auto* board = findInTree<CallboardLayer>(director->getRunningScene());
    ASSERT_NE(board, nullptr);
    const std::string unreadable = StringTable::shared().get("notice_board_unreadable");
    EXPECT_EQ(unreadable.find(kMissingText), std::string::npos);
    std::vector<CCNode*> told;
    EXPECT_TRUE(frames->stepUntil([&] {
        told.clear();
        collectLabelsShowing(board, unreadable, told);
        return told.size() == 1 && nodeBoxes::shown(told[0]);
    })) << "the notice board stands empty";
    TouchInjector touches(glView);
    touches.tap(
        1, controlFinder::centreOf(controlFinder::controlCalling(board, board, "onClickedClose")));
    frames->step(kOpenFrames);

    // Enter while the server is down looks as inert as it is, asks again, and the screen stays.
    const CCPoint enter = controlFinder::centreOf(choice->enterButton()->getControl());
    ASSERT_TRUE(frames->stepUntil(failed));
    const std::vector<bool> inert = greyLooks(choice->enterButton());
    EXPECT_FALSE(inert.empty());
    EXPECT_EQ(std::count(inert.begin(), inert.end(), false), 0) << "enter is drawn in colour";
    const int asked = lists.listRequests();
    touches.tap(2, enter);
    frames->step();
    EXPECT_TRUE(choice->downloader()->busy() || lists.listRequests() > asked);
    ASSERT_TRUE(frames->stepUntil(failed));
    EXPECT_EQ(serverChoice(), choice);

    // The server is back: the next tap brings the list, and enter leads into the village.
    lists.dropLists(0);
    lists.dropPages(0);
    touches.tap(3, enter);
    ASSERT_TRUE(frames->stepUntil([&] { return choice->parsed(); }));
    frames->step();
    EXPECT_FALSE(choice->warning()->isVisible());
    const std::vector<bool> ready = greyLooks(choice->enterButton());
    EXPECT_EQ(std::count(ready.begin(), ready.end(), true), 0) << "enter stays grey";
    touches.tap(4, enter);
    frames->step();
    ASSERT_TRUE(showing<SynScene>());
    ASSERT_TRUE(frames->stepUntil([this] { return showing<GameScene>(); }));
    for (const std::string& line : sampleRoadFaultLines(endLog()))
        EXPECT_NE(line.find("server list"), std::string::npos) << line;
}

// With diamonds for the gamble, the frozen throne above level 1 offers it with its mark.
TEST_F(SampleRoadThroneReady, TheFrozenThronesGambleMarkReadsFromTheStringTable) {
    playToTheVillage(false);
    expectThroneMark(director, "can_gamble");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// At level 1 the throne is a ruin that its mark offers to rebuild.
TEST_F(SampleRoadThroneInRuins, TheFrozenThronesRebuildMarkReadsFromTheStringTable) {
    playToTheVillage(false);
    expectThroneMark(director, "can_rebuild");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The recharge page promises double diamonds on the first recharge: the first small pack
// bought gives twice its diamonds, the recharge totals count the pack, and the promise is gone
// from the page opened again; a second pack gives its own diamonds.
TEST_F(SampleRoad, TheFirstRechargeGivesTheDoubleDiamondsThatThePagePromises) {
    openTheOrderDesk();
    playToTheVillage(false);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    const PlayerState* state = PlayerState::instance();
    const int32_t before = state->record().diamonds();
    ASSERT_EQ(state->rechargedMoney(), 0);

    const struct {
        bool promised;     // the page's first-purchase notice shows
        int32_t diamonds;  // what the pack gives
    } purchases[] = {{true, 2 * kSmallPackDiamonds}, {false, kSmallPackDiamonds}};
    int32_t expected = before;
    int32_t bought = 0;
    for (const auto& purchase : purchases) {
        SCOPED_TRACE(bought);
        touches.tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(hud, hud, "mOnClickedStore")));
        frames->step(kOpenFrames);
        auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
        ASSERT_NE(store, nullptr);
        touches.tap(2, controlFinder::centreOf(store->categoryButton(0)->getControl()));
        frames->step(kOpenFrames);
        ASSERT_EQ(store->currentPage(), 0);
        EXPECT_EQ(store->firstNotice()->isVisible(), purchase.promised);
        auto* pack = dynamic_cast<ResourceStoreButton*>(store->cardOf(kSmallPack));
        ASSERT_NE(pack, nullptr);
        touches.tap(3, controlFinder::centreOf(pack->getControl()));
        ++bought;
        ASSERT_TRUE(frames->stepUntil([&] {
            return state->rechargedMoney() == bought * kSmallPackMoney &&
                   AccountPlatformSDK::shared().paymentPending();
        }));
        AccountPlatformSDK::shared().answerPayments();
        expected += purchase.diamonds;
        EXPECT_EQ(state->record().diamonds(), expected);
        EXPECT_EQ(state->rechargedDiamonds(), bought * kSmallPackDiamonds);
        store->close();
        frames->step(kOpenFrames);
    }
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// Every hero of the console shows figures of its own: the sample player's ranger, guardian and
// mage, and the swordmaster he has not recruited (not the guardian's figures of the same state),
// each against the best of its kind. None of them lacks its unit record.
TEST_F(SampleRoad, EveryHeroOfTheConsoleShowsItsOwnFigures) {
    playToTheVillage(false);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1,
                controlFinder::centreOf(controlFinder::controlCalling(hud, hud, "onClickedhero")));
    HeroConsoleLayer* console = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        console = dynamic_cast<HeroConsoleLayer*>(findPopup("HeroConsoleLayer", getUIRoot()));
        return console != nullptr;
    }));
    frames->step(2 * kOpenFrames);
    std::set<std::pair<std::string, std::string>> shown;
    for (int32_t type : {kRangerType, kGuardianType, kMageType, kSwordmasterType}) {
        SCOPED_TRACE(type);
        ASSERT_NE(console->cardFor(type), nullptr) << "the console lists the hero";
        console->showHero(type, true);
        frames->step(kOpenFrames);
        HeroInfoPanel* page = console->infoPanel();
        ASSERT_NE(page, nullptr);
        const std::string damage = page->damageLabel()->getString(),
                          hp = page->hitPointsLabel()->getString();
        EXPECT_NE(damage, "0");
        EXPECT_NE(hp, "0");
        EXPECT_GT(page->damageBar()->getPercentage(), 0.0f);
        EXPECT_LE(page->damageBar()->getPercentage(), 100.0f);
        EXPECT_GT(page->hpBar()->getPercentage(), 0.0f);
        EXPECT_LE(page->hpBar()->getPercentage(), 100.0f);
        EXPECT_TRUE(shown.insert({damage, hp}).second) << damage << " / " << hp;
    }
    // What the guardian would show unrecruited, as the swordmaster is.
    EXPECT_EQ(shown.count({std::to_string(heroDamagePerSecond(kGuardianType, 1, 1, false)),
                           std::to_string(heroMaxHp(kGuardianType, 1, 1, false))}),
              0u);
    const std::string& log = endLog();
    EXPECT_EQ(log.find("no unit record"), std::string::npos) << log;
    EXPECT_EQ(sampleRoadFaultLines(log), std::vector<std::string>()) << log;
}

// The swordmaster, not recruited, offers his recruit: the button leads to the store's hero page,
// which sells him (his instance cleared), and the console gives way to it.
TEST_F(SampleRoad, TheSwordmastersRecruitLeadsToTheStoresCardOfHim) {
    constexpr int32_t kSwordmasterGoods = 40001;
    playToTheVillage(false);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1,
                controlFinder::centreOf(controlFinder::controlCalling(hud, hud, "onClickedhero")));
    HeroConsoleLayer* console = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        console = dynamic_cast<HeroConsoleLayer*>(findPopup("HeroConsoleLayer", getUIRoot()));
        return console != nullptr;
    }));
    frames->step(2 * kOpenFrames);
    ASSERT_NE(console->cardFor(kSwordmasterType), nullptr);
    console->showHero(kSwordmasterType, true);
    frames->step(kOpenFrames);
    CoverButton* recruit = console->getButton();
    ASSERT_TRUE(recruit->isVisible());
    touches.tap(2, controlFinder::centreOf(recruit->getControl()));
    StoreLayer* store = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
        return store != nullptr;
    }));
    frames->step(kOpenFrames);
    EXPECT_EQ(store->currentPage(), 2);
    auto* card = dynamic_cast<HeroStoreButton*>(store->cardOf(kSwordmasterGoods));
    ASSERT_NE(card, nullptr) << "the hero page sells the swordmaster";
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(findPopup("HeroConsoleLayer", getUIRoot()), nullptr);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The own profile counts the campaign's stars as the battle hub does, and names the chapter of
// the furthest stage won.
TEST_F(SampleRoad, TheOwnProfileCountsTheCampaignsStarsAsTheHubDoes) {
    playToTheVillage(false);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    int32_t stars = 0;
    for (const auto& group : InstanceManager::instance()->groups())
        stars += InstanceManager::instance()->starSum(group.first);
    ASSERT_EQ(stars, 9) << "the sample campaign's stars";
    TouchInjector touches(glView);
    touches.tap(1,
                controlFinder::centreOf(controlFinder::controlCalling(hud, hud, "onClickedInfo")));
    RemoteInfoLayer* profile = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        profile = dynamic_cast<RemoteInfoLayer*>(findPopup("RemoteInfoLayer", getUIRoot()));
        return profile != nullptr && profile->isVisible();
    }));
    frames->step(kOpenFrames);
    EXPECT_EQ(profile->instanceStarsLabel()->getString(), std::to_string(stars));
    EXPECT_STREQ(profile->instanceProgressLabel()->getString(),
                 StringTable::shared().get("chapter_name_1"));
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The settings' help opens the game information page, which the list server serves: its text
// is drawn in the page, and nothing tells of a page that could not be fetched.
TEST_F(SampleRoad, TheSettingsHelpShowsTheGameInformationPage) {
    playToTheVillage(false);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, controlFinder::centreOf(
                       controlFinder::controlCalling(hud, hud, "onClickedGameSetting")));
    CCNode* settings = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        settings = findPopup("GameSettingLayer", getUIRoot());
        return settings != nullptr;
    }));
    frames->step(kOpenFrames);
    CCControl* help = controlFinder::controlCalling(settings, settings, "onHelp");
    ASSERT_NE(help, nullptr);
    touches.tap(2, controlFinder::centreOf(help));
    CCNode* page = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        page = findPopup("GameSettingHelp", getUIRoot());
        return page != nullptr;
    }));
    ASSERT_TRUE(frames->stepUntil([&] {
        auto* view = findInTree<WebViewLayer>(page);
        return view && view->getBridge()->isUserInteractionEnabled();
    }));
    frames->step(kOpenFrames);
    EXPECT_NE(findInTree<WebViewText>(page), nullptr);
    std::vector<std::string> missing;
    collectMissingTexts(director->getRunningScene(), missing);
    EXPECT_EQ(missing, std::vector<std::string>());
    const std::string& log = endLog();
    EXPECT_EQ(log.find("could not be fetched"), std::string::npos) << log;
    EXPECT_EQ(sampleRoadFaultLines(log), std::vector<std::string>()) << log;
}

// The diamonds' store on a screen of the design's shape and on a desktop's (16:10): a player who
// drags its card list to the end sees the last column whole, inside the list's area.
class SampleRoadStoreList : public SampleRoad,
                            public testing::WithParamInterface<std::pair<int, int>> {
protected:
    SampleRoadStoreList() : SampleRoad(samplePlayer(), GetParam().first, GetParam().second) {}
};

TEST_P(SampleRoadStoreList, DraggedToItsEndTheListShowsItsLastColumnWhole) {
    playToTheVillage(false);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(
        1, controlFinder::centreOf(controlFinder::controlCalling(hud, hud, "mOnClickedDiamond")));
    frames->step(kOpenFrames);
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
    ASSERT_NE(store, nullptr);
    CCScrollView* list = store->scrollView();
    const CCSize view = list->getViewSize();
    const CCRect area = CCRectApplyAffineTransform(CCRect(0, 0, view.width, view.height),
                                                   list->nodeToWorldTransform());
    // Three long drags from the right of the list to its left, each let go to settle.
    const CCPoint from(area.getMinX() + area.size.width * 0.9f, area.getMidY());
    const CCPoint to(area.getMinX() + area.size.width * 0.1f, area.getMidY());
    for (int drag = 0; drag < 3; ++drag) {
        touches.down(2, from);
        for (int step = 1; step <= 10; ++step) {
            touches.moveTo(2, from + (to - from) * (step / 10.0f));
            frames->step();
        }
        touches.up(2, to);
        frames->step(kOpenFrames);
    }
    CCArray* cards = list->getContainer()->getChildren();
    ASSERT_NE(cards, nullptr);
    for (CCObject* child : *cards) {
        auto* card = static_cast<CCNode*>(child);
        if (card->isVisible())
            EXPECT_LE(nodeBoxes::worldBox(card).getMaxX(), area.getMaxX() + 1)
                << "a card lies past the list's end";
    }
}

INSTANTIATE_TEST_SUITE_P(, SampleRoadStoreList,
                         testing::Values(std::make_pair(kSurfaceWidth, kSurfaceHeight),
                                         std::make_pair(320, 200)),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             return info.param.first == kSurfaceWidth ? std::string("design")
                                                                      : std::string("wide");
                         });

}  // namespace sample_road
