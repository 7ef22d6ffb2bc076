/*
 * Supplies the scene, the layouts and the event log for tests of the hub's boxes and cards. Layout
 * text is put together from small helpers, compiled and written to the test bundle in the
 * constructor; SetUp then runs an empty scene, and read adds nodes to it. A tap goes through the
 * touch driver, and the events it causes come back over the game's event bus to handlers that
 * append one line each to hubEvents. The order of those lines is the order of the events, and
 * tests compare it directly.
 */
#include "tests/game/battle/HubBoxFixture.h"

#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/CCScene.h"
#include "game/battle/HubPageEvents.h"
#include "game/data/InstanceEvents.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CoverButton.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/battle/HubLayouts.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

using hub_boxes::kCancel;
using hub_boxes::kCardBattle;
using hub_boxes::kCardSelect;
using hub_boxes::kOk;

// Fractions are cut off by the casts, so 5.9 becomes 5; tap points should be whole numbers to meet
// their controls. The trailing space lets the caller append the next property directly.
std::string at(const CCPoint& p) {
    return "position position " + std::to_string(static_cast<int>(p.x)) + " " +
           std::to_string(static_cast<int>(p.y)) + " 0 ";
}

std::string bitmapLabel(const char* name) {
    return std::string("    node CCLabelBMFont root ") + name +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n";
}

std::string textLabel(const char* name) {
    return std::string("    node CCLabelTTF root ") + name +
           " { fontName fontName \"DejaVu Sans\" scaledFloat fontSize 6 0 text string \"\" }\n";
}

std::string sprite(const char* name) {
    return std::string("    node CCSprite root ") + name + " { }\n";
}

// assign is either empty, for a button nobody looks up, or "root" with a member name. The 8 x 8
// control is centred on p, so it reaches 4 units from p each way and a tap at p lands in its
// middle.
std::string button(const std::string& assign, const char* selector, const CCPoint& p) {
    return "    node CCControlButton " + assign + " { " + at(p) +
           "size preferedSize 8 8 0 spriteFrame backgroundSpriteFrame|1 \"\" \"box.png\" "
           "controlCallback ccControl \"" +
           selector + "\" 1 32 }\n";
}

// A box of the class: its panel holding the members, OK and Cancel.
std::string box(const char* cls, const std::string& members, const char* ok, const char* cancel,
                const std::string& okAssign = "") {
    // The panel is 48 x 32. A null cancel leaves that button out altogether, and the OK button
    // comes after the members in the panel.
    return std::string("node ") + cls + " {\n  size contentSize 100 100 1\n" +
           "  node CCNode {\n    integer tag 9999\n    size contentSize 48 32 0\n" + members +
           button(okAssign, ok, kOk) + (cancel ? button("", cancel, kCancel) : "") + "  }\n}\n";
}

}  // namespace

