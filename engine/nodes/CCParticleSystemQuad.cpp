/*
 * Turns each particle into a four-vertex quad in a CPU array, copies the live part of that array
 * into a GL buffer and draws it with one indexed call. updateQuadWithParticle writes the quad at
 * m_uParticleIdx, postStep uploads the first m_uParticleCount quads, and draw covers the first
 * m_uParticleIdx, so a step shows on screen once the three have run in that order. Indices depend
 * only on the capacity and are uploaded when the buffers are built. A change of texture or
 * rectangle rewrites the texture coordinates in the CPU array, which reach GL with the next
 * upload.
 */
#include "engine/nodes/CCParticleSystemQuad.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/render/CCContentScale.h"
#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"
#include "engine/render/ccGLStateCache.h"

namespace {

constexpr float kParticleSystemQuadDegreesToRadians = 3.14159265358979f / 180;
// Two triangles per quad, which share two of its four vertices.
constexpr size_t kIndicesPerQuad = 6;

// The array resized to count elements, or null (the array untouched) when memory runs out.
template <typename T>
T* grow(T* array, unsigned int count) {
    // The old block stays valid when realloc fails, so the caller must test the result before it
    // overwrites its pointer. Added elements are uninitialised; setTotalParticles clears them.
    return static_cast<T*>(std::realloc(array, sizeof(T) * count));
}

}  // namespace

CCParticleSystemQuad::~CCParticleSystemQuad() {
    std::free(m_pQuads);
    std::free(m_pIndices);
    deleteBuffers();
}

