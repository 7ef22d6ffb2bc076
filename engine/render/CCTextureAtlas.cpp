/*
 * Keeps quads in a client array and mirrors them in a GL vertex buffer that is brought up to date
 * lazily. Edits change the array and widen one dirty range; drawNumberOfQuads uploads the part of
 * that range it is about to draw, then issues the indexed call. Init and resize instead refill
 * both GL buffers whole. The capacity sizes the arrays and buffers and bounds writes and draws,
 * while the total says how many quads drawQuads shows.
 */
#include "engine/render/CCTextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/core/CCCommon.h"
#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/ccGLStateCache.h"

namespace {
constexpr unsigned int kIndicesPerQuad = 6;
constexpr size_t kQuadBytes = sizeof(ccV3F_C4B_T2F_Quad);
constexpr size_t kIndexBytesPerQuad = kIndicesPerQuad * sizeof(GLushort);
}  // namespace

CCTextureAtlas::~CCTextureAtlas() {
    freeArrays();
    if (m_pBuffersVBO[0]) ccGLDeleteBuffers(2, m_pBuffersVBO);
    if (m_pTexture) m_pTexture->release();
}

CCTextureAtlas* CCTextureAtlas::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    auto* atlas = new CCTextureAtlas();
    if (!atlas->initWithTexture(texture, capacity)) {
        delete atlas;
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

void CCTextureAtlas::setTexture(CCTexture2D* texture) {
    // Retained first, so that setting the same texture again cannot destroy it.
    if (texture) texture->retain();
    if (m_pTexture) m_pTexture->release();
    m_pTexture = texture;
}

ccV3F_C4B_T2F_Quad* CCTextureAtlas::getQuads() {
    // The returned pointer goes stale when resizeCapacity moves the array, and writes made after a
    // draw need another call to be marked for upload. The total is not changed.
    markDirty(0, m_uCapacity);
    return m_pQuads;
}

void CCTextureAtlas::freeArrays() {
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    if (capacity > kCCTextureAtlasMaxQuads) {
        CCLog("engine: texture atlas of %u quads refused; at most %u fit 16-bit indices", capacity,
              kCCTextureAtlasMaxQuads);
        return false;
    }
    freeArrays();
    m_uTotalQuads = 0;
    m_uCapacity = capacity;
    setTexture(texture);
    if (capacity > 0) {
        m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::calloc(capacity, kQuadBytes));
        m_pIndices = static_cast<GLushort*>(std::calloc(capacity, kIndexBytesPerQuad));
        if (!m_pQuads || !m_pIndices) {
            freeArrays();
            m_uCapacity = 0;
            setTexture(nullptr);
            return false;
        }
    }
    setupIndices();
    setupVBO();
    markDirty(0, m_uCapacity);
    return true;
}

void CCTextureAtlas::setupIndices() {
    fillQuadIndices(m_pIndices, m_uCapacity);
}

void CCTextureAtlas::fillQuadIndices(GLushort* indices, unsigned int quads) {
    for (unsigned int i = 0; i < quads; ++i) {
        GLushort* quad = indices + i * kIndicesPerQuad;
        // Quad 1 gets 4, 5, 6, 7, 6, 5. The last possible quad, 16383, ends at vertex 65535, the
        // largest GLushort.
        const auto first = static_cast<GLushort>(i * 4);
        quad[0] = first;
        quad[1] = first + 1;
        quad[2] = first + 2;
        quad[3] = first + 3;
        quad[4] = first + 2;
        quad[5] = first + 1;
    }
}

void CCTextureAtlas::setupVBO() {
    glGenBuffers(2, m_pBuffersVBO);
    mapBuffers();
}

void CCTextureAtlas::mapBuffers() {
    if (!m_pBuffersVBO[0]) return;
    ccGLBindArrayBuffer(m_pBuffersVBO[0]);
    // Sized by capacity, not total, so that later partial uploads stay inside the buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uCapacity * kQuadBytes), m_pQuads,
                 GL_DYNAMIC_DRAW);
    ccGLBindArrayBuffer(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uCapacity * kIndexBytesPerQuad),
                 m_pIndices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CCTextureAtlas::markDirty(unsigned int begin, unsigned int end) {
    if (begin >= end) return;
    // A clean range is 0, 0, and merging with it would stretch the result down to quad 0.
    // Otherwise one range spans both: [2, 4) and [8, 9) become [2, 9).
    if (!isDirty()) {
        m_uDirtyBegin = begin;
        m_uDirtyEnd = end;
        return;
    }
    m_uDirtyBegin = std::min(m_uDirtyBegin, begin);
    m_uDirtyEnd = std::max(m_uDirtyEnd, end);
}

void CCTextureAtlas::updateQuad(const ccV3F_C4B_T2F_Quad& quad, unsigned int index) {
    if (index >= m_uCapacity) {
        CCLog("engine: quad %u written beyond the atlas capacity %u; ignored", index, m_uCapacity);
        return;
    }
    // Writing past the total makes the gap count as used: index 5 in an atlas holding 2 gives
    // total 6, and quads 2 to 4 are drawn as the array holds them.
    m_uTotalQuads = std::max(m_uTotalQuads, index + 1);
    m_pQuads[index] = quad;
    markDirty(index, index + 1);
}

