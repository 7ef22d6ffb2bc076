#pragma once
#include <optional>

#include "engine/CCScene.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"

class CCParticleSystemQuad;
class CCTexture2D;

// A running scene on the test surface with a seeded C random generator, frames of 1/60 s, and
// makers of quad particle systems that emit from the scene's centre.
class ParticleTest : public ViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An autoreleased white 4 x 4 texture without premultiplied alpha.
    static CCTexture2D* whiteTexture();
    // An autoreleased quad system of the capacity with the white texture: gravity mode, no
    // variance, life 100 s, endless, emitting nothing until a rate is set.
    static CCParticleSystemQuad* quadSystem(unsigned int capacity);

    CCScene* scene = nullptr;
    std::optional<FrameStepper> frames;
};
