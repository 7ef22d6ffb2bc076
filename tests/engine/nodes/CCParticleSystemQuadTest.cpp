/*
 * Drives quad particle systems and checks what reaches OpenGL: vertex bytes, indices, texture
 * coordinates, draw calls and pixels. One group of tests steps whole frames through the scene.
 * Another hands a particle made by particleAt straight to updateQuadWithParticle and reads the
 * first quad, so that no emission or timing is involved. The rest change the capacity and look at
 * the buffers that follow from it.
 */
#include "engine/nodes/CCParticleSystemQuad.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "tests/engine/nodes/GLDrawRecorder.h"
#include "tests/engine/nodes/ParticleTest.h"

namespace {

using ParticleSystemQuad = ParticleTest;

TEST_F(ParticleSystemQuad, AFrameUploadsTheLiveQuadsAndDrawsThemWithOneCall) {
    CCParticleSystemQuad* system = quadSystem(150);
    system->setEmissionRate(1000);
    // At 1000 particles a second a frame could emit far more than three; the cap makes the count
    // exact.
    system->m_nMaxEmitPerRun = 3;
    system->setPosition(CCPoint(48, 32));
    scene->addChild(system);

    GLDrawRecorder recorder;
    // The counter is static and keeps what earlier drawing added, so it is cleared just before the
    // step.
    CCDirector::g_uNumberOfDraws = 0;
    frames->step();

    ASSERT_EQ(system->getParticleCount(), 3u);
    EXPECT_EQ(recorder.uploads(), 1);
    // Only live quads go up: 3 of 96 bytes each, not the 150 of the capacity.
    ASSERT_EQ(recorder.lastUpload().bytes.size(), 3 * sizeof(ccV3F_C4B_T2F_Quad));  // 288
    EXPECT_EQ(recorder.lastUpload().offset, 0);
    EXPECT_EQ(std::memcmp(recorder.lastUpload().bytes.data(), system->getQuads(), 288), 0);
    EXPECT_EQ(recorder.draws(), 1);
    EXPECT_EQ(recorder.lastIndexCount(), 18);
    EXPECT_EQ(CCDirector::g_uNumberOfDraws, 1u);
    // Three white squares of 4 points on the node's origin, over the cleared black.
    EXPECT_EQ(gl.readPixel(48, 32), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(gl.readPixel(44, 32), (Rgba{0, 0, 0, 255}));
}

TEST_F(ParticleSystemQuad, IndicesMakeTwoTrianglesOfEveryQuad) {
    CCParticleSystemQuad* system = quadSystem(3);
    // Quad i owns vertices 4i to 4i + 3, and its two triangles share the edge from 4i + 1 to 4i +
    // 2.
    const GLushort expected[] = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9};
    EXPECT_EQ(std::memcmp(system->getIndices(), expected, sizeof expected), 0);
}

// Fields not set here stay zero. The half alpha makes plain and premultiplied colours differ.
tCCParticle particleAt(float size, float rotation) {
    tCCParticle particle = {};
    particle.size = size;
    particle.rotation = rotation;
    particle.color = {1, 0.5f, 0, 0.5f};
    return particle;
}

TEST_F(ParticleSystemQuad, ARotatedParticleTurnsItsSquareClockwise) {
    CCParticleSystemQuad* system = quadSystem(1);
    tCCParticle particle = particleAt(10, 90);
    // A clockwise quarter turn takes (x, y) to (y, -x), so the bottom left corner (-5, -5) ends at
    // (-5, 5).
    system->updateQuadWithParticle(&particle, {0, 0});
    const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    EXPECT_NEAR(quad.bl.vertices.x, -5, 1e-4);
    EXPECT_NEAR(quad.bl.vertices.y, 5, 1e-4);
    EXPECT_NEAR(quad.tr.vertices.x, 5, 1e-4);
    EXPECT_NEAR(quad.tr.vertices.y, -5, 1e-4);
    // Without premultiplied alpha the colour goes as it is.
    EXPECT_EQ(quad.tl.colors.r, 255);
    // 0.5 x 255 is 127.5 and the fraction is dropped.
    EXPECT_EQ(quad.tl.colors.g, 127);
    EXPECT_EQ(quad.tl.colors.a, 127);

    system->setOpacityModifyRGB(true);
    // This rewrites the quad that the reference above points to: red becomes 1 x 0.5 x 255 = 127,
    // green 0.5 x 0.5 x 255 = 63.
    system->updateQuadWithParticle(&particle, {0, 0});
    EXPECT_EQ(quad.br.colors.r, 127);
    EXPECT_EQ(quad.br.colors.g, 63);
}

TEST_F(ParticleSystemQuad, ASheetParticleShowsTheCellOfItsFrameColumnAndRow) {
    CCParticleSystemQuad* system = quadSystem(1);
    system->setAnimNumX(4);
    system->setAnimNumY(2);
    tCCParticle particle = particleAt(4, 0);
    particle.sheetFrame = 5.7f;  // column 5 mod 4 = 1
    particle.sheetRow = 1;
    system->updateQuadWithParticle(&particle, {0, 0});
    const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    // The cell's upper row lands on the square's bottom edge.
    EXPECT_FLOAT_EQ(quad.bl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(quad.bl.texCoords.v, 0.5f);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.v, 1.0f);
}

TEST_F(ParticleSystemQuad, ATextureRectangleMapsOntoEveryQuadUprightInTheImage) {
    CCParticleSystemQuad* system = quadSystem(2);
    system->setTextureWithRect(whiteTexture(), CCRect(1, 2, 2, 1));
    // No particle has been emitted, yet both quads must already hold the coordinates. The top left
    // corner gets the smaller v, unlike in a sheet cell.
    for (int i = 0; i < 2; ++i) {
        const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[i];
        EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 0.25f);
        EXPECT_FLOAT_EQ(quad.tl.texCoords.v, 0.5f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.u, 0.75f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.v, 0.75f);
    }
}

