/*
 * Plays animation sequences from small layout descriptions and checks the values the nodes take,
 * which sequences report their end, and when. A description is written as a layout file and read
 * back, its root joins the running scene, and the tests then step frames of 0.01 s while sampling
 * the nodes. The listener is the manager's delegate and stamps each report with the same clock, so
 * values and reports can be compared in time. Tests that need reader settings assign them to
 * configure before they stage the description.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSequence.h"
#include "engine/nodes/CCSprite.h"
#include "tests/engine/extension/LayoutTest.h"

namespace {

// Hears finished sequences with the stepper's clock.
class Listener : public CCObject, public CCBAnimationManagerDelegate {
public:
    explicit Listener(const FrameStepper* clock) : m_clock(clock) {}
    void completedAnimationSequenceNamed(const char* name) override {
        heard.emplace_back(name, m_clock->now());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : heard) result.push_back(entry.first);
        return result;
    }
    // Sequence name and clock time of each report, in the order they came; tests clear it between
    // two parts that share the listener.
    std::vector<std::pair<std::string, double>> heard;

private:
    // Borrowed, and read at each report, so the stepper has to exist as long as a sequence can
    // still end.
    const FrameStepper* m_clock;
};

class Timelines : public LayoutTest {
protected:
    // Seconds per frame. The time windows and tolerances below are sized by it: a coarser step
    // would make the sampled moments miss their frames.
    static constexpr float kStep = 0.01f;

    void SetUp() override {
        LayoutTest::SetUp();
        // The listener takes the stepper's address, so the stepper has to be in place first.
        frames.emplace(kStep);
        listener = &keep(new Listener(&*frames));
    }

    // Reads the description and puts its root on the running scene; answers the root's first
    // child.
    CCNode* stage(const std::string& description) {
        writeLayout("layout/timeline.ccbi", description);
        CCNode* root = read("layout/timeline.ccbi");
        EXPECT_NE(root, nullptr);
        if (!root) return nullptr;
        // The delegate is set after the read, so a sequence that ended during the read itself
        // would not reach the listener. The root needs at least one child, because the first one
        // is fetched without a check.
        scene->addChild(root);
        manager->setDelegate(listener);
        return static_cast<CCNode*>(root->getChildren()->objectAtIndex(0));
    }

    // Steps until `seconds` have passed, calling `sample` after every frame with the time since
    // the start.
    template <typename Sample>
    void run(float seconds, Sample sample) {
        const double start = frames->now();
        // Half a step of slack keeps rounding in the summed time from adding or dropping a frame:
        // for 0.1 s the loop goes on at 0.09 (below 0.095) and stops at 0.10, after ten frames.
        while (frames->now() - start < seconds - kStep / 2) {
            frames->step();
            sample(frames->now() - start);
        }
    }
    void run(float seconds) {
        run(seconds, [](double) {});
    }

    Listener* listener = nullptr;
};

TEST_F(Timelines, TheFirstKeyframeWaitsForTweenAndTimeAndSpeedScalesBoth) {
    // The first keyframe at 0.5 s, run with a tween of 0.2 and speed 2: the move starts after
    // (0.2 + 0.5) / 2 = 0.35 s and lasts 1.0 / 2 s; the 3 s sequence completes after
    // 0.2 + 3 / 2 = 1.7 s.
    configure = [](CCBReader* reader) { reader->setSequenceSpeedFilters({{"walk", 2.0f}}); };
    CCNode* node = stage(R"(
        sequence 0 "walk" 3
        node CCNode { node CCSprite {
          position position 0 0 0
          timeline 0 { animate position position { key 0.5 1 0 0  key 1.5 1 100 0 } }
        } })");
    ASSERT_NE(node, nullptr);
    const double start = frames->now();
    manager->runAnimations(0, 0.2f);
    double lastAtStart = 0, firstAtEnd = 0;
    float atMiddle = 0;
    // The node starts at 0 and its first keyframe is 0 too, so the tween does not move it: the
    // last frame at 0 marks the start of the move, and the first at exactly 100 marks its end.
    run(2.0f, [&](double t) {
        const float x = node->getPositionX();
        if (x == 0) lastAtStart = t;
        if (x == 100 && firstAtEnd == 0) firstAtEnd = t;
        // The move runs from 0.35 to 0.85 s, so its middle is 0.60, plus one frame of slack. The
        // window of half a step picks that single frame. At 100 units in 0.5 s the node covers 2
        // units a frame, so the tolerance of 6 below is three frames.
        if (std::abs(t - 0.61) < kStep / 2) atMiddle = x;
    });
    // An action's first frame counts no time: one step of slack.
    EXPECT_NEAR(lastAtStart, 0.355, 0.015);
    EXPECT_NEAR(firstAtEnd, 0.855, 0.015);
    EXPECT_NEAR(atMiddle, 50, 6);
    ASSERT_EQ(listener->names(), std::vector<std::string>{"walk"});
    EXPECT_NEAR(listener->heard[0].second - start, 1.7, 0.025);
}

TEST_F(Timelines, ChainedSequencesReportInChainOrder) {
    CCNode* node = stage(R"(
        sequence 0 "A" 0.3 chain 1
        sequence 1 "B" 0.2
        autoplay 0
        node CCNode { node CCSprite {
          byte opacity 200
          timeline 0 { animate byte opacity { key 0 1 0  key 0.3 1 100 } }
        } })");
    ASSERT_NE(node, nullptr);
    // Long enough for both sequences, 0.3 + 0.2 s.
    run(0.8f);
    ASSERT_EQ(listener->names(), (std::vector<std::string>{"A", "B"}));
    // The gap between the reports is B's own length, so B started as A ended.
    EXPECT_NEAR(listener->heard[1].second - listener->heard[0].second, 0.2, 0.025);
    // B animates nothing: the opacity is back at its file value.
    EXPECT_EQ(static_cast<CCSprite*>(node)->getOpacity(), 200);
    EXPECT_EQ(manager->getRunningSequence(), nullptr);
}

// Each sequence animates one of two properties, so that either can be seen both as the animated
// one and as the one put back.
TEST_F(Timelines, ASequenceStartsWhatItAnimatesOnItsFirstKeyframeAndPutsTheRestBack) {
    CCNode* node = stage(R"(
        sequence 0 "A" 1
        sequence 1 "B" 1
        node CCNode { node CCSprite {
          byte opacity 200
          degrees rotation 30
          timeline 0 { animate byte opacity { key 0 1 50  key 1 1 100 } }
          timeline 1 { animate degrees rotation { key 0 1 90  key 1 1 120 } }
        } })");
    ASSERT_NE(node, nullptr);
    auto* sprite = static_cast<CCSprite*>(node);
    // With no tween and a keyframe at time 0, the value is set within the call, before a frame
    // passes. The rotation, which A does not animate, stays at the file's 30.
    manager->runAnimations(0, 0);
    EXPECT_EQ(sprite->getOpacity(), 50);
    EXPECT_EQ(sprite->getRotation(), 30);
    // By now A has brought the opacity to about 75, neither its first keyframe nor the file's
    // value, so the 200 expected next can only come from B putting it back.
    run(0.5f);
    manager->runAnimations(1, 0);
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_EQ(sprite->getRotation(), 90);
}

TEST_F(Timelines, ASequenceStartedWhileAnotherRunsCancelsItsReport) {
    CCNode* node = stage(R"(
        sequence 0 "A" 0.3
        sequence 1 "B" 0.3
        autoplay 0
        node CCNode { node CCSprite {
          byte opacity 200
          timeline 0 { animate byte opacity { key 0 1 0  key 0.3 1 100 } }
        } })");
    ASSERT_NE(node, nullptr);
    // A is a third of the way through, with the opacity near 33, and would report at 0.3 s if it
    // were left to run.
    run(0.1f);
    // B fades the opacity, which it does not animate, back to the file's 200 over its tween.
    manager->runAnimations(1, 0.4f);
    EXPECT_STREQ(manager->getRunningSequence()->getName(), "B");
    uint8_t halfway = 0;
    // Halfway through the 0.4 s tween the opacity is about (33 + 200) / 2 = 117; the wide limits
    // below only rule out a jump to either end. B ends at 0.4 + 0.3 = 0.7 s, inside the 0.8 s run.
    run(0.8f, [&](double t) {
        if (std::abs(t - 0.21) < kStep / 2) halfway = static_cast<CCSprite*>(node)->getOpacity();
    });
    EXPECT_EQ(listener->names(), std::vector<std::string>{"B"});
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, 180);
    EXPECT_EQ(static_cast<CCSprite*>(node)->getOpacity(), 200);
}

TEST_F(Timelines, RotationTurnsWithoutWrappingAndKeyframesEaseTowardsTheNext) {
    // A key gives its time, its easing and its value, and easing 3 takes a rate before the value.
    // The easing shapes the way to the next key, so the 8 on a last key has nothing left to shape.
    CCNode* linear = stage(R"(
        sequence 0 "turn" 1
        autoplay 0
        node CCNode {
          node CCNode { timeline 0 { animate degrees rotation { key 0 1 350  key 1 1 10 } } }
          node CCNode { timeline 0 { animate degrees rotation { key 0 3 2 350  key 1 8 10 } } }
          node CCNode { check visible 1
                        timeline 0 { animate check visible { key 0 1 1  key 0.5 1 0 } } }
        })");
    ASSERT_NE(linear, nullptr);
    // stage answers the first child alone; its siblings are reached through the parent.
    CCArray* nodes = linear->getParent()->getChildren();
    auto* eased = static_cast<CCNode*>(nodes->objectAtIndex(1));
    auto* blinking = static_cast<CCNode*>(nodes->objectAtIndex(2));
    float linearMiddle = 0, easedMiddle = 0;
    double lastVisible = 0;
    run(1.2f, [&](double t) {
        // One frame after the half second, since the first frame of an action counts no time. The
        // linear node turns 3.4 degrees a frame, so the tolerance of 4 is about one frame.
        if (std::abs(t - 0.51) < kStep / 2) {
            linearMiddle = linear->getRotation();
            easedMiddle = eased->getRotation();
        }
        if (blinking->isVisible()) lastVisible = t;
    });
    EXPECT_NEAR(linearMiddle, 180, 4);  // back through 340 degrees, not forward through 20
    // Easing out with rate 2 is past 70 % of the way at half time.
    EXPECT_NEAR(easedMiddle, 350 - 340 * std::sqrt(0.5f), 4);
    EXPECT_EQ(linear->getRotation(), 10);
    EXPECT_EQ(eased->getRotation(), 10);
    // Visibility switches at the keyframe, not gradually.
    EXPECT_NEAR(lastVisible, 0.5, 0.015);
}

TEST_F(Timelines, ATimelineWithoutActionsRunsNothingAndTheSequenceStillEnds) {
    CCNode* node = nullptr;
    // The auto-play sequence starts inside stage, so the log has to be taken around that call to
    // catch the message.
    const std::string log = logOf([&] {
        node = stage(R"(
            sequence 0 "odd" 0.2
            autoplay 0
            node CCNode { node CCSprite {
              timeline 0 {
                animate colour opacity { key 0 1 1 2 3  key 0.1 1 4 5 6 }  # values of another type
                animate degrees skew { key 0 1 1  key 0.1 1 5 }     # a name nothing animates
              }
            } })");
    });
    ASSERT_NE(node, nullptr);
    EXPECT_NE(log.find("CCBReader: Failed to create animation for property: skew"),
              std::string::npos)
        << log;
    run(0.4f);
    // The description sets no opacity, so 255 is the sprite's own default, untouched by the colour
    // keys.
    EXPECT_EQ(static_cast<CCSprite*>(node)->getOpacity(), 255);
    EXPECT_EQ(listener->names(), std::vector<std::string>{"odd"});
}

// None of these sequences has a timeline, so they end within the call that starts them. No frame
// is stepped in this test.
TEST_F(Timelines, SequencesThatAnimateNothingEndAtOnceAndARingOfThemStops) {
    stage(R"(
        sequence 0 "A" 1 chain 1
        sequence 1 "B" 1 chain 0
        sequence 2 "self" 1 chain 2
        node CCNode { node CCNode { } })");
    // A sequence chained to itself reports once and is not started again, unlike the ring of two
    // below.
    manager->runAnimations("self");
    EXPECT_EQ(listener->names(), std::vector<std::string>{"self"});
    listener->heard.clear();
    const std::string log = logOf([&] { manager->runAnimations("A"); });
    const std::vector<std::string> names = listener->names();
    // A and B would start each other without end inside one call. The first sequence plus
    // kMaxImmediateChain chained ones report, then the chain is cut and a line logged. A comes
    // first, so it has the even places.
    ASSERT_EQ(names.size(), CCBAnimationManager::kMaxImmediateChain + 1);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], i % 2 ? "B" : "A") << i;
    EXPECT_NE(log.find("ends"), std::string::npos) << log;
    // A sequence that is not there reports nothing.
    listener->heard.clear();
    // Neither the id 7 nor the name exists; both calls leave the manager without a running
    // sequence.
    manager->runAnimations(7, 0);
    manager->runAnimations("none");
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(manager->getRunningSequence(), nullptr);
}

TEST_F(Timelines, TheManagerDoesNotKeepItsDelegateAlive) {
    stage(R"(node CCNode { node CCNode { } })");
    const unsigned int before = listener->retainCount();
    manager->setDelegate(listener);
    EXPECT_EQ(listener->retainCount(), before);
    EXPECT_EQ(manager->getDelegate(), listener);
}

TEST_F(Timelines, SpeedAndAutoPlayFiltersGoByPartsOfTheNames) {
    const char* layout = R"(
        sequence 0 "idle" 1
        sequence 1 "walk" 1
        sequence 2 "walk_2" 1
        sequence 3 "fast_walk" 1
        autoplay %d
        node CCNode { node CCNode { } })";
    // The same text is printed twice, with 0 and with -1 as the auto-play sequence.
    char text[512];
    std::snprintf(text, sizeof text, layout, 0);
    configure = [](CCBReader* reader) {
        // A filter applies where its text is any part of the name. Both are part of "walk_2", and
        // although "_2" is written second, "walk" decides: the speed is 2, not 3 and not their
        // product.
        reader->setSequenceSpeedFilters({{"walk", 2.0f}, {"_2", 3.0f}});
        reader->setAutoPlayNameFilter("fast");
    };
    stage(text);
    EXPECT_EQ(manager->getSequenceSpeed(0), 1.0f);
    EXPECT_EQ(manager->getSequenceSpeed(1), 2.0f);
    EXPECT_EQ(manager->getSequenceSpeed(2), 2.0f);  // "walk" comes after "_2"
    EXPECT_EQ(manager->getSequenceSpeed(3), 2.0f);
    // The file asks for sequence 0, but the filter picks "fast_walk" instead.
    EXPECT_EQ(manager->getAutoPlaySequenceId(), 3);

    // No name contains "run", so the file's own choice of 0 stands.
    configure = [](CCBReader* reader) { reader->setAutoPlayNameFilter("run"); };
    stage(text);
    EXPECT_EQ(manager->getAutoPlaySequenceId(), 0);

    // A file without an auto-play sequence starts none, whatever the filter.
    std::snprintf(text, sizeof text, layout, -1);
    configure = [](CCBReader* reader) { reader->setAutoPlayNameFilter("walk"); };
    // The listener is shared by the three stagings of this test, so earlier reports must not count
    // here.
    listener->heard.clear();
    stage(text);
    EXPECT_EQ(manager->getAutoPlaySequenceId(), -1);
    run(0.1f);
    EXPECT_TRUE(listener->heard.empty());
}

// The copy of a tree's manager drives the copied nodes, each as its original: every recorded
// node is found among the pairs, in whatever order they come; the originals stay as they are.
TEST_F(Timelines, ACopiedManagerPlaysEachCopiedNodeAsItsOriginal) {
    std::string nodes;
    // Each child gets its own position, rotation and first key, all derived from i, so a copy
    // driven with another node's record shows up as a wrong number. Sequence 0 animates only the
    // rotation and sequence 1 only the position.
    for (int i = 0; i < 5; ++i) {
        nodes += "node CCNode { position position " + std::to_string(10 * i) + " " +
                 std::to_string(i) + " 0  degrees rotation " + std::to_string(i) +
                 "  timeline 0 { animate degrees rotation { key 0 1 " + std::to_string(100 + i) +
                 "  key 1 1 200 } }  timeline 1 { animate position position { key 0 1 "
                 "500 0  key 1 1 600 0 } } } ";
    }
    stage("sequence 0 \"A\" 1\n sequence 1 \"B\" 1\n node CCNode { " + nodes + "}");
    CCNode* root = manager->getRootNode();
    ASSERT_NE(root, nullptr);
    CCNode* copy = root->copyTree();
    ASSERT_NE(copy, nullptr);
    std::vector<std::pair<CCNode*, CCNode*>> pairs{{root, copy}};
    for (unsigned int i = 0; i < root->getChildrenCount(); ++i)
        pairs.emplace_back(static_cast<CCNode*>(root->getChildren()->objectAtIndex(i)),
                           static_cast<CCNode*>(copy->getChildren()->objectAtIndex(i)));
    // Now the root's pair comes last and the children run backwards, so a match by place in the
    // list would fail.
    std::reverse(pairs.begin(), pairs.end());

    CCBAnimationManager* copied = manager->copyFor(pairs);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getRootNode(), copy);
    // The copies are moved away from the values that copyTree gave them, so what is read later
    // must have been set by the copied manager.
    for (unsigned int i = 0; i < copy->getChildrenCount(); ++i) {
        auto* node = static_cast<CCNode*>(copy->getChildren()->objectAtIndex(i));
        node->setPosition(CCPoint(-1, -1));
        node->setRotation(-1);
    }
    copied->runAnimations(0, 0);
    for (unsigned int i = 0; i < copy->getChildrenCount(); ++i) {
        auto* node = static_cast<CCNode*>(copy->getChildren()->objectAtIndex(i));
        auto* original = static_cast<CCNode*>(root->getChildren()->objectAtIndex(i));
        // The rotation is the first key of this node's own timeline. The position, which sequence
        // 0 does not animate, goes from -1 back to the recorded 10 * i. The original still has its
        // rotation of i.
        EXPECT_EQ(node->getRotation(), 100 + i) << i;
        EXPECT_EQ(node->getPosition().x, 10 * i) << i;
        EXPECT_EQ(original->getRotation(), i) << i;
    }
    // Sequence 1 leaves the rotation alone, so it returns from 100 + i to the recorded i.
    copied->runAnimations(1, 0);
    for (unsigned int i = 0; i < copy->getChildrenCount(); ++i)
        EXPECT_EQ(static_cast<CCNode*>(copy->getChildren()->objectAtIndex(i))->getRotation(), i);
    copy->cleanup();  // the timelines' actions hold the copy and its manager until then
    // copyFor hands over a reference that the caller has to release.
    copied->release();

    // A recorded node without a copy: no manager.
    pairs.erase(pairs.begin());
    EXPECT_EQ(manager->copyFor(pairs), nullptr);
}

}  // namespace