void hub_boxes::writeBoxLayouts(const TempDir& bundle) {
    const auto write = [&bundle](const char* path, const std::string& text) {
        bundle.write(std::string("data/") + path, ccbwriter::compileLayoutText(text));
    };
    // The two prompts below share these members and callbacks; they differ in path and root class.
    const std::string prompt = bitmapLabel("mTitle") + bitmapLabel("mCost") + textLabel("mTTF");
    write("layout/interface/jrfb.ccbi",
          box("TranscriptPrompt", prompt, "onClickedOK", "onClickedCancel", "root mBtn"));
    write("layout/interface/hyg.ccbi",
          box("RefreshMatchNotice", prompt, "onClickedOK", "onClickedCancel", "root mBtn"));
    write("layout/interface/unsealrefurbish.ccbi",
          box("RefreshRouShanNotice",
              bitmapLabel("mTitle") + bitmapLabel("mCost") + bitmapLabel("mBtnWord") +
                  textLabel("mTimeNotice") + textLabel("mTime") + textLabel("mCenterNotice"),
              "onRefreshOrOpen", "onClose", "root mOkBtn"));
    // With no cancel button, OK is the one control in the prize box.
    write("layout/interface/untanglehortation.ccbi",
          box("ContestMatchPrize",
              textLabel("nPrizeNoticeL") + textLabel("nPrizeNoticeM") + textLabel("nPrizeNoticeR") +
                  sprite("mTypeIcon") + bitmapLabel("mxisuidan") + bitmapLabel("mrounum"),
              "onClickedOK", nullptr));
    // The card is put together by hand because it is no popup: it has a control with tag 1000 for
    // selecting and a content node with tag 2000 that holds a second button for the battle. Braces
    // opened here are closed by the last piece appended.
    std::string card = "node ContestMatchBtn {\n  size contentSize 16 8 0\n";
    card += "  node CCControlButton { integer tag 1000 " + at(kCardSelect) +
            "size preferedSize 8 8 0 controlCallback ccControl \"onClickedPlayer\" 1 32 }\n";
    card += "  node CCNode {\n    integer tag 2000\n";
    for (const char* name :
         {"mMatchStar1", "mMatchStar2", "mMatchStar3", "mPlayerIcon", "mPerfectPic"})
        card += sprite(name);
    // The frame lies beside the card's taps, hidden until a selection shows it.
    card += textLabel("mPlayerName") +
            "    node CCControlButton root mShowImpact { check visible 0 position position 4 12 0 "
            "size preferedSize 4 4 0 spriteFrame backgroundSpriteFrame|1 \"\" \"box.png\" }\n" +
            button("", "onPlayer", kCardBattle) + "  }\n}\n";
    write("layout/common/match_card.ccbi", card);
}

// Writing happens in the constructor so that the layouts are in the bundle before any SetUp code
// runs.
HubBoxTest::HubBoxTest() {
    const TempDir& bundle = sandbox.bundle();
    hub_layouts::writeHubLayouts([&bundle](const std::string& path, const std::string& bytes) {
        bundle.write("data/" + path, bytes);
    });
    hub_boxes::writeBoxLayouts(bundle);
}

// The scene becomes the running one in the frame that follows, so a frame is stepped before the
// touch driver takes the director's view. Subscribing comes last, which keeps events from the
// setup itself out of hubEvents.
void HubBoxTest::SetUp() {
    CombatViewTest::SetUp();
    armPlayer(5, {});
    scene = CCScene::create();
    director->runWithScene(scene);
    frames->step();
    touches.emplace(director->getOpenGLView());
    subscribeAll(true);
}

// Unsubscribing first keeps events raised during the teardown from reaching this object. The new
// scene takes over in the next frames and lets the old one go; the references held in m_read are
// then given back, and the base is torn down last.
void HubBoxTest::TearDown() {
    subscribeAll(false);
    touches.reset();
    director->replaceScene(CCScene::create());
    frames->step(2);
    for (CCNode* node : m_read) node->release();
    CombatViewTest::TearDown();
}

CCNode* HubBoxTest::read(const char* className, CCNodeLoader* loader, const char* layout,
                         const CCPoint& position) {
    CCNode* node = readWithLoaders(
        {{className, loader}, {"CoverButton", CoverButtonLoader::loader()}}, layout, nullptr, 0);
    // A layout that cannot be read gives null, with nothing retained or added to the scene;
    // callers assert on it.
    if (!node) return nullptr;
    node->setPosition(position);
    // Kept until the test ends, so that a closed box can still be asked for its parent.
    node->retain();
    // Each entry stands for one retain, which TearDown matches with one release. Adding a node
    // here without retaining it would release it once too often.
    m_read.push_back(node);
    scene->addChild(node);
    frames->step();
    return node;
}

// A frame is run after the touch so that work left to the next update is done before the test
// looks.
void HubBoxTest::tap(const CCPoint& point) {
    touches->tap(0, point);
    frames->step();
}

void HubBoxTest::setDiamonds(int32_t diamonds) {
    state->record().setI32At(PlayerRecord::kDiamonds, diamonds);
}

std::string HubBoxTest::text(const CCLabelProtocol* label) {
    return label && label->getString() ? label->getString() : "<none>";
}

