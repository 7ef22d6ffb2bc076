// The beyond-god list and popup, the promotion popup and the skill reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroEvents.h"
#include "game/data/skillPills.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "game/heroes/BYHeroBtn.h"
#include "game/heroes/BeyondGodMainLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/HeroStepPopup.h"
#include "game/heroes/ResetSkillInfoLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "tests/game/heroes/HeroRaisingTest.h"

namespace {

// In these tests white marks a meat cost that is covered and black an item count that is reached.
const ccColor3B kHeroStepPopupsWhiteText = {255, 255, 255};
const ccColor3B kHeroStepPopupsBlackText = {0, 0, 0};

// The beyond-god short events posted while it lives.
class ShortLog {
public:
    // The bus is given this object's address, so the destructor must unsubscribe with the same
    // three arguments or a later event would reach a dead log.
    ShortLog() {
        GameEventBus::instance()->subscribe(BeyondGodShortEvent::kId, this, &ShortLog::on);
    }
    ~ShortLog() {
        GameEventBus::instance()->unsubscribe(BeyondGodShortEvent::kId, this, &ShortLog::on);
    }
    // A copy would never have been subscribed, yet its destructor would still unsubscribe, so
    // copying is ruled out.
    ShortLog(const ShortLog&) = delete;
    ShortLog& operator=(const ShortLog&) = delete;
    void on(const GameEvent& event) {
        // The cast holds because this handler is subscribed under the id of BeyondGodShortEvent
        // alone.
        heroes.push_back(static_cast<const BeyondGodShortEvent&>(event).heroType);
    }
    std::vector<int32_t> heroes;
};

// Helpers that open the list and the reset popup and look up the popups that follow from them.
// They give null when a popup is not there, so a test can assert either that it opened or that it
// did not.
class HeroStepPopupsTest : public HeroRaisingTest {
protected:
    BeyondGodMainLayer* openBeyondList() {
        auto* list = dynamic_cast<BeyondGodMainLayer*>(openPopup(
            "layout/interface/yxcs_01.ccbi", "BeyondGodMainLayer",
            BeyondGodMainLayerLoader::loader(), nullptr, village->uiRoot(), 1, 1, 1, 2, 0));
        if (list == nullptr) return nullptr;
        list->show(PopLayer::kDefaultDim);
        // Twenty frames pass before the list is handed out, so callers need no wait of their own
        // before they tap.
        frames->step(20);
        return list;
    }
    BeyondGodLayer* beyondPopup() { return popup<BeyondGodLayer>("BeyondGodLayer"); }
    ResetSkillInfoLayer* openResetInfo() {
        auto* info = dynamic_cast<ResetSkillInfoLayer*>(openPopup(
            HeroInfoPanel::kResetLayout, "ResetSkillInfoLayer", ResetSkillInfoLayerLoader::loader(),
            nullptr, village->uiRoot(), 1, 1, 1, 2, 0));
        if (info == nullptr) return nullptr;
        // The hero is set right after opening, before the frames run, so callers get a popup that
        // already knows whose skill it resets.
        info->setHero(101, 0);
        frames->step(20);
        return info;
    }
    ResetSkillLayer* confirmation() { return popup<ResetSkillLayer>("ResetSkillLayer"); }
    static bool grey(CoverButton* button) { return button->getControl()->isGrayScale(); }
};

// One hero is put in the list per case, and the row's notice, its grey state and the result of a
// tap are compared. Being grey and refusing to open are separate: a row short of stars or points
// is grey but still opens its popup, where the cost button is grey as well.
TEST_F(HeroStepPopupsTest, BeyondGodRowsTellWhyTheStepWaits) {
    struct Case {
        int16_t quality, stars, yellow;
        const char* notice;  // "" hidden
        bool opens;
    };
    // Quality 1 needs 4 stars, so 4 passes and 3 gives the notice. Quality 3 at 8 stars has the
    // stars, but a yellow level of 4 is one below the 5 that the step takes.
    const Case cases[] = {
        {1, 4, 0, "", true},
        {1, 3, 0, "Needs 4 stars", true},  // too few stars: grey, and still opens
        {3, 8, 4, "Quality 3 needs points", true},
        {4, 10, 0, "Top quality", false},
        {5, 5, 0, "Needs 0 stars", false},  // the server's quality: no step to show
    };
    // The step from quality 1 takes item 5101. Holding one keeps a missing item from being the
    // reason for a grey button.
    hold(5101, 1);
    for (const Case& c : cases) {
        // Drops the hero of the case before, so the first row belongs to this case's hero.
        heroes->reset();
        hero(101, c.quality, c.stars).yellowDamage = c.yellow;
        BeyondGodMainLayer* list = openBeyondList();
        ASSERT_NE(list, nullptr);
        BYHeroBtn* row = list->buttonAt(0);
        ASSERT_NE(row, nullptr);
        const std::string name = "q" + std::to_string(c.quality) + " s" + std::to_string(c.stars);
        EXPECT_EQ(text(row->levelLabel()), std::to_string(c.stars)) << name;
        EXPECT_EQ(row->noticeLabel()->isVisible(), c.notice[0] != '\0') << name;
        if (c.notice[0] != '\0') EXPECT_EQ(text(row->noticeLabel()), c.notice) << name;
        EXPECT_EQ(grey(row), c.notice[0] != '\0') << name;
        // Cleared just before the tap, so what is logged afterwards comes from the tap itself.
        notices->texts.clear();
        tap(row->getControl());
        BeyondGodLayer* step = beyondPopup();
        EXPECT_EQ(step != nullptr, c.opens) << name;
        // The list hides while the step popup is up and stays in view when the tap opens nothing.
        // Hidden is not closed, so the pointer is still used below.
        EXPECT_EQ(list->isVisible(), !c.opens) << name;
        if (step) {
            EXPECT_EQ(step->heroId(), 101);
            EXPECT_EQ(grey(step->costButton()), c.notice[0] != '\0') << name;
            step->close();
        }
        if (c.quality == 4) EXPECT_TRUE(notices->texts.empty()) << "the top says nothing";
        // Closed in each round, so that the next one opens a list built from the new hero.
        list->close();
    }
}

// The king sits at index 7 and another building at 8, and the row must refresh for the first
// alone. Hero 101 starts one star short, so its notice is visible.
TEST_F(HeroStepPopupsTest, TheKingsUpgradeAndTheHerosStepsRefreshTheRows) {
    hero(101, 1, 3);
    addKing(1);
    BeyondGodMainLayer* list = openBeyondList();
    ASSERT_NE(list, nullptr);
    BYHeroBtn* row = list->buttonAt(0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->noticeLabel()->isVisible());
    // Written straight into the record, which announces nothing. The row keeps its old notice
    // until an event makes it read the hero again, and that is what tells the two building events
    // apart.
    heroes->findHero(101)->starLevel = 4;
    s_building_info mine;
    mine.kind = 2;
    player->buildings()[8] = mine;
    GameEventBus::instance()->post(BuildingUpgradedEvent(8, 0));
    EXPECT_TRUE(row->noticeLabel()->isVisible()) << "not the king";
    GameEventBus::instance()->post(BuildingUpgradedEvent(7, 0));
    EXPECT_FALSE(row->noticeLabel()->isVisible());
    EXPECT_FALSE(grey(row));
    // The same method for the second trigger: the record changes first, then the event makes the
    // row read it.
    heroes->findHero(101)->quality = 4;
    GameEventBus::instance()->post(HeroQualityUpEvent(101));
    EXPECT_EQ(text(row->noticeLabel()), "Top quality");
}

// Follows one hero through the step from quality 3: refused while both yellow levels are short,
// sent once one is reached, and refused again while the first request waits for its answer.
TEST_F(HeroStepPopupsTest, TheBeyondGodPopupComparesQualitiesAndStepsOnce) {
    connect();
    ShortLog shorts;
    tagHero& ranger = hero(101, 3, 8);
    ranger.skill = 7;
    // Plenty of meat, so the grey cost button below can only come from the yellow levels.
    stock->setMeat(1000);
    BeyondGodMainLayer* list = openBeyondList();
    ASSERT_NE(list, nullptr);
    tap(list->buttonAt(0)->getControl());
    BeyondGodLayer* step = beyondPopup();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(text(step->titleLabel()), "Ranger turns orange");
    EXPECT_EQ(text(step->qualityLabel()), "8");
    EXPECT_EQ(text(step->skillCountLabel()), "3 + 1");
    // The count reads 3 now and 1 more, 4 in all, so the bars stand at 3/4 and 4/4.
    EXPECT_FLOAT_EQ(step->skillBars().nowBar()->getPercentage(), 75.0f);
    EXPECT_FLOAT_EQ(step->skillBars().nextBar()->getPercentage(), 100.0f);
    EXPECT_EQ(text(step->changeLabel()), "A better buff");
    EXPECT_TRUE(step->buffIcon()->isVisible());
    EXPECT_TRUE(step->arrow()->isVisible());
    EXPECT_FALSE(step->soulTip()->isVisible()) << "the step from quality 3 takes no item";
    EXPECT_TRUE(grey(step->costButton())) << "both yellow levels short";
    frames->step(20);
    // A tap on the grey button is not ignored: it posts the short event with the hero's type,
    // sends no request and leaves the popup open.
    tapAt(80);
    EXPECT_EQ(shorts.heroes, std::vector<int32_t>{101});
    EXPECT_EQ(beyondPopup(), step) << "nothing sent: it stays";

    // One level at the requirement is enough; the step is sent and the popup closes.
    ranger.yellowHitPoints = 5;
    // The popup is not told of a change made through the reference, so the hero is set again to
    // make it read the new level.
    step->setHero(101);
    EXPECT_FALSE(grey(step->costButton()));
    tapAt(80);
    EXPECT_EQ(beyondPopup(), nullptr);
    EXPECT_TRUE(heroes->leapPending());
    // A second step before the server's answer is refused without a word.
    notices->texts.clear();
    // A pending step does not stop the popup from opening; the refusal comes at the tap, and the
    // popup then stays.
    heroes->openUpgradeScreen(101);
    ASSERT_NE(beyondPopup(), nullptr);
    frames->step(20);
    tapAt(80);
    EXPECT_NE(beyondPopup(), nullptr);
    EXPECT_TRUE(notices->texts.empty());
    // A skill reset is sent as a marker. If the refused tap had sent a second step, that would
    // stand between the first step and this one.
    ASSERT_TRUE(heroes->resetSkill(101, 0));
    const std::vector<Bytes> sent = requests(2);
    ASSERT_EQ(sent.size(), 2u);
    // The first four bytes of a request are the hash of its name, and the hero's id starts at byte
    // 8.
    EXPECT_EQ(u32(sent[0], 0), hashName("NET_SIC_hero_leap"));
    EXPECT_EQ(u32(sent[0], 8), 101u);
    EXPECT_EQ(u32(sent[1], 0), hashName("NET_SIC_hero_reset_skill")) << "one step only";
}

// Quality decides whether the buff icon and its arrow show, so one flag serves for both. The item
// count shows only for a step that takes an item.
TEST_F(HeroStepPopupsTest, TheBeyondGodPopupShowsTheStepsItemAndBuffByQuality) {
    struct Case {
        int16_t quality, stars;
        int32_t buff, held;
        bool arrow;
        const char* count;  // "" no item
    };
    const Case cases[] = {
        {1, 4, 7, 1, false, "1/1"},  // quality 1 hides the buff, whatever it is
        {2, 6, -1, 0, true, ""},     // no buff row: as laid out; hero 101 has no item at 2
        {2, 6, 7, 0, true, ""},
    };
    stock->setMeat(1000);
    for (const Case& c : cases) {
        hero(101, c.quality, c.stars).skill = c.buff;
        hold(5101, c.held);
        heroes->openUpgradeScreen(101);
        BeyondGodLayer* step = beyondPopup();
        ASSERT_NE(step, nullptr);
        const std::string name = "quality " + std::to_string(c.quality);
        EXPECT_EQ(step->arrow()->isVisible(), c.arrow) << name;
        EXPECT_EQ(step->buffIcon()->isVisible(), c.arrow) << name;
        EXPECT_EQ(step->itemCountLabel()->isVisible(), c.count[0] != '\0') << name;
        // With 1 held of 1 needed and 1000 meat against a cost of 200, nothing is short, so the
        // button must not be grey.
        if (c.count[0] != '\0') {
            EXPECT_EQ(text(step->itemCountLabel()), c.count);
            EXPECT_TRUE(sameColour(step->itemCountLabel()->getColor(), kHeroStepPopupsBlackText))
                << "held = needed";
            EXPECT_EQ(text(step->costLabel()), "200");
            EXPECT_TRUE(sameColour(step->costLabel()->getColor(), kHeroStepPopupsWhiteText));
            EXPECT_FALSE(grey(step->costButton()));
        }
        step->close();
    }
}

// Item and meat are held in exactly the needed amounts, 1 and 300, so a check that asked for more
// than the need would turn the button grey here.
TEST_F(HeroStepPopupsTest, ThePromotionShowsTheEliteFiguresAndPromotes) {
    connect();
    hero(101, 2, 4);
    hold(5201, 1);
    stock->setMeat(300);
    heroes->openUpgradeScreen(101);
    auto* promotion = popup<PromoteLayer>("PromoteLayer");
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(text(promotion->titleLabel()), "Promote Ranger");
    EXPECT_EQ(text(promotion->qualityLabel()), "4");
    EXPECT_EQ(text(promotion->itemCountLabel()), "1/1");
    EXPECT_TRUE(sameColour(promotion->itemCountLabel()->getColor(), kHeroStepPopupsBlackText));
    EXPECT_EQ(promotion->soulTip()->itemId(), 5201);
    EXPECT_FALSE(grey(promotion->costButton()));
    EXPECT_EQ(text(promotion->costLabel()), "300");
    EXPECT_TRUE(sameColour(promotion->costLabel()->getColor(), kHeroStepPopupsWhiteText))
        << "meat = cost";
    // Now (unit 502), once elite (503) and at the best (503 at 10 stars).
    const int32_t now = heroDamagePerSecond(101, 2, 4, false);
    const int32_t elite = heroDamagePerSecond(101, 2, 4, true);
    const int32_t best = heroDamagePerSecond(101, 4, 10, true);
    // Guards the lines below: with equal figures the gain would be 0 and the label would no longer
    // show that being elite counts.
    ASSERT_LT(now, elite);
    // The label splits the elite figure into what the hero has and what he gains: 20 now and 26 as
    // an elite would read 20+6.
    EXPECT_EQ(text(promotion->damageLabel()),
              std::to_string(now) + "+" + std::to_string(elite - now));
    // Both bars are measured against the best figure, not against each other. The float factor
    // comes first, since dividing the integers first would give 0 whenever now is below best.
    EXPECT_FLOAT_EQ(promotion->damageBars().nowBar()->getPercentage(), 100.0f * now / best);
    EXPECT_FLOAT_EQ(promotion->damageBars().nextBar()->getPercentage(), 100.0f * elite / best);
    frames->step(20);
    tapAt(80);
    const std::vector<Bytes> sent = requests(1);
    EXPECT_EQ(u32(sent[0], 0), hashName("NET_SIC_hero_up_elite"));
    // The record is already elite although the test feeds in no answer, so the change is made on
    // sending.
    EXPECT_EQ(heroes->findHero(101)->elite, 1);
    EXPECT_EQ(popup<PromoteLayer>("PromoteLayer"), nullptr);

    // A hero type without a promotion row: no count, nothing to pay, grey.
    hero(102, 2, 4);
    heroes->openUpgradeScreen(102);
    auto* none = popup<PromoteLayer>("PromoteLayer");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->itemCountLabel()->isVisible());
    EXPECT_EQ(text(none->costLabel()), "0");
    EXPECT_TRUE(grey(none->costButton()));
}

