#pragma once
#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/ccTypes.h"
#include "engine/nodes/CCProgramChoice.h"

class CCArray;
class CCGLProgram;
class CCSprite;
class CCTexture2D;
class CCTextureAtlas;

// Room for sprites of a batch node made with capacity 0.
constexpr unsigned int kDefaultSpriteBatchCapacity = 29;

// Draws many sprites of one texture with one draw call. Its children and all their sprite
// descendants are batched sprites that keep their quads in the batch node's atlas, in drawing
// order: children of negative z before their parent, the others after it. The descendants
// array holds them in that order, so that descendant i has atlas index i. Children are sorted
// and dirty quads recomputed during the batch node's own visit and draw; the children are not
// visited. The atlas holds at most kCCTextureAtlasMaxQuads quads: a sprite that would need more
// is refused with a log. Grey scale of the batch node applies to all its sprites. The batch
// node owns its atlas and retains its descendants and both programs.
class CCSpriteBatchNode : public CCNode, public CCTextureProtocol, public CCGrayScaleProtocol {
public:
    ~CCSpriteBatchNode() override;

    // Autoreleased batch nodes; capacity 0 means kDefaultSpriteBatchCapacity.
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* texture, unsigned int capacity);
    // The texture through the texture cache; an image that cannot be loaded: null.
    static CCSpriteBatchNode* create(const char* file, unsigned int capacity);

    // False only when no atlas can be made.
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    CCTexture2D* getTexture() const override;
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() const override { return m_blendFunc; }
    bool isGrayScale() const override;
    void setGrayScale(bool grayScale) override;

    void visit() override;
    void draw() override;
    using CCNode::addChild;
    // Takes sprites only; anything else is refused with a log.
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;
    void sortAllChildren() override;

    // Places the sprite and its descendants at the end of the atlas, growing it when full.
    // False (nothing changed) when the atlas cannot grow.
    bool appendChild(CCSprite* sprite);
    // Takes the sprite and its descendants out of the atlas; later quads move down.
    void removeSpriteFromAtlas(CCSprite* sprite);
    // Gives the sprite and its descendants, depth first, the atlas index of their drawing
    // position from the running index on.
    void updateAtlasIndex(CCSprite* sprite, unsigned int* index);
    // Exchanges two descendants and their quads.
    void swap(unsigned int oldIndex, unsigned int newIndex);
    // Premultiplied textures keep the blend function; others get (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
    void updateBlendFunc();
    void reorderBatch(bool reorder) { m_bReorderChildDirty = reorder; }
    // The program of the name and its "_AlphaAtlas" twin; the same program again: nothing.
    void setShaderProgramByName(const char* name);

    CCTextureAtlas* getTextureAtlas() const { return m_pobTextureAtlas; }
    CCArray* getDescendants() const { return m_pobDescendants; }

private:
    CCTextureAtlas* m_pobTextureAtlas = nullptr;  // owned
    ccBlendFunc m_blendFunc = {0, 0};
    CCArray* m_pobDescendants = nullptr;  // every batched sprite, in atlas order, retained
    CCProgramChoice m_programs;           // the program in use is one of them
};