TEST_F(ParticleSystemQuad, LoweringTheTotalKeepsTheBuffersRaisingItRebuildsThem) {
    CCParticleSystemQuad* system = quadSystem(10);
    const GLuint buffer = system->getVertexBuffer();
    system->setTotalParticles(4);
    EXPECT_EQ(system->getTotalParticles(), 4u);
    EXPECT_EQ(system->getVertexBuffer(), buffer);

    // 1000 a second for 1/60 s would give 16 particles, so only the lowered total can stop at 4.
    system->setEmissionRate(1000);
    system->update(1.0f / 60);
    EXPECT_EQ(system->getParticleCount(), 4u);
    system->setTotalParticles(20);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    // Entry 3 of the last quad's six indices is its vertex 3, here 79; it exists only if the index
    // buffer was rebuilt for 20 quads.
    EXPECT_EQ(system->getIndices()[19 * 6 + 3], 19 * 4 + 3);
    // The cleared records die at the next update.
    system->setEmissionRate(0);
    system->update(1.0f / 60);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemQuad, CapacitiesBeyondSixteenBitIndicesAreLowered) {
    CCParticleSystemQuad* system = quadSystem(kCCParticleMaxTotal + 100);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), kCCParticleMaxTotal);
    // Four vertices a quad: the last vertex of the last quad takes the highest 16-bit index.
    EXPECT_EQ(system->getIndices()[(kCCParticleMaxTotal - 1) * 6 + 3], 65535);
    system->setTotalParticles(kCCParticleMaxTotal + 1);
    EXPECT_EQ(system->getTotalParticles(), kCCParticleMaxTotal);
}

TEST_F(ParticleSystemQuad, ASystemWithoutTextureDrawsNothing) {
    auto* system = CCParticleSystemQuad::create();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 150u);
    system->setEmissionRate(100);
    system->setLife(1);
    scene->addChild(system);
    CCDirector::g_uNumberOfDraws = 0;
    frames->step(3);
    // Particles do live, so the zero draws below come from the missing texture and not from an
    // empty system.
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(CCDirector::g_uNumberOfDraws, 0u);
}

}  // namespace