// Each step's popup shows the meat its tap then takes.
TEST_F(HeroStepPopupsTest, EachStepTakesTheMeatItsPopupShows) {
    struct Case {
        const char* popup;
        int16_t quality, stars;
        int32_t item;  // the step's item, one of it held
        const char* request;
    };
    const Case cases[] = {
        {"HeroUpgradeStarLayer", 1, 1, 5001, "NET_SIC_hero_upstar"},
        {"BeyondGodLayer", 1, 4, 5101, "NET_SIC_hero_leap"},
        {"PromoteLayer", 2, 4, 5201, "NET_SIC_hero_up_elite"},
    };
    connect();
    // The list of requests grows over the whole test, so each round expects one more than the last
    // and looks only at the newest.
    size_t sentSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        hero(101, c.quality, c.stars);
        hold(c.item, 2);
        // Filled up again in each round, so the meat missing at the end is what this one step
        // took.
        stock->setMeat(1000);
        heroes->openUpgradeScreen(101);
        auto* step = popup<HeroStepPopup>(c.popup);
        ASSERT_NE(step, nullptr);
        // Read before the tap, because the popup may be gone after it.
        const int32_t shown = std::stoi(text(step->costLabel()));
        EXPECT_GT(shown, 0);
        frames->step(20);
        tapAt(80);
        const std::vector<Bytes> sent = requests(++sentSoFar);
        ASSERT_EQ(sent.size(), sentSoFar);
        EXPECT_EQ(u32(sent.back(), 0), hashName(c.request));
        EXPECT_EQ(stock->meat(), 1000 - shown);
    }
}

