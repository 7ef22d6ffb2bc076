/*
 * Builds a small vertex list covering part of a sprite's quad and draws it from client memory. A
 * change in setPercentage runs updateProgress, which picks updateRadial (a triangle fan) or
 * updateBar (one or two triangle strips). Both compute points in the unit square and map them onto
 * the sprite's quad through textureCoordFromAlphaPoint and vertexFromAlphaPoint. The length and
 * layout of the list depend on type and direction, and draw chooses its primitives by the same two
 * fields, so their setters free the list.
 */
#include "engine/nodes/CCProgressTimer.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdlib>

#include <GLES2/gl2.h>

#include "engine/core/CCPointExtension.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/ccGLStateCache.h"

namespace {

// The corners of the sweep as bits: corner i of the forward sweep is (bit 2i + 1, bit 2i), of
// the reversed one (bit 7 - 2i, bit 6 - 2i).
constexpr unsigned int kProgressTextureCoords = 0x4b;
constexpr float kTwoPi = 6.2831855f;

CCPoint toPoint(ccVertex2F v) {
    return CCPoint(v.x, v.y);
}

ccVertex2F toVertex(const CCPoint& p) {
    return {p.x, p.y};
}

}  // namespace

CCProgressTimer::~CCProgressTimer() {
    std::free(m_pVertexData);
    if (m_pSprite) m_pSprite->release();
}

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new CCProgressTimer();
    timer->initWithSprite(sprite);
    timer->autorelease();
    return timer;
}

bool CCProgressTimer::initWithSprite(CCSprite* sprite) {
    setPercentage(0);
    // On a reused timer the line above may have rebuilt the list for the old state, and setSprite
    // returns early for the same sprite, so the list is dropped here.
    freeVertexData();
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    setMidpoint(CCPoint(0.5f, 0.5f));
    setBarChangeRate(CCPoint(1, 1));
    setSprite(sprite);
    m_programs.choose(kCCShader_PositionTextureColor);
    setShaderProgram(m_programs.plain());
    return true;
}

void CCProgressTimer::freeVertexData() {
    std::free(m_pVertexData);
    m_pVertexData = nullptr;
    m_nVertexDataCount = 0;
}

void CCProgressTimer::setPercentage(float percentage) {
    // Compared before clamping: asking for 150 at 100 rebuilds the list, while asking for 100
    // again does nothing, even when a setter has freed the list.
    if (m_fPercentage == percentage) return;
    m_fPercentage = std::clamp(percentage, 0.0f, 100.0f);
    updateProgress();
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
    if (m_pSprite == sprite) return;
    // Retained first, in case the old sprite holds the last other reference to the new one.
    if (sprite) sprite->retain();
    if (m_pSprite) m_pSprite->release();
    m_pSprite = sprite;
    if (sprite) setContentSize(sprite->getContentSize());
    freeVertexData();
}

void CCProgressTimer::setType(CCProgressTimerType type) {
    if (m_eType == type) return;
    // updateBar allocates only when there is no list, so a radial list of 3 vertices left in place
    // would be written past its end.
    freeVertexData();
    m_eType = type;
}

void CCProgressTimer::setReverseProgress(bool reverse) {
    if (m_bReverseDirection == reverse) return;
    m_bReverseDirection = reverse;
    // A forward bar has 4 vertices and a reversed one 8, and updateBar does not compare the count,
    // so the old list cannot be reused.
    freeVertexData();
}

void CCProgressTimer::setMidpoint(const CCPoint& midpoint) {
    // updateRadial relies on the midpoint lying within the square for its ray to meet an edge.
    m_tMidpoint = ccpClamp(midpoint, CCPointZero, CCPoint(1, 1));
}

void CCProgressTimer::setColor(const ccColor3B& color) {
    if (!m_pSprite) return;
    // The sprite takes the colour first, because updateColor copies it back from the sprite's
    // quad.
    m_pSprite->setColor(color);
    updateColor();
}

ccColor3B CCProgressTimer::getColor() const {
    return m_pSprite ? m_pSprite->getColor() : ccColor3B{255, 255, 255};
}

uint8_t CCProgressTimer::getOpacity() const {
    return m_pSprite ? m_pSprite->getOpacity() : 255;
}

void CCProgressTimer::setOpacity(uint8_t opacity) {
    if (!m_pSprite) return;
    m_pSprite->setOpacity(opacity);
    updateColor();
}

ccVertex2F CCProgressTimer::boundaryTexCoord(unsigned int index) const {
    if (index >= 4) return {0, 0};
    // For index 0 the forward sweep reads bits 1 and 0 of 0x4b, both set: (1, 1), the top right.
    // Reversed, it reads bits 7 and 6, which are 0 and 1: (0, 1), the top left.
    const unsigned int xBit = m_bReverseDirection ? 7 - 2 * index : 2 * index + 1;
    const unsigned int yBit = m_bReverseDirection ? 6 - 2 * index : 2 * index;
    return {static_cast<float>((kProgressTextureCoords >> xBit) & 1),
            static_cast<float>((kProgressTextureCoords >> yBit) & 1)};
}

