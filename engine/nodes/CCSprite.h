#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCAffineTransform.h"
#include "engine/core/ccTypes.h"
#include "engine/nodes/CCProgramChoice.h"

class CCGLProgram;
class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;
class CCTextureAtlas;

// The atlas index of a batched sprite whose quad is not placed in the atlas.
constexpr unsigned int CCSpriteIndexNotInitialized = 0xFFFFFFFFu;

// A node that draws one textured rectangle: a rectangle of its texture (possibly stored turned
// by 90 degrees and trimmed), tinted by a colour and an opacity, blended by a blend function,
// drawn with a program chosen by name (the "_AlphaAtlas" twin for alpha-atlas textures; grey
// scale and colour shift are programs too). Self-rendered it draws its own quad, one strip per
// sprite; batched, its quad lives in its batch node's atlas in batch space and the batch node
// draws it (see CCSpriteBatchNode). A sprite without texture or of exactly 1 x 1 point draws
// nothing. It retains its texture and both programs; its batch node and atlas are not retained.
class CCSprite : public CCNode,
                 public CCTextureProtocol,
                 public CCRGBAProtocol,
                 public CCGrayScaleProtocol,
                 public CCColorShiftProtocol {
public:
    CCSprite() = default;
    ~CCSprite() override;

    // Autoreleased sprites, or null when the init fails.
    static CCSprite* create();
    static CCSprite* create(const char* file);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
    // The frame of the name through the sprite-frame cache (name, alias or image file).
    static CCSprite* createWithSpriteFrameName(const char* name);
    static CCSprite* spriteWithSpriteFrameName(const char* name);

    uint8_t getOpacity() const override { return m_nOpacity; }
    void setOpacity(uint8_t opacity) override;
    // The colour as last set.
    ccColor3B getColor() const override;
    void setColor(const ccColor3B& color) override;
    // Batched: the quad must be recomputed and copied into the atlas.
    virtual bool isDirty() const { return m_bDirty; }
    virtual void setDirty(bool dirty) { m_bDirty = dirty; }
    ccBlendFunc getBlendFunc() const override { return m_sBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    bool init() override;
    virtual void setDirtyRecursively(bool dirty);
    void setScale(float scale) override;
    // Stores the flag only.
    void setOpacityModifyRGB(bool modify) override { m_bOpacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return m_bOpacityModifyRGB; }
    // A batched sprite keeps its batch node's texture: nothing happens.
    void setTexture(CCTexture2D* texture) override;
    CCTexture2D* getTexture() const override { return m_pobTexture; }
    bool isGrayScale() const override;
    void setGrayScale(bool grayScale) override;
    ccColor4F getColorShift() const override { return m_sColorShift; }
    // All zero: the plain program; else the colour-shift program with the colour in "u_color".
    void setColorShift(const ccColor4F& shift) override;

    // Without a texture: false, nothing changed.
    virtual bool initWithTexture(CCTexture2D* texture);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    // The init the others end in; rect in points. The texture may be null.
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    // A null frame: false.
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* name);
    // The image through the texture cache; one that cannot be loaded: false, nothing changed.
    virtual bool initWithFile(const char* file);
    virtual bool initWithFile(const char* file, const CCRect& rect);

    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    virtual void setVertexRect(const CCRect& rect) { m_obRect = rect; }

    virtual void setDisplayFrame(CCSpriteFrame* frame);
    virtual bool isFrameDisplayed(CCSpriteFrame* frame) const;
    // A new autoreleased frame of what the sprite shows.
    virtual CCSpriteFrame* displayFrame() const;

    virtual CCSpriteBatchNode* getBatchNode() const { return m_pobBatchNode; }
    virtual void setBatchNode(CCSpriteBatchNode* batchNode);
    // Frame index of the cached animation of the name; an unknown name or index is ignored.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, unsigned int index);
    // The program of the name and its "_AlphaAtlas" twin; the same program again: nothing.
    virtual void setShaderProgramByName(const char* name);
    virtual void setTextureCoords(const CCRect& rect);
    virtual void updateBlendFunc();
    virtual void setReorderChildDirtyRecursively();

    void draw() override;
    // Batched sprites: recomputes a dirty quad in batch space and writes it into the atlas.
    void updateTransform() override;
    using CCNode::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;
    void sortAllChildren() override;
    // Exact sprites outside a batch copy themselves (see CCNode::copyTree).
    CCNode* copyTree() const override;
    void setVertexZ(float vertexZ) override;
    void setRotation(float rotation) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    using CCNode::setPosition;
    void setPosition(const CCPoint& position) override;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setVisible(bool visible) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;

    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }
    const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }
    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int index) { m_uAtlasIndex = index; }
    CCTextureAtlas* getTextureAtlas() const { return m_pobTextureAtlas; }
    void setTextureAtlas(CCTextureAtlas* atlas) { m_pobTextureAtlas = atlas; }
    bool isFlipX() const { return m_bFlipX; }
    void setFlipX(bool flipX);
    bool isFlipY() const { return m_bFlipY; }
    void setFlipY(bool flipY);
    // Whether an invisible ancestor below the batch node collapsed the quad.
    bool isShouldBeHidden() const { return m_bShouldBeHidden; }
    int getColorShiftLocation() const { return m_nColorShiftLocation; }

protected:
    // Writes colour and opacity into the quad, and into the atlas when batched.
    void updateColor();
    // Batched: marks the sprite and its sprite descendants dirty after a transform change.
    void setDirtyAfterTransformChange();
    // Self-rendered vertex positions from the offset and the rect.
    void setSelfRenderedVertices();

    uint8_t m_nOpacity = 255;
    ccColor3B m_sColor = {255, 255, 255};         // multiplied by the opacity when opacityModifyRGB
    CCTextureAtlas* m_pobTextureAtlas = nullptr;  // the batch node's, not retained
    unsigned int m_uAtlasIndex = CCSpriteIndexNotInitialized;
    CCSpriteBatchNode* m_pobBatchNode = nullptr;  // not retained
    bool m_bDirty = false;
    bool m_bRecursiveDirty = false;
    bool m_bHasChildren = false;
    bool m_bShouldBeHidden = false;
    CCAffineTransform m_transformToBatch = CCAffineTransformMake(1, 0, 0, 1, 0, 0);
    ccBlendFunc m_sBlendFunc = {0, 0};
    CCTexture2D* m_pobTexture = nullptr;  // retained
    CCRect m_obRect;                      // points
    bool m_bRectRotated = false;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad = {};
    ccColor3B m_sColorUnmodified = {255, 255, 255};
    bool m_bOpacityModifyRGB = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    ccColor4F m_sColorShift = {0, 0, 0, 0};
    int m_nColorShiftLocation = -1;  // of "u_color" in the program in use; -1: nothing uploaded
    CCProgramChoice m_programs;      // the program in use is one of them
};