void HubBoxTest::subscribeAll(bool on) {
    // One table serves both subscribing and unsubscribing, so the two cannot drift apart. The
    // handlers cast without a check, so each id must be paired with the handler for that very
    // event type.
    const std::pair<GameEventId, void (HubBoxTest::*)(const GameEvent&)> events[] = {
        {RoshanRefreshedEvent::kId, &HubBoxTest::onRoshanRefreshed},
        {MatchRefreshedEvent::kId, &HubBoxTest::onMatchRefreshed},
        {StartContestBattleEvent::kId, &HubBoxTest::onStartContest},
        {ShowContestPromptEvent::kId, &HubBoxTest::onContestPrompt},
        {ContestCardDetailEvent::kId, &HubBoxTest::onCardDetail},
        {ContestOpponentSelectedEvent::kId, &HubBoxTest::onOpponentSelected},
        {InstanceBattleBoughtEvent::kId, &HubBoxTest::onBattleBought},
        {TranscriptConfirmEvent::kId, &HubBoxTest::onTranscriptConfirm},
        {ContestRewardTakenEvent::kId, &HubBoxTest::onRewardTaken},
        {NoticeTextEvent::kId, &HubBoxTest::onNotice},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

void HubBoxTest::onRoshanRefreshed(const GameEvent& e) {
    hubEvents.push_back("RoshanRefreshed " +
                        std::to_string(static_cast<const RoshanRefreshedEvent&>(e).kind));
}
void HubBoxTest::onMatchRefreshed(const GameEvent&) {
    hubEvents.push_back("MatchRefreshed");
}
void HubBoxTest::onStartContest(const GameEvent& e) {
    // The line holds the opponent, the slot and the name: a card filled with slot 2, id 501 and
    // "rival" gives "StartContest 501 2 rival".
    const auto& start = static_cast<const StartContestBattleEvent&>(e);
    hubEvents.push_back("StartContest " + std::to_string(start.opponentId) + " " +
                        std::to_string(start.slot) + " " + start.name);
}
void HubBoxTest::onContestPrompt(const GameEvent& e) {
    // The stars stand between the slot and the name, so the same card with 2 stars gives
    // "ContestPrompt 501 2 2 rival".
    const auto& prompt = static_cast<const ShowContestPromptEvent&>(e);
    hubEvents.push_back("ContestPrompt " + std::to_string(prompt.opponentId) + " " +
                        std::to_string(prompt.slot) + " " + std::to_string(prompt.stars) + " " +
                        prompt.name);
}
// The item reward comes before the medal reward, in the order fill takes them, so 30 and 60 give
// "CardDetail 30 60".
void HubBoxTest::onCardDetail(const GameEvent& e) {
    const auto& detail = static_cast<const ContestCardDetailEvent&>(e);
    hubEvents.push_back("CardDetail " + std::to_string(detail.itemReward) + " " +
                        std::to_string(detail.medalReward));
}
void HubBoxTest::onOpponentSelected(const GameEvent& e) {
    hubEvents.push_back("Selected " +
                        std::to_string(static_cast<const ContestOpponentSelectedEvent&>(e).slot));
}
// No payload is recorded here, so a test can tell that the event came and how often, but not what
// it carried.
void HubBoxTest::onBattleBought(const GameEvent&) {
    hubEvents.push_back("BattleBought");
}
void HubBoxTest::onTranscriptConfirm(const GameEvent& e) {
    const auto& confirm = static_cast<const TranscriptConfirmEvent&>(e);
    hubEvents.push_back("TranscriptConfirm " + std::to_string(confirm.instanceId) + " " +
                        std::to_string(confirm.flag));
}
void HubBoxTest::onRewardTaken(const GameEvent&) {
    hubEvents.push_back("RewardTaken");
}
// Records the key and not the displayed text, so expectations do not depend on the string table.
void HubBoxTest::onNotice(const GameEvent& e) {
    hubEvents.push_back("Notice " + static_cast<const NoticeTextEvent&>(e).key);
}