void CCTextureAtlas::insertQuad(const ccV3F_C4B_T2F_Quad& quad, unsigned int index) {
    if (index > m_uTotalQuads || m_uTotalQuads >= m_uCapacity) {
        CCLog("engine: quad inserted at %u of an atlas holding %u of %u; ignored", index,
              m_uTotalQuads, m_uCapacity);
        return;
    }
    // With total 5 and index 2, three quads move to 3..5 and [2, 6) becomes dirty. The check above
    // ensures a free slot for the last one.
    std::memmove(m_pQuads + index + 1, m_pQuads + index, (m_uTotalQuads - index) * kQuadBytes);
    m_pQuads[index] = quad;
    ++m_uTotalQuads;
    markDirty(index, m_uTotalQuads);
}

void CCTextureAtlas::removeQuadAtIndex(unsigned int index) {
    if (index >= m_uTotalQuads) {
        CCLog("engine: quad %u removed from an atlas holding %u; ignored", index, m_uTotalQuads);
        return;
    }
    // With total 5 and index 1, quads 2..4 move to 1..3 and [1, 4) becomes dirty. Removing the
    // last quad marks nothing, as the smaller total already hides it from drawQuads.
    std::memmove(m_pQuads + index, m_pQuads + index + 1, (m_uTotalQuads - index - 1) * kQuadBytes);
    --m_uTotalQuads;
    markDirty(index, m_uTotalQuads);
}

bool CCTextureAtlas::resizeCapacity(unsigned int capacity) {
    if (capacity == m_uCapacity) return true;
    if (capacity > kCCTextureAtlasMaxQuads) {
        CCLog("engine: texture atlas resize to %u quads refused; at most %u fit 16-bit indices",
              capacity, kCCTextureAtlasMaxQuads);
        return false;
    }
    const unsigned int oldCapacity = m_uCapacity;
    m_uTotalQuads = std::min(m_uTotalQuads, capacity);
    m_uCapacity = capacity;

    // realloc of 0 bytes may answer null without failing: size 0 keeps no arrays at all.
    ccV3F_C4B_T2F_Quad* quads = nullptr;
    GLushort* indices = nullptr;
    if (capacity > 0) {
        // A failed realloc leaves the old block allocated, so a member is replaced only on success
        // and freeArrays below can still free both.
        quads = static_cast<ccV3F_C4B_T2F_Quad*>(std::realloc(m_pQuads, capacity * kQuadBytes));
        if (quads) m_pQuads = quads;
        indices = static_cast<GLushort*>(std::realloc(m_pIndices, capacity * kIndexBytesPerQuad));
        if (indices) m_pIndices = indices;
    } else {
        freeArrays();
    }
    if (capacity > 0 && (!quads || !indices)) {
        freeArrays();
        if (m_pBuffersVBO[0]) ccGLDeleteBuffers(2, m_pBuffersVBO);
        // Zero names make mapBuffers a no-op and let drawNumberOfQuads create new buffers once a
        // later resize gives the atlas room again.
        m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
        m_uCapacity = m_uTotalQuads = 0;
        m_uDirtyBegin = m_uDirtyEnd = 0;
        return false;
    }
    // realloc does not clear the memory it adds.
    if (capacity > oldCapacity)
        std::memset(m_pQuads + oldCapacity, 0, (capacity - oldCapacity) * kQuadBytes);

    setupIndices();
    mapBuffers();
    // The buffers were refilled whole; what is left to upload is nothing.
    m_uDirtyBegin = m_uDirtyEnd = 0;
    return true;
}

void CCTextureAtlas::drawQuads() {
    drawNumberOfQuads(m_uTotalQuads, 0);
}

void CCTextureAtlas::uploadDirty(unsigned int begin, unsigned int end) {
    // With [2, 10) dirty, a draw of [0, 5) uploads quads 2..4 and leaves [5, 10). The vertex
    // buffer has to be bound already.
    const unsigned int from = std::max(begin, m_uDirtyBegin);
    const unsigned int to = std::min(end, m_uDirtyEnd);
    if (from >= to) return;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(from * kQuadBytes),
                    static_cast<GLsizeiptr>((to - from) * kQuadBytes), m_pQuads + from);
    // The uploaded part leaves the dirty range when it is at one of its ends; one taken from
    // the middle leaves the range as it is (uploading it again later is harmless).
    if (from == m_uDirtyBegin && to == m_uDirtyEnd) {
        m_uDirtyBegin = m_uDirtyEnd = 0;
    } else if (from == m_uDirtyBegin) {
        m_uDirtyBegin = to;
    } else if (to == m_uDirtyEnd) {
        m_uDirtyEnd = from;
    }
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int count, unsigned int start) {
    if (start >= m_uCapacity) return;
    // Capacity 10, start 8 and count 5 give 2. Subtracting start, rather than adding count to it,
    // avoids overflow. The total is not consulted, so quads beyond it can be drawn.
    count = std::min(count, m_uCapacity - start);
    if (count == 0) return;

    ccGLBindTexture2D(m_pTexture ? m_pTexture->getName() : 0);
    if (!m_pBuffersVBO[0]) setupVBO();

    // Bound before the upload and the attribute pointers, since both refer to the bound array
    // buffer; the null base then means its first byte. setupVBO leaves it unbound.
    ccGLBindArrayBuffer(m_pBuffersVBO[0]);
    uploadDirty(start, start + count);

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLVertexAttribPointers<ccV3F_C4B_T2F>(nullptr, 3);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    // With an index buffer bound, the last argument is a byte offset: start 3 gives 3 * 12 = 36.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const GLvoid*>(start * kIndexBytesPerQuad));
    // Client-side vertex arrays of other drawables need both bindings cleared.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    ccGLBindArrayBuffer(0);

    ++g_uNumberOfDrawCalls;
}
