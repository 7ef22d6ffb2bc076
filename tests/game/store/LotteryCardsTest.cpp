/*
 * Checks how the cards of the lottery reveals show items and when they turn, without a draw or a
 * server message. The tests read a reveal from its layout, or open the resource lottery for its
 * own, hand it item ids directly and look at the cards. For the timing, flipAll starts the turns,
 * turnStarts steps the frames and notes when each card begins, and expectStartsNear compares the
 * times. Cards are numbered from 1 while the vectors of times and ids count from 0, and -1 stands
 * for no turn or no item.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/CCParticleSystem.h"
#include "engine/nodes/CCSprite.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleEffectNodeOne.h"
#include "game/store/GambleEffectNodeTen.h"
#include "game/store/GambleLayer.h"
#include "game/store/ResGambleEffectNode.h"
#include "game/store/ResGambleLayer.h"
#include "game/store/openResGambleLayer.h"
#include "game/ui/CardFliper.h"
#include "game/ui/itemQualityFrames.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/store/TakeOutLotteryTest.h"

namespace {

class LotteryCards : public TakeOutLotteryTest {
protected:
    // The millisecond on top of the two frames absorbs rounding in the summed frame times.
    static constexpr double kTwoFrames = 2 * kFrameTime + 1e-3;

    // The reveal read from its layout onto the UI root, where its actions run.
    template <class Reveal, class Loader>
    Reveal* readReveal(const char* className, const char* layout) {
        // The card's loader is registered too because the reveal's layout embeds card layouts. A
        // layout whose root is another class makes the cast null; nothing is then attached, and
        // the tests assert on the result before using it.
        auto* reveal = dynamic_cast<Reveal*>(readWithLoaders(
            {{className, Loader::loader()}, {"GambleCard", GambleCardLoader::loader()}}, layout,
            nullptr, 0));
        if (reveal) root->addChild(reveal);
        return reveal;
    }

    // When each card of the reveal starts turning, in seconds after now; -1 for a card that
    // does not turn within the span.
    std::vector<double> turnStarts(GambleEffectNode* reveal, double span) {
        std::vector<double> starts(reveal->cardCount(), -1);
        const double from = frames->now();
        while (frames->now() - from < span) {
            frames->step();
            // Only a card's first turn is recorded, as a start that is no longer negative is left
            // alone. A turn already running when the sampling begins would count as a start at the
            // first frame, so earlier turns have to end first.
            for (size_t k = 1; k <= reveal->cardCount(); ++k)
                if (starts[k - 1] < 0 && reveal->card(k)->fliper()->isFlipping())
                    starts[k - 1] = frames->now() - from;
        }
        return starts;
    }

    // A negative expected time demands that the card stays still. The size check leaves only this
    // helper when it fails, which keeps the loop from indexing past the shorter vector.
    static void expectStartsNear(const std::vector<double>& starts,
                                 const std::vector<double>& expected) {
        ASSERT_EQ(starts.size(), expected.size());
        for (size_t i = 0; i < starts.size(); ++i) {
            if (expected[i] < 0)
                EXPECT_LT(starts[i], 0) << "card " << i + 1 << " turned";
            else  // an action's first step comes a frame late, and a turn is seen a frame on
                EXPECT_NEAR(starts[i], expected[i], kTwoFrames) << "card " << i + 1;
        }
    }
};

TEST_F(LotteryCards, ACardShowsItsItemWithTheGlowOfGlowingItemsAndTheBackgroundOfItsColour) {
    auto* reveal = readReveal<GambleEffectNodeOne, GambleEffectNodeOneLoader>(
        "GambleEffectNodeOne", GambleLayer::kOneLayout);
    ASSERT_NE(reveal, nullptr);
    GambleCard* card = reveal->card(1);
    EXPECT_FALSE(card->front()->isVisible()) << "a card rests on its back";
    EXPECT_TRUE(card->back()->isVisible());
    EXPECT_FLOAT_EQ(card->fliper()->getDuration(), 0.3f);
    struct Case {
        uint32_t item;
        bool glow;
        int colour;  // 0: no pictures
    };
    // In this order: the colour without pictures follows one with them.
    const Case cases[] = {
        {101, true, 1}, {102, false, 2}, {103, true, 3}, {104, true, 4}, {105, true, 0}};
    // One card serves all the cases, so pictures left from the previous item would show. Item 105
    // follows 104 and must drop both textures, although its glow still counts as visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        reveal->setItems({c.item});
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(frameShown(card->icon(), "gem.png"));
        EXPECT_EQ(card->glow()->isVisible(), c.glow);
        if (c.colour == 0) {
            EXPECT_EQ(card->glow()->getTexture(), nullptr);
            EXPECT_EQ(card->background()->getTexture(), nullptr);
        } else {
            EXPECT_TRUE(frameShown(card->glow(), itemQualityFrame(c.colour)));
            EXPECT_TRUE(frameShown(card->background(), itemAwardBackground(c.colour)));
        }
    }
    // An empty result, -1 and an item the table lacks (logged) hide the card.
    for (const std::vector<uint32_t>& ids :
         {std::vector<uint32_t>{}, std::vector<uint32_t>{kUnknownItem}}) {
        // Showing 101 first makes the card visible again; otherwise the second round would pass on
        // the hiding done by the first.
        reveal->setItems({101});
        reveal->setItems(ids);
        EXPECT_FALSE(card->isVisible());
    }
    card->setVisible(true);
    card->setItem(-1);
    EXPECT_FALSE(card->isVisible());
}

TEST_F(LotteryCards, TheTenRevealTurnsEveryCardATenthOfTheSpanApartHiddenOnesToo) {
    auto* reveal = readReveal<GambleEffectNodeTen, GambleEffectNodeTenLoader>(
        "GambleEffectNodeTen", GambleLayer::kTenLayout);
    ASSERT_NE(reveal, nullptr);
    reveal->setItems({101, 102, 103});
    EXPECT_EQ(shownIds(reveal), (std::vector<int32_t>{101, 102, 103, -1, -1, -1, -1, -1, -1, -1}));
    reveal->setItems({101, 102, 103, 104, 105, 101, 102, 103, 104, 105, 101, 102});
    EXPECT_EQ(shownIds(reveal),
              (std::vector<int32_t>{101, 102, 103, 104, 105, 101, 102, 103, 104, 105}))
        << "the first ten of twelve";
    // Back to three items, so that seven of the ten cards are hidden while they turn. The interval
    // remains 1.0 / 10 = 0.1 s, and the hidden tenth card still starts at 1.0.
    reveal->setItems({101, 102, 103});
    reveal->flipAll(1.0f);
    expectStartsNear(turnStarts(reveal, 1.2), {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0});
    EXPECT_EQ(reveal->flipIndex(), 11) << "an eleventh step only advances";
}

TEST_F(LotteryCards, TheResourceRevealSpreadsItsTurnsOverTheShownCardsAndTurnsThemBack) {
    ResGambleLayer* lottery = openResGambleLayer();
    ASSERT_NE(lottery, nullptr);
    ResGambleEffectNode* reveal = lottery->effect();
    ASSERT_NE(reveal, nullptr);
    frames->step(40);  // the turns of the load end
    for (size_t k = 1; k <= reveal->cardCount(); ++k)
        EXPECT_FALSE(reveal->card(k)->fliper()->isFrontShown()) << "card " << k << " not turned";
    // Here the span is divided by the shown cards: three items give 1.0 / 3, so the starts fall
    // near 0.33, 0.67 and 1.0, and cards 4 to 10 never start.
    reveal->setItems({101, 102, 103});
    EXPECT_EQ(reveal->shownCount(), 3u);
    reveal->flipAll(1.0f);
    expectStartsNear(turnStarts(reveal, 1.2), {1.0 / 3, 2.0 / 3, 1.0, -1, -1, -1, -1, -1, -1, -1});
    // The third card starts at about 1.0 and the sampling stops at 1.2, so its turn may still be
    // under way; these frames let it reach its front.
    frames->step(40);
    EXPECT_EQ(reveal->flipIndex(), 4u) << "a fourth step only advances";
    EXPECT_TRUE(reveal->card(3)->fliper()->isFrontShown());

    // All three shown cards start together, with no spreading, so the check needs no frame in
    // between.
    reveal->flipShown();
    for (size_t k = 1; k <= reveal->cardCount(); ++k)
        EXPECT_EQ(reveal->card(k)->fliper()->isFlipping(), k <= 3) << "card " << k;
    // The turns back must end here, or the sampling below would take them for new ones.
    frames->step(40);

    // After an empty result there is nothing to spread the turns over.
    reveal->setItems({});
    EXPECT_EQ(reveal->shownCount(), 0u);
    // With no shown card there is no interval to divide the span into, and no card may start.
    reveal->flipAll(1.0f);
    expectStartsNear(turnStarts(reveal, 0.5), std::vector<double>(10, -1));
}

TEST_F(LotteryCards, TheParticlesRestartAndStop) {
    auto* reveal = readReveal<GambleEffectNodeTen, GambleEffectNodeTenLoader>(
        "GambleEffectNodeTen", GambleLayer::kTenLayout);
    ASSERT_NE(reveal, nullptr);
    ASSERT_EQ(reveal->particleSystems().size(), 1u);
    // Stopping first makes the later active state prove a restart, whatever state the layout began
    // in.
    reveal->setParticlesActive(false);
    EXPECT_FALSE(reveal->particleSystems()[0]->isActive());
    reveal->setParticlesActive(true);
    EXPECT_TRUE(reveal->particleSystems()[0]->isActive());
}

}  // namespace
