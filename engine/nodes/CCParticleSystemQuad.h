#pragma once
#include <GLES2/gl2.h>

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"
#include "engine/nodes/CCParticleSystem.h"

// Draws the particles of a particle system as textured, coloured, rotated squares from a
// vertex buffer of its own: the live particles' quads are uploaded once per update and drawn
// with one indexed draw call. Each square shows the texture rectangle or, for sprite-sheet
// particles, one cell of the sheet. The system owns its quads, indices and GL buffers.
// The attribute pointers are set at every draw (no vertex array object), so that the GL state
// cache's record of the enabled attributes stays true. A system without texture draws nothing.
// Main thread only.
class CCParticleSystemQuad : public CCParticleSystem {
public:
    ~CCParticleSystemQuad() override;

    // A system of 150 particles, autoreleased; null when it cannot be made.
    static CCParticleSystemQuad* create();

    bool initWithTotalParticles(unsigned int numberOfParticles) override;
    // setTextureWithRect over the texture's whole content.
    void setTexture(CCTexture2D* texture) override;
    // The texture (when it is another GL texture) and the rectangle of it, in points, that
    // every square shows.
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    // A smaller number lowers the capacity in use; a larger one grows every array (the live
    // particles are cleared) and rebuilds the buffers. A failed growth keeps the old counts.
    void setTotalParticles(unsigned int total) override;

    void updateQuadWithParticle(tCCParticle* particle, const ccVertex2F& newPosition) override;
    // Uploads the quads of the live particles.
    void postStep() override;
    void draw() override;

    const ccV3F_C4B_T2F_Quad* getQuads() const { return m_pQuads; }
    const GLushort* getIndices() const { return m_pIndices; }
    GLuint getVertexBuffer() const { return m_pBuffersVBO[0]; }

protected:
    void initTexCoordsWithRect(const CCRect& rect);
    void initIndices();
    void setupVBO();
    void deleteBuffers();

    ccV3F_C4B_T2F_Quad* m_pQuads = nullptr;  // owned, malloc'd: one per particle
    GLushort* m_pIndices = nullptr;          // owned, malloc'd: six per particle
    GLuint m_pBuffersVBO[2] = {0, 0};        // vertices, indices
};