CCParticleSystemQuad* CCParticleSystemQuad::create() {
    auto* system = new CCParticleSystemQuad();
    if (!system->init()) return nullptr;  // init released it
    system->autorelease();
    return system;
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles) {
    if (!CCParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    // A repeated init replaces the arrays. With zero particles both stay null and the GL buffers
    // are created empty.
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
    if (m_uTotalParticles > 0) {
        m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(
            std::calloc(m_uTotalParticles, sizeof(ccV3F_C4B_T2F_Quad)));
        m_pIndices = static_cast<GLushort*>(
            std::calloc(m_uTotalParticles * kIndicesPerQuad, sizeof(GLushort)));
        if (!m_pQuads || !m_pIndices) {
            std::free(m_pQuads);
            std::free(m_pIndices);
            // Nulled before release, which may run the destructor, and that frees the same
            // pointers. No member may be touched after release.
            m_pQuads = nullptr;
            m_pIndices = nullptr;
            release();
            return false;
        }
    }
    // The indices must be in place before setupVBO, which copies them to GL once.
    initIndices();
    setupVBO();
    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

void CCParticleSystemQuad::initIndices() {
    // A 16-bit index reaches vertex 65535, so at four vertices per quad the indices can address at
    // most 16384 quads.
    CCTextureAtlas::fillQuadIndices(m_pIndices, m_uTotalParticles);
}

void CCParticleSystemQuad::deleteBuffers() {
    // Both names are generated together, so the first stands for the pair. Zeroing them lets the
    // destructor and setupVBO call this whether or not buffers exist.
    if (m_pBuffersVBO[0]) ccGLDeleteBuffers(2, m_pBuffersVBO);
    m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
}

void CCParticleSystemQuad::setupVBO() {
    deleteBuffers();
    glGenBuffers(2, m_pBuffersVBO);
    ccGLBindArrayBuffer(m_pBuffersVBO[0]);
    // Sized for the full capacity, because postStep's glBufferSubData can only write inside
    // storage that already exists.
    glBufferData(GL_ARRAY_BUFFER, sizeof(ccV3F_C4B_T2F_Quad) * m_uTotalParticles, m_pQuads,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(GLushort) * kIndicesPerQuad * m_uTotalParticles,
                 m_pIndices, GL_STATIC_DRAW);
    // Client-side vertex arrays of other drawables need both bindings cleared.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ccGLBindArrayBuffer(0);
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
    const CCSize size = texture ? texture->getContentSize() : CCSize(0, 0);
    setTextureWithRect(texture, CCRect(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect) {
    // The same GL texture with another rectangle skips the base class. The texture must be set
    // before the coordinates, which are divided by its pixel size.
    if (!m_pTexture || !texture || texture->getName() != m_pTexture->getName())
        CCParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& pointRect) {
    // The rectangle comes in points and the texture is measured in pixels. At scale 2, x 16 and
    // width 32 become 32 and 64 pixels; in a texture 128 pixels wide that gives left 0.25 and
    // right 0.75.
    const float scale = ccContentScaleFactor();
    const CCRect rect(pointRect.origin.x * scale, pointRect.origin.y * scale,
                      pointRect.size.width * scale, pointRect.size.height * scale);
    // Without a texture the rectangle is divided by its own size, so one at the origin maps to 0
    // .. 1.
    float wide = rect.size.width;
    float high = rect.size.height;
    if (m_pTexture) {
        wide = static_cast<float>(m_pTexture->getPixelsWide());
        high = static_cast<float>(m_pTexture->getPixelsHigh());
    }
    // An empty texture or rectangle maps every corner to 0 rather than to a NaN.
    const float left = wide > 0 ? rect.origin.x / wide : 0;
    const float right = wide > 0 ? left + rect.size.width / wide : 0;
    const float top = high > 0 ? rect.origin.y / high : 0;
    const float bottom = high > 0 ? top + rect.size.height / high : 0;
    for (unsigned int i = 0; i < m_uTotalParticles; ++i) {
        ccV3F_C4B_T2F_Quad& quad = m_pQuads[i];
        quad.tl.texCoords = {left, top};
        quad.bl.texCoords = {left, bottom};
        quad.tr.texCoords = {right, top};
        quad.br.texCoords = {right, bottom};
    }
}

void CCParticleSystemQuad::setTotalParticles(unsigned int total) {
    // Covers raising the number again as well: with 150 allocated, going to 50 and then to 120
    // changes only the count and keeps arrays and buffers.
    if (total <= m_uAllocatedParticles) {
        m_uTotalParticles = total;
        return;
    }
    if (total > kCCParticleMaxTotal) return;
    // Each array that grows is kept even when a later one fails; the counts stay as they were.
    auto* particles = grow(m_pParticles, total);
    // realloc may have moved the block and freed the old one, so the new pointer has to be stored
    // even if a later array fails to grow.
    if (particles) m_pParticles = particles;
    auto* quads = grow(m_pQuads, total);
    if (quads) m_pQuads = quads;
    auto* indices = grow(m_pIndices, total * static_cast<unsigned int>(kIndicesPerQuad));
    if (indices) m_pIndices = indices;
    if (!particles || !quads || !indices) return;

    std::memset(m_pParticles, 0, sizeof(tCCParticle) * total);
    std::memset(m_pQuads, 0, sizeof(ccV3F_C4B_T2F_Quad) * total);
    std::memset(m_pIndices, 0, sizeof(GLushort) * kIndicesPerQuad * total);
    // Set before the two calls below, since both read m_uTotalParticles for their sizes.
    m_uAllocatedParticles = m_uTotalParticles = total;
    initIndices();
    setupVBO();
}

void CCParticleSystemQuad::updateQuadWithParticle(tCCParticle* particle,
                                                  const ccVertex2F& newPosition) {
    // The slot is the running index, not one taken from the particle; this method does not advance
    // it.
    ccV3F_C4B_T2F_Quad& quad = m_pQuads[m_uParticleIdx];

    const ccColor4F& c = particle->color;
    // Premultiplies the colour when the blend function expects it: red 1 at alpha 0.5 becomes 127
    // instead of 255, while the alpha byte is 127 either way. The casts truncate and do not clamp,
    // so components must lie in 0 .. 1.
    const float alpha = m_bOpacityModifyRGB ? c.a : 1.0f;
    const ccColor4B color = {
        static_cast<GLubyte>(c.r * alpha * 255), static_cast<GLubyte>(c.g * alpha * 255),
        static_cast<GLubyte>(c.b * alpha * 255), static_cast<GLubyte>(c.a * 255)};
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;

    const float h = particle->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    if (particle->rotation != 0) {
        // Rotation is in degrees clockwise, the sine and cosine take counterclockwise radians,
        // hence the minus. With h 10 and rotation 90, cr is 0 and sr is -1, so the bottom left
        // corner moves to (x - 10, y + 10), the upper left.
        const float r = -particle->rotation * kParticleSystemQuadDegreesToRadians;
        const float cr = std::cos(r);
        const float sr = std::sin(r);
        quad.bl.vertices = {x - h * cr + h * sr, y - h * sr - h * cr, 0};
        quad.br.vertices = {x + h * cr + h * sr, y + h * sr - h * cr, 0};
        quad.tr.vertices = {x + h * cr - h * sr, y + h * sr + h * cr, 0};
        quad.tl.vertices = {x - h * cr - h * sr, y - h * sr + h * cr, 0};
    } else {
        quad.bl.vertices = {x - h, y - h, 0};
        quad.br.vertices = {x + h, y - h, 0};
        quad.tl.vertices = {x - h, y + h, 0};
        quad.tr.vertices = {x + h, y + h, 0};
    }

    if (m_bSheetAnimation) {
        // Frames past the last column wrap round: with 4 columns, frame 5.7 truncates to 5 and
        // gives column 1, which spans 0.25 .. 0.5. The column count must not be 0 and the frame
        // must not be negative. The row is used as it is, without wrapping.
        const unsigned int column = static_cast<unsigned int>(particle->sheetFrame) % m_uAnimNumX;
        const auto row = static_cast<float>(particle->sheetRow);
        const float left = column * m_fAnimXReciprocal;
        const float right = (column + 1) * m_fAnimXReciprocal;
        const float top = row * m_fAnimYReciprocal;
        const float bottom = (row + 1) * m_fAnimYReciprocal;
        // The cell's upper pixel row lands on the square's bottom edge.
        quad.bl.texCoords = {left, top};
        quad.br.texCoords = {right, top};
        quad.tl.texCoords = {left, bottom};
        quad.tr.texCoords = {right, bottom};
    }
}

void CCParticleSystemQuad::postStep() {
    ccGLBindArrayBuffer(m_pBuffersVBO[0]);
    // Only the live quads at the front of the array are sent; the rest of the buffer keeps old
    // data that draw does not reach.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(ccV3F_C4B_T2F_Quad) * m_uParticleCount, m_pQuads);
    ccGLBindArrayBuffer(0);
}

void CCParticleSystemQuad::draw() {
    if (!m_pTexture) return;
    ccGLEnable(m_eGLServerState);
    CCGLProgram* program = getShaderProgram();
    program->use();
    program->setUniformForModelViewProjectionMatrix();
    ccGLBindTexture2D(m_pTexture->getName());
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);

    ccGLBindArrayBuffer(m_pBuffersVBO[0]);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    // With the vertex buffer bound, the null pointer means offset 0 in that buffer, so the binding
    // has to come first.
    ccGLVertexAttribPointers<ccV3F_C4B_T2F>(nullptr, 2);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    // Ten quads give 60 indices, read from the start of the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uParticleIdx * kIndicesPerQuad),
                   GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ccGLBindArrayBuffer(0);
    ++g_uNumberOfDrawCalls;
}
