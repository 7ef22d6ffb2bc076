#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/ccTypes.h"
#include "engine/nodes/CCProgramChoice.h"

class CCSprite;

// A vertex of the progress timer: position, colour, texture coordinates; 20 bytes.
struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};
static_assert(sizeof(ccV2F_C4B_T2F) == 20, "GL reads the vertex with a stride of 20 bytes");

// How the timer reveals its sprite.
enum CCProgressTimerType {
    // A sector swept clockwise from 12 o'clock around the midpoint.
    kCCProgressTimerTypeRadial = 0,
    // A rectangle that grows from the midpoint along the axes the change rate chooses.
    kCCProgressTimerTypeBar = 1,
};

// Shows part of a sprite by a percentage: it builds its own vertex list from the sprite's
// quad (corner positions and texture coordinates, colour of the top-left vertex) and draws it
// with the sprite's texture and blend function; the sprite itself is not drawn. The vertices
// are rebuilt by the next percentage change after the sprite, type or direction changed, and
// nothing is drawn until then. The timer retains its sprite and owns its vertices.
// Main thread only.
class CCProgressTimer : public CCNode, public CCRGBAProtocol {
public:
    ~CCProgressTimer() override;

    // An autoreleased timer of the sprite, or null for a null sprite.
    static CCProgressTimer* create(CCSprite* sprite);
    bool initWithSprite(CCSprite* sprite);

    CCProgressTimerType getType() const { return m_eType; }
    void setType(CCProgressTimerType type);
    float getPercentage() const { return m_fPercentage; }
    // Clamped to 0 .. 100; a change rebuilds the vertices.
    void setPercentage(float percentage);
    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    bool isReverseDirection() const { return m_bReverseDirection; }
    void setReverseProgress(bool reverse);

    // The colour protocol forwards to the sprite.
    void setColor(const ccColor3B& color) override;
    ccColor3B getColor() const override;
    uint8_t getOpacity() const override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool value) override {}
    bool isOpacityModifyRGB() const override { return false; }

    virtual CCPoint getMidpoint() const { return m_tMidpoint; }
    // Clamped into the unit square; shows at the next percentage change.
    virtual void setMidpoint(const CCPoint& midpoint);
    virtual CCPoint getBarChangeRate() const { return m_tBarChangeRate; }
    virtual void setBarChangeRate(const CCPoint& rate) { m_tBarChangeRate = rate; }

    void draw() override;

    int getVertexDataCount() const { return m_nVertexDataCount; }
    const ccV2F_C4B_T2F* getVertexData() const { return m_pVertexData; }

    // Corner i (0 .. 3) of the sweep in the unit square, clockwise from the top right (counter-
    // clockwise from the top left when reversed); (0, 0) beyond.
    ccVertex2F boundaryTexCoord(unsigned int index) const;

protected:
    ccTex2F textureCoordFromAlphaPoint(ccVertex2F alpha) const;
    ccVertex2F vertexFromAlphaPoint(ccVertex2F alpha) const;
    void updateProgress();
    void updateRadial();
    void updateBar();
    // Gives every vertex the colour of the sprite quad's top-left vertex.
    void updateColor();
    void freeVertexData();

    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0;
    CCSprite* m_pSprite = nullptr;
    int m_nVertexDataCount = 0;
    ccV2F_C4B_T2F* m_pVertexData = nullptr;  // owned, malloc'd
    CCPoint m_tMidpoint;
    CCPoint m_tBarChangeRate;
    bool m_bReverseDirection = false;
    CCProgramChoice m_programs;
};