ccTex2F CCProgressTimer::textureCoordFromAlphaPoint(ccVertex2F alpha) const {
    const ccV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
    const ccTex2F min = quad.bl.texCoords;
    const ccTex2F max = quad.tr.texCoords;
    // A frame stored turned in its texture has its axes swapped there.
    if (m_pSprite->isTextureRectRotated()) std::swap(alpha.x, alpha.y);
    // Interpolates between two opposite corners: with u from 0.25 to 0.75, an alpha x of 0.5 gives
    // 0.5. This holds for an axis-aligned texture rectangle.
    return {min.u * (1 - alpha.x) + max.u * alpha.x, min.v * (1 - alpha.y) + max.v * alpha.y};
}

ccVertex2F CCProgressTimer::vertexFromAlphaPoint(ccVertex2F alpha) const {
    const ccV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
    // Two opposite corners are enough because the quad is taken to be an upright rectangle.
    const ccVertex3F min = quad.bl.vertices;
    const ccVertex3F max = quad.tr.vertices;
    return {min.x * (1 - alpha.x) + max.x * alpha.x, min.y * (1 - alpha.y) + max.y * alpha.y};
}

void CCProgressTimer::updateColor() {
    if (!m_pSprite || !m_pVertexData) return;
    const ccColor4B color = m_pSprite->getQuad().tl.colors;
    for (int i = 0; i < m_nVertexDataCount; ++i) m_pVertexData[i].colors = color;
}

void CCProgressTimer::updateProgress() {
    // The percentage is already stored by now, but without a sprite there is no quad to build
    // from.
    if (!m_pSprite) return;
    if (m_eType == kCCProgressTimerTypeRadial)
        updateRadial();
    else
        updateBar();
}

void CCProgressTimer::updateRadial() {
    const float alpha = m_fPercentage / 100;
    // ccpRotateByAngle turns counterclockwise, so the forward sweep uses the remainder: 25 percent
    // gives three quarters of a turn counterclockwise, which points to 3 o'clock.
    const float angle = kTwoPi * (m_bReverseDirection ? alpha : 1 - alpha);
    const CCPoint topMid(m_tMidpoint.x, 1);
    const CCPoint percentagePt = ccpRotateByAngle(topMid, m_tMidpoint, angle);

    int index = 0;
    CCPoint hit;
    // At 0 and 100 percent the ray points straight up alike, so the two cases are set by hand: no
    // corner passed, or all four.
    if (alpha == 0) {
        hit = topMid;
    } else if (alpha == 1) {
        hit = topMid;
        index = 4;
    } else {
        float minT = FLT_MAX;
        for (int i = 0; i <= 4; ++i) {
            // Edge i joins corner i to the one before it. In the forward sweep 0 is the right part
            // of the top edge, 1 the right edge, 2 the bottom, 3 the left and 4 the left part of
            // the top. The edge's number is thus also the number of corners the sweep has passed.
            CCPoint a = toPoint(boundaryTexCoord(i % 4));
            CCPoint b = toPoint(boundaryTexCoord((i + 3) % 4));
            // The top edge is split at the midpoint: it is both the first and the last edge.
            if (i == 0) b = ccpLerp(a, b, 1 - m_tMidpoint.x);
            if (i == 4) a = ccpLerp(a, b, 1 - m_tMidpoint.x);
            float s = 0, t = 0;
            if (!ccpLineIntersect(a, b, m_tMidpoint, percentagePt, &s, &t)) continue;
            // The intersection is of endless lines, s being the place on the edge and t the place
            // on the ray. Only the two parts of the top edge share a line, so s must tell them
            // apart.
            if ((i == 0 || i == 4) && !(s >= 0 && s <= 1)) continue;
            // Negative t lies behind the midpoint. Of the lines ahead, the nearest is the one
            // where the ray leaves the square.
            if (t >= 0 && t < minT) {
                minT = t;
                index = i;
            }
        }
        // A ray from inside the square always meets an edge; this keeps a degenerate case
        // (rounding) from putting an infinite point into the vertices.
        if (minT == FLT_MAX) minT = 0;
        hit = m_tMidpoint + (percentagePt - m_tMidpoint) * minT;
    }

    // The fan holds the midpoint, the top point, the corners passed and the hit. With a centred
    // midpoint, 25 percent forward hits (1, 0.5) on edge 1, so there are 4 vertices; the count
    // runs from 3 to 7.
    const int count = index + 3;
    bool sameIndexCount = true;
    if (m_nVertexDataCount != count) {
        sameIndexCount = false;
        freeVertexData();
    }
    if (!m_pVertexData) {
        m_pVertexData = static_cast<ccV2F_C4B_T2F*>(std::calloc(count, sizeof(ccV2F_C4B_T2F)));
        if (!m_pVertexData) return;
        m_nVertexDataCount = count;
    }
    // Needed on each rebuild, as calloc leaves the colours of a new list at zero, which is
    // transparent black.
    updateColor();

    if (!sameIndexCount) {
        const ccVertex2F mid = toVertex(m_tMidpoint);
        m_pVertexData[0].texCoords = textureCoordFromAlphaPoint(mid);
        m_pVertexData[0].vertices = vertexFromAlphaPoint(mid);
        const ccVertex2F top = toVertex(topMid);
        m_pVertexData[1].texCoords = textureCoordFromAlphaPoint(top);
        m_pVertexData[1].vertices = vertexFromAlphaPoint(top);
        for (int i = 0; i < index; ++i) {
            const ccVertex2F corner = boundaryTexCoord(i);
            m_pVertexData[i + 2].texCoords = textureCoordFromAlphaPoint(corner);
            m_pVertexData[i + 2].vertices = vertexFromAlphaPoint(corner);
        }
    }
    // While the hit stays on the same edge, only this last vertex moves and the others are kept.
    const ccVertex2F last = toVertex(hit);
    m_pVertexData[count - 1].texCoords = textureCoordFromAlphaPoint(last);
    m_pVertexData[count - 1].vertices = vertexFromAlphaPoint(last);
}

