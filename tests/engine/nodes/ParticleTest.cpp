/*
 * Prepares a running scene with repeatable random numbers and builds particle systems whose look
 * and emission are fixed. The base fixture is set up first and torn down last, because the frame
 * stepper works on the director.
 */
#include "tests/engine/nodes/ParticleTest.h"

#include <cstdlib>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/nodes/CCParticleSystemQuad.h"
#include "engine/render/CCTexture2D.h"

void ParticleTest::SetUp() {
    ViewTest::SetUp();
    // A fixed seed gives each test the same sequence from std::rand.
    std::srand(7);
    scene = CCScene::create();
    director->runWithScene(scene);
    frames.emplace();
    frames->step();
}

void ParticleTest::TearDown() {
    frames.reset();  // gives the director its clock back while it still exists
    ViewTest::TearDown();
}

CCTexture2D* ParticleTest::whiteTexture() {
    const std::vector<uint8_t> texels(4 * 4 * 4, 255);
    auto* texture = new CCTexture2D();
    texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4, CCSize(4, 4));
    texture->autorelease();
    return texture;
}

CCParticleSystemQuad* ParticleTest::quadSystem(unsigned int capacity) {
    auto* system = new CCParticleSystemQuad();
    if (!system->initWithTotalParticles(capacity)) return nullptr;
    system->autorelease();
    system->setTexture(whiteTexture());
    system->setDuration(kCCParticleDurationInfinity);
    system->setLife(100);
    system->setStartSize(4);
    system->setEndSize(kCCParticleStartSizeEqualToEndSize);
    system->setStartColor({1, 1, 1, 1});
    system->setEndColor({1, 1, 1, 1});
    // With no emission, a test decides itself when particles appear; the long life then keeps them
    // from expiring within a few frames.
    system->setEmissionRate(0);
    return system;
}
