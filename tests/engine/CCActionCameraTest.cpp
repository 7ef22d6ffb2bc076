#include "engine/CCActionCamera.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/CCActionInstant.h"
#include "engine/CCCamera.h"
#include "tests/engine/CCActionTestSupport.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The camera's eye distance: every eye coordinate is a multiple of it.
constexpr float kEye = FLT_EPSILON;

struct Eye {
    float x, y, z;
};

Eye eyeOf(CCNode* node) {
    Eye eye;
    node->getCamera()->getEyeXYZ(&eye.x, &eye.y, &eye.z);
    return eye;
}

// Eye coordinates compared in eye distances.
void expectEye(CCNode* node, Eye expected) {
    const Eye eye = eyeOf(node);
    EXPECT_NEAR(eye.x / kEye, expected.x, 1e-5);
    EXPECT_NEAR(eye.y / kEye, expected.y, 1e-5);
    EXPECT_NEAR(eye.z / kEye, expected.z, 1e-5);
}

// The card flip: half a turn about the vertical axis.
CCOrbitCamera* cardFlip(float duration) {
    return CCOrbitCamera::create(duration, 1, 0, 0, 180, 0, 0);
}

using OrbitCamera = EngineTest;

TEST_F(OrbitCamera, CardFlipPassesEdgeOnAtHalfTimeAndEndsBehind) {
    CCNode* card = CCNode::create();
    CCOrbitCamera* flip = cardFlip(0.5f);
    flip->startWithTarget(card);
    flip->update(0);
    expectEye(card, {0, 0, 1});
    flip->update(0.5f);
    expectEye(card, {1, 0, 0});  // on the +x axis: the card is edge-on
    EXPECT_TRUE(card->getCamera()->isDirty());
    flip->update(1);
    expectEye(card, {0, 0, -1});  // on the -z axis: seen from behind, mirrored
    flip->stop();
    expectEye(card, {0, 0, -1});  // the camera stays turned

    float cx, cy, cz;
    card->getCamera()->getCenterXYZ(&cx, &cy, &cz);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(cz, 0);
}

TEST_F(OrbitCamera, NaNParametersAreTakenFromTheCameraAtStart) {
    // An untouched camera: radius 1, angles 0; a quarter turn of the zenith brings the eye to +x.
    CCNode* fresh = CCNode::create();
    CCOrbitCamera* orbit = CCOrbitCamera::create(1, kNaN, 0, kNaN, 90, kNaN, 0);
    orbit->startWithTarget(fresh);
    orbit->update(0);
    expectEye(fresh, {0, 0, 1});
    orbit->update(1);
    expectEye(fresh, {1, 0, 0});

    // A camera moved elsewhere: without deltas the orbit keeps its eye where it is.
    const Eye eyes[] = {{0, 2, 0}, {-1, 0, 0}, {1, 1, 1}, {-0.5f, -2, 3}, {0, 0, -1}};
    for (const Eye& eye : eyes) {
        SCOPED_TRACE(testing::Message() << eye.x << ", " << eye.y << ", " << eye.z);
        CCNode* node = CCNode::create();
        node->getCamera()->setEyeXYZ(eye.x * kEye, eye.y * kEye, eye.z * kEye);
        CCOrbitCamera* still = CCOrbitCamera::create(1, kNaN, 0, kNaN, 0, kNaN, 0);
        still->startWithTarget(node);
        still->update(0.5f);
        expectEye(node, eye);
    }
}

TEST_F(OrbitCamera, ReverseIsTheSameActionPlayedBackwards) {
    CCNode* card = CCNode::create();
    CCOrbitCamera* flip = cardFlip(0.5f);
    auto* reversed = dynamic_cast<CCReverseTime*>(flip->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->getDuration(), 0.5f);
    reversed->startWithTarget(card);
    reversed->update(0);
    expectEye(card, {0, 0, -1});
    reversed->update(0.5f);
    expectEye(card, {1, 0, 0});
    reversed->update(1);
    expectEye(card, {0, 0, 1});
    EXPECT_EQ(flip->getTarget(), card);  // the very action, started through its reverse
}

using CardFlip = ActionTest;

// As the game flips a card: the orbit together with a delay of half its time and a call-back
// that swaps the faces, which must see the card edge-on.
TEST_F(CardFlip, FacesSwapWhenTheCardIsEdgeOn) {
    class Card : public CCObject {
    public:
        void swapFaces(CCNode* node) { eyeAtSwap.push_back(eyeOf(node)); }
        std::vector<Eye> eyeAtSwap;
    };
    auto* card = new Card();
    node->runAction(CCSpawn::create(
        cardFlip(0.5f),
        CCSequence::create(CCDelayTime::create(0.25f),
                           CCCallFuncN::create(card, callfuncN_selector(Card::swapFaces)), nullptr),
        nullptr));
    frames->step();
    for (int i = 0; i < 6; ++i) frames->stepBy(0.125f);
    ASSERT_EQ(card->eyeAtSwap.size(), 1u);
    EXPECT_NEAR(card->eyeAtSwap[0].x / kEye, 1, 1e-5);
    EXPECT_NEAR(card->eyeAtSwap[0].z / kEye, 0, 1e-5);
    expectEye(node, {0, 0, -1});
    card->release();
}

}  // namespace
