#include "game/world/mirrorEffectNode.h"

#include <gtest/gtest.h>

#include "engine/nodes/CCParticleSystemQuad.h"
#include "engine/nodes/CCSprite.h"
#include "game/world/setFlipXRecursive.h"

namespace {

// A part with a sprite, a whole-turning child holding a sprite of its own, and a particle
// system: sprites flip, the other two turn as a whole, once however often it is asked.
TEST(MirrorEffectNode, SpritesFlipWholeChildrenAndParticlesTurnOnce) {
    CCNode* part = CCNode::create();
    CCSprite* sprite = CCSprite::create();
    CCNode* whole = CCNode::create();
    CCSprite* inWhole = CCSprite::create();
    CCParticleSystemQuad* particles = CCParticleSystemQuad::create();
    part->addChild(sprite);
    part->addChild(whole, 0, kNoFlipTag);
    whole->addChild(inWhole);
    part->addChild(particles);
    whole->setPosition(CCPoint(5, 2));
    whole->setRotation(30);
    particles->setPosition(CCPoint(-3, 1));

    for (int times = 0; times < 2; ++times) {
        mirrorEffectNode(true, part);
        EXPECT_TRUE(sprite->isFlipX());
        EXPECT_FALSE(inWhole->isFlipX());
        EXPECT_EQ(whole->getScaleX(), -1);
        EXPECT_EQ(whole->getPositionX(), -5);
        EXPECT_EQ(whole->getPositionY(), 2);
        EXPECT_EQ(whole->getRotation(), -30);
        EXPECT_EQ(particles->getScaleX(), -1);
        EXPECT_EQ(particles->getPositionX(), 3);
    }
    mirrorEffectNode(false, part);
    EXPECT_FALSE(sprite->isFlipX());
    EXPECT_EQ(whole->getScaleX(), 1);
    EXPECT_EQ(whole->getPositionX(), 5);
    EXPECT_EQ(whole->getRotation(), 30);
    EXPECT_EQ(particles->getPositionX(), -3);
}

}  // namespace
