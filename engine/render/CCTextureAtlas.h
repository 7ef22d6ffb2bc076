#pragma once
#include <GLES2/gl2.h>

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

class CCTexture2D;

// Largest number of quads an atlas holds: its index buffer is of 16-bit indices, four vertices
// a quad, so quad 16,384 would need vertex 65,536. Larger inits and resizes are refused.
constexpr unsigned int kCCTextureAtlasMaxQuads = 16384;

// An array of textured quads that all use one texture, drawn a contiguous range at a time with
// one indexed draw call. The quads live in client memory and in a GL vertex buffer; a fixed
// index buffer turns quad i into the triangles tl-bl-tr and br-tr-bl. Changes mark a range of
// quads dirty, and a draw uploads the part of that range it draws; the rest stays dirty for a
// later draw. Every quad index is checked against the capacity: a write outside it is refused
// and logged. The atlas owns its arrays and GL buffers and retains its texture. The caller sets
// program, MVP matrix and blending before drawing; the atlas binds its texture and buffers and
// enables the three vertex attributes. Main thread only.
class CCTextureAtlas : public CCObject {
public:
    ~CCTextureAtlas() override;

    // An autoreleased atlas of the texture with room for capacity quads, or null.
    static CCTextureAtlas* createWithTexture(CCTexture2D* texture, unsigned int capacity);

    virtual unsigned int getTotalQuads() const { return m_uTotalQuads; }
    virtual unsigned int getCapacity() const { return m_uCapacity; }
    virtual CCTexture2D* getTexture() const { return m_pTexture; }
    // Retains the new texture and releases the old one.
    virtual void setTexture(CCTexture2D* texture);
    // The quads, for writing: the whole atlas is marked dirty.
    virtual ccV3F_C4B_T2F_Quad* getQuads();

    // False (nothing kept, the texture not retained) when the capacity exceeds
    // kCCTextureAtlasMaxQuads or memory runs out.
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    // Writes quad index (below the capacity); total becomes at least index + 1.
    void updateQuad(const ccV3F_C4B_T2F_Quad& quad, unsigned int index);
    // Moves quads index .. total - 1 up by one and writes the quad at index. Refused when index
    // is beyond total or the atlas is full.
    void insertQuad(const ccV3F_C4B_T2F_Quad& quad, unsigned int index);
    // Moves the quads after index down by one; total shrinks by one. Refused beyond total.
    void removeQuadAtIndex(unsigned int index);
    // Total becomes 0; the dirty range is left as it is.
    void removeAllQuads() { m_uTotalQuads = 0; }
    // Grows or shrinks the arrays (total is cut to the new capacity). Beyond
    // kCCTextureAtlasMaxQuads: false, nothing changed. Out of memory: false, and the atlas is
    // left empty, holding no memory.
    bool resizeCapacity(unsigned int capacity);

    // Writes the six indices of each of the quads: quad i is the triangles tl-bl-tr and
    // br-tr-bl of vertices 4i .. 4i + 3.
    static void fillQuadIndices(GLushort* indices, unsigned int quads);

    // Draws quads 0 .. total - 1.
    void drawQuads();
    // Draws count quads from start (cut to the capacity), uploading the dirty part of that
    // range first; one draw call, counted. Count 0 binds and draws nothing.
    void drawNumberOfQuads(unsigned int count, unsigned int start);

    // The dirty range [begin, end) of quads not yet uploaded; begin == end when clean.
    unsigned int getDirtyBegin() const { return m_uDirtyBegin; }
    unsigned int getDirtyEnd() const { return m_uDirtyEnd; }
    bool isDirty() const { return m_uDirtyBegin < m_uDirtyEnd; }

private:
    void setupIndices();
    void setupVBO();
    // Refills both buffers from the client arrays at full capacity.
    void mapBuffers();
    void markDirty(unsigned int begin, unsigned int end);
    // Uploads the dirty quads inside [begin, end) and shrinks the dirty range by them.
    void uploadDirty(unsigned int begin, unsigned int end);
    void freeArrays();

    GLushort* m_pIndices = nullptr;    // 6 per quad of the capacity, owned
    GLuint m_pBuffersVBO[2] = {0, 0};  // [0] vertices, [1] indices; owned
    unsigned int m_uDirtyBegin = 0;
    unsigned int m_uDirtyEnd = 0;
    unsigned int m_uTotalQuads = 0;
    unsigned int m_uCapacity = 0;
    CCTexture2D* m_pTexture = nullptr;       // retained
    ccV3F_C4B_T2F_Quad* m_pQuads = nullptr;  // capacity quads, owned
};