// Both resets need 5 pills, and the dear one also 40 diamonds. The cases sit on these limits and
// one below them, and show that diamonds are checked before pills.
TEST_F(HeroStepPopupsTest, TheResetsAreRefusedByWhatThePlayerLacks) {
    hero(101, 2, 4).skill = 7;
    struct Case {
        uint32_t pills;
        int32_t diamonds;
        bool dear;
        const char* notice;  // "" the confirmation opens
    };
    const Case cases[] = {
        {5, 40, false, ""},
        {5, 40, true, ""},
        {5, 39, true, "Too few diamonds"},
        {4, 39, true, "Too few diamonds"},  // told first, though the pills are short too
        {4, 40, true, "Too few pills"},
        {4, 100, false, "Too few pills"},
    };
    for (const Case& c : cases) {
        skillPills::setHeld(c.pills);
        player->record().setI32At(PlayerRecord::kDiamonds, c.diamonds);
        ResetSkillInfoLayer* info = openResetInfo();
        ASSERT_NE(info, nullptr);
        notices->texts.clear();
        // In this popup the dear reset is tapped at 30 and the plain one at 50; the confirmation
        // has them at 50 and 70.
        tapAt(c.dear ? 30 : 50);
        const std::string name = std::to_string(c.pills) + " pills, " + std::to_string(c.diamonds) +
                                 (c.dear ? " dear" : " plain");
        ResetSkillLayer* confirm = confirmation();
        // A refusal gives exactly one notice and leaves the same popup open, so the test has to
        // close it before the next case opens its own.
        if (c.notice[0] != '\0') {
            EXPECT_EQ(notices->texts, std::vector<std::string>{c.notice}) << name;
            EXPECT_EQ(confirm, nullptr) << name;
            EXPECT_EQ(findPopup("ResetSkillInfoLayer", nullptr), info) << name;
            info->close();
            continue;
        }
        EXPECT_TRUE(notices->texts.empty()) << name;
        // On success the confirmation takes the place of the first popup, so the two are not open
        // together.
        EXPECT_EQ(findPopup("ResetSkillInfoLayer", nullptr), nullptr) << name;
        ASSERT_NE(confirm, nullptr) << name;
        EXPECT_EQ(confirm->mode(), c.dear ? 1 : 0);
        EXPECT_EQ(text(confirm->typeCostLabel()), "5/5");
        EXPECT_EQ(text(confirm->titleLabel()), c.dear ? "Dear reset" : "Plain reset");
        EXPECT_EQ(text(confirm->noticeLabel()), c.dear ? "Level 2 to 4" : "Level 1 to 3");
        EXPECT_EQ(confirm->highSkillNode()->isVisible(), c.dear);
        EXPECT_EQ(confirm->skillNode()->isVisible(), !c.dear);
        if (c.dear) EXPECT_EQ(text(confirm->diamondCostLabel()), "40");
        confirm->close();
    }
}