void CCProgressTimer::updateBar() {
    const float alpha = m_fPercentage / 100;
    // Half the rectangle's size: an axis with rate 1 follows the percentage, one with rate 0 stays
    // full. Rate (1, 0) at 40 percent gives 0.2 and 0.5.
    const CCPoint offset = CCPoint((1 - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                                   (1 - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y) *
                           0.5f;
    CCPoint min = m_tMidpoint - offset;
    CCPoint max = m_tMidpoint + offset;
    // Slide the rectangle back into the unit square without changing its size.
    if (min.x < 0) {
        max.x += -min.x;
        min.x = 0;
    }
    if (max.x > 1) {
        min.x -= max.x - 1;
        max.x = 1;
    }
    if (min.y < 0) {
        max.y += -min.y;
        min.y = 0;
    }
    if (max.y > 1) {
        min.y -= max.y - 1;
        max.y = 1;
    }

    auto set = [this](int i, float x, float y) {
        m_pVertexData[i].texCoords = textureCoordFromAlphaPoint({x, y});
        m_pVertexData[i].vertices = vertexFromAlphaPoint({x, y});
    };
    // The strip runs top left, bottom left, top right, bottom right, so its two triangles fill the
    // rectangle.
    if (!m_bReverseDirection) {
        if (!m_pVertexData) {
            m_pVertexData = static_cast<ccV2F_C4B_T2F*>(std::calloc(4, sizeof(ccV2F_C4B_T2F)));
            if (!m_pVertexData) return;
            m_nVertexDataCount = 4;
        }
        set(0, min.x, max.y);
        set(1, min.x, min.y);
        set(2, max.x, max.y);
        set(3, max.x, min.y);
    } else {
        // Vertices 0 to 3 form the left strip and 4 to 7 the right one. With rate (1, 0), a
        // centred midpoint and 40 percent, they show x 0 .. 0.3 and 0.7 .. 1. The outer corners do
        // not move, so they are written only on allocation.
        if (!m_pVertexData) {
            m_pVertexData = static_cast<ccV2F_C4B_T2F*>(std::calloc(8, sizeof(ccV2F_C4B_T2F)));
            if (!m_pVertexData) return;
            m_nVertexDataCount = 8;
            // The fixed corners of the two strips that show what lies outside the rectangle.
            set(0, 0, 1);
            set(1, 0, 0);
            set(6, 1, 1);
            set(7, 1, 0);
        }
        set(2, min.x, max.y);
        set(3, min.x, min.y);
        set(4, max.x, max.y);
        set(5, max.x, min.y);
    }
    updateColor();
}

void CCProgressTimer::draw() {
    if (!m_pVertexData || !m_pSprite) return;
    CCTexture2D* texture = m_pSprite->getTexture();
    CCGLProgram* program = m_programs.forTexture(texture);
    // There may be no program for the sprite's texture; nothing is drawn then.
    if (!program) return;

    ccGLEnable(m_eGLServerState);
    program->use();
    program->setUniformForModelViewProjectionMatrix();
    const ccBlendFunc blend = m_pSprite->getBlendFunc();
    ccGLBlendFunc(blend.src, blend.dst);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLBindTexture2D(texture ? texture->getName() : 0);

    // This is an address in client memory, which GL accepts as such only while no array buffer is
    // bound.
    ccGLVertexAttribPointers<ccV2F_C4B_T2F>(m_pVertexData, 2);

    if (m_eType == kCCProgressTimerTypeRadial) {
        // Vertex 0, the midpoint, is the centre shared by all triangles of the fan.
        glDrawArrays(GL_TRIANGLE_FAN, 0, m_nVertexDataCount);
    } else if (!m_bReverseDirection) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount);
    } else {
        // Two calls of 4 vertices each, since a single strip of 8 would also fill the gap between
        // the two parts.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount / 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 4, m_nVertexDataCount / 2);
        ++g_uNumberOfDrawCalls;  // the second strip
    }
    ++g_uNumberOfDrawCalls;
}
