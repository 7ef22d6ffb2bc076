#include "game/data/ClientConfig.h"
#include "game/data/HeroManager.h"
#include "game/ui/HeroHeadPic.h"
#include "game/ui/SlideControl.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr int32_t kFirst = 1, kSecond = 3, kThird = 5;

}  // namespace

// The panel over a player who holds heroes 1, 3 and 5, shows the third and signs "old".
class SignPageTest : public SocialPanelTest {
protected:
    void SetUp() override {
        SocialPanelTest::SetUp();
        resources.write("config/HeroClient.xml",
                        "<rows><row id='1' pic_name='hero_a'/><row id='3' pic_name='hero_c'/>"
                        "<row id='5' pic_name='hero_e'/></rows>");
        heroes->clear();
        heroes->load();
        writeImage("hero_e1.png", 8, 8, kRed);
        writeLayout(HeroHeadPic::kLayout, friend_layouts::heroHead());
        held.emplace();
        for (const int32_t type : {kThird, kFirst, kSecond}) held->addHeroWith(type, 1, 1, false);
        setOwn(kThird, "old");
        panel = open();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        clientConfig().clear();
        panel = nullptr;
        SocialPanelTest::TearDown();
        held.reset();
    }
    void setOwn(int32_t hero, const std::string& sign) {
        PlayerRecord& own = state->record();
        own.setI32At(PlayerRecord::kShownHero, hero);
        for (size_t i = 0; i < PlayerRecord::kSignatureBytes; ++i)
            own.setU8At(PlayerRecord::kSignature + i, i < sign.size() ? sign[i] : 0);
    }
    HeroHeadPic* head(size_t i) const {
        return static_cast<HeroHeadPic*>(panel->heroList()->items()[i]);
    }
    // The sign changes that reached the server.
    std::vector<Bytes> signChanges() { return sentNamed("NET_SIC_change_sign"); }

    std::optional<HeroManager> held;
    SocialMainLayer* panel = nullptr;
};

// The heroes stand in id order; the shown hero, the third, is the current head at scale 1.0, the
// others at 0.8, and is selected. A requested hero takes its place.
TEST_F(SignPageTest, TheShownHeroIsTheCurrentHead) {
    panel->onInfo(nullptr, 0);
    frames->step();
    EXPECT_TRUE(panel->page("setting_node")->isVisible());
    // Three heads loop: the carousel's proxy follows them in its items.
    ASSERT_EQ(panel->heroList()->items().size(), 4u);
    EXPECT_TRUE(panel->heroList()->loopMode());
    const int32_t types[] = {kFirst, kSecond, kThird};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(head(i)->heroType(), types[i]);
        EXPECT_EQ(head(i)->getTag(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(head(i)->getScale(), i == 2 ? 1.0f : 0.8f) << i;
        EXPECT_EQ(head(i)->selectionMark()->isVisible(), i == 2) << i;
    }
    EXPECT_EQ(panel->heroList()->current(), 2);
    EXPECT_EQ(panel->selectedHero(), kThird);
    EXPECT_EQ(panel->signBox()->realText(), "old");

    ASSERT_TRUE(store->changeSign(kSecond, "asked"));
    panel->onInfo(nullptr, 0);
    frames->step();
    EXPECT_EQ(panel->heroList()->current(), 1);
    EXPECT_EQ(panel->selectedHero(), kSecond);
    EXPECT_EQ(panel->signBox()->realText(), "asked");
}

// The carousel's scale step and deceleration come from the client configuration, 0.3 and 6.0
// when it has none.
TEST_F(SignPageTest, TheCarouselTakesItsStepAndDecelerationFromTheConfiguration) {
    struct Case {
        const char* step;
        const char* deaccel;
        float expectedStep, expectedDeaccel;
    };
    const Case cases[] = {{nullptr, nullptr, 0.3f, 6.0f}, {"0.5", "2.5", 0.5f, 2.5f}};
    for (const Case& c : cases) {
        clientConfig().clear();
        if (c.step) clientConfig().set(c.step, "hero_slide_scale_delta");
        if (c.deaccel) clientConfig().set(c.deaccel, "hero_slide_deaccel");
        panel->onInfo(nullptr, 0);
        EXPECT_FLOAT_EQ(panel->heroList()->scaleFalloff(), c.expectedStep);
        EXPECT_FLOAT_EQ(panel->heroList()->getDecelerationRate(), c.expectedDeaccel);
    }
}

// "set_ok" shows the friend page; unchanged, it sends nothing. A new signature goes as 13 + n
// bytes {hero, text, 0}, and the page shows it again before the player's data change. A change
// that cannot be sent is not kept as requested.
TEST_F(SignPageTest, SetOkSendsOnlyAChange) {
    panel->onInfo(nullptr, 0);
    panel->onSetOk(nullptr, 0);
    EXPECT_TRUE(panel->page("friend_node")->isVisible());
    EXPECT_TRUE(signChanges().empty());

    panel->onInfo(nullptr, 0);
    panel->signBox()->setText("new sign");
    panel->onSetOk(nullptr, 0);
    const std::vector<Bytes> sent = signChanges();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 13u + 8u);
    EXPECT_EQ(static_cast<int32_t>(u32(sent[0], 8)), kThird);
    EXPECT_EQ(std::string(sent[0].begin() + 12, sent[0].end()), std::string("new sign\0", 9));
    EXPECT_EQ(state->record().signature(), "old");
    panel->onInfo(nullptr, 0);
    EXPECT_EQ(panel->signBox()->realText(), "new sign");

    SimpleNetSession::instance()->close();
    panel->signBox()->setText("lost");
    panel->onSetOk(nullptr, 0);
    EXPECT_EQ(store->requestedSignature(), "new sign");
}