// Covers what happens after the confirmation: a shortfall that arises while it is open, then one
// reset of each mode.
TEST_F(HeroStepPopupsTest, EachResetSendsItsModeAndAShortfallClosesSilently) {
    connect();
    hero(101, 2, 4).skill = 7;
    player->record().setI32At(PlayerRecord::kDiamonds, 40);
    // The pills drop below the need while the confirmation is open: it closes, asking nothing.
    skillPills::setHeld(5);
    ASSERT_NE(openResetInfo(), nullptr);
    tapAt(50);
    ASSERT_NE(confirmation(), nullptr);
    // The confirmation opened with enough pills, so closing without a request shows that the tap
    // checks the count again.
    skillPills::setHeld(4);
    frames->step(20);
    notices->texts.clear();
    tapAt(70);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(notices->texts.empty());

    // Set once for both rounds. The second confirmation also needs 5 pills and still opens, so
    // sending the first reset leaves the held count alone.
    skillPills::setHeld(5);
    for (bool dear : {false, true}) {
        ASSERT_NE(openResetInfo(), nullptr);
        tapAt(dear ? 30 : 50);
        ASSERT_NE(confirmation(), nullptr);
        frames->step(20);
        tapAt(dear ? 50 : 70);
        EXPECT_EQ(confirmation(), nullptr);
    }
    const std::vector<Bytes> sent = requests(2);
    ASSERT_EQ(sent.size(), 2u) << "nothing from the shortfall";
    // The plain reset went first, so a request's place in the list equals its mode. Each is 16
    // bytes: name hash, total length, hero and mode, four bytes apiece.
    for (uint32_t mode : {0u, 1u}) {
        const Bytes& reset = sent[mode];
        ASSERT_EQ(reset.size(), 16u);
        EXPECT_EQ(u32(reset, 0), hashName("NET_SIC_hero_reset_skill"));
        EXPECT_EQ(u32(reset, 4), 16u);
        EXPECT_EQ(u32(reset, 8), 101u);
        EXPECT_EQ(u32(reset, 12), mode);
    }
}

}  // namespace