// A box still holding its cue counts as empty: a new hero alone goes with an empty signature.
TEST_F(SignPageTest, TheCueIsNeverSent) {
    setOwn(kThird, "");
    panel->onInfo(nullptr, 0);
    EXPECT_EQ(panel->signBox()->realText(), "Sign here");
    panel->onHeroSelected(head(0));
    EXPECT_EQ(panel->selectedHero(), kFirst);
    panel->onSetOk(nullptr, 0);
    const std::vector<Bytes> sent = signChanges();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 13u);
    EXPECT_EQ(static_cast<int32_t>(u32(sent[0], 8)), kFirst);
    EXPECT_EQ(sent[0][12], 0);
}

// A tap on the box, whatever it shows, empties it before typing starts.
TEST_F(SignPageTest, ATapOnTheBoxEmptiesIt) {
    panel->onInfo(nullptr, 0);
    frames->step();
    ASSERT_EQ(panel->signBox()->realText(), "old");
    CCNode* back = panel->signBox()->getParent();
    touches->tap(1, back->convertToWorldSpace(CCPoint(210, 20)));
    frames->step();
    EXPECT_TRUE(panel->signBox()->isEditing());
    EXPECT_EQ(panel->signBox()->realText(), "");
}

// A held hero that the hero table lacks gets no head (the server's list is not trusted to match
// the table).
TEST_F(SignPageTest, AHeroWithoutATableRowGetsNoHead) {
    held->addHeroWith(7, 1, 1, false);
    panel->onInfo(nullptr, 0);
    ASSERT_EQ(panel->heroList()->items().size(), 4u) << "three heads and the loop's proxy";
    EXPECT_EQ(head(2)->heroType(), kThird);
    EXPECT_EQ(panel->heroList()->current(), 2);
}

// Without heroes the carousel is empty and nothing is selected.
TEST_F(SignPageTest, NoHeroesGiveAnEmptyCarousel) {
    held->reset();
    panel->onInfo(nullptr, 0);
    EXPECT_TRUE(panel->heroList()->items().empty());
    EXPECT_EQ(panel->selectedHero(), -1);
}
