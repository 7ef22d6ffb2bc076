/*
 * Draws many sprites that share one texture with a single atlas, each sprite in the tree owning
 * one quad. m_pobDescendants lists the sprites in parallel with the quads: entry i belongs to quad
 * i and to the sprite whose atlas index is i. appendChild adds at the end, removeSpriteFromAtlas
 * closes the gap, and swap keeps list, quads and indices in step. visit() first sorts the tree,
 * which assigns the indices in drawing order, and draw() then has the sprites refresh their dirty
 * quads before the atlas is drawn.
 */
#include "engine/nodes/CCSpriteBatchNode.h"

#include <climits>
#include <utility>

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/kmGL.h"

CCSpriteBatchNode::~CCSpriteBatchNode() {
    // Sprites kept elsewhere must not reach for this batch node or its atlas any more.
    if (m_pobDescendants) {
        for (CCObject* object : *m_pobDescendants)
            static_cast<CCSprite*>(object)->setBatchNode(nullptr);
        m_pobDescendants->release();
    }
    if (m_pobTextureAtlas) m_pobTextureAtlas->release();
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* texture,
                                                        unsigned int capacity) {
    auto* batch = new CCSpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* file, unsigned int capacity) {
    CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    // A capacity of 0 asks for the default.
    const unsigned int rooms = capacity ? capacity : kDefaultSpriteBatchCapacity;
    auto* atlas = new CCTextureAtlas();
    // The new atlas is set up before the old one is released, so a failure here leaves the old
    // atlas in place.
    if (!atlas->initWithTexture(texture, rooms)) {
        atlas->release();
        return false;
    }
    if (m_pobTextureAtlas) m_pobTextureAtlas->release();
    m_pobTextureAtlas = atlas;
    updateBlendFunc();

    if (m_pChildren) m_pChildren->release();
    m_pChildren = new CCArray(rooms);
    if (m_pobDescendants) m_pobDescendants->release();
    m_pobDescendants = new CCArray(rooms);

    setShaderProgramByName(kCCShader_PositionTextureColor);
    return true;
}

// ---- texture, blending, programs ----

CCTexture2D* CCSpriteBatchNode::getTexture() const {
    return m_pobTextureAtlas->getTexture();
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
    m_pobTextureAtlas->setTexture(texture);
    updateBlendFunc();
    setShaderProgram(m_programs.forTexture(texture));
}

// initWithTexture first sets the factors for premultiplied alpha; this replaces them when the
// texture is missing or not premultiplied.
void CCSpriteBatchNode::updateBlendFunc() {
    CCTexture2D* texture = m_pobTextureAtlas->getTexture();
    if (!texture || !texture->hasPremultipliedAlpha())
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void CCSpriteBatchNode::setShaderProgramByName(const char* name) {
    if (!m_programs.choose(name)) return;
    setShaderProgram(m_programs.forTexture(m_pobTextureAtlas->getTexture()));
}

bool CCSpriteBatchNode::isGrayScale() const {
    return m_programs.holds(kCCShader_PositionTextureColorGrayScale);
}

void CCSpriteBatchNode::setGrayScale(bool grayScale) {
    setShaderProgramByName(grayScale ? kCCShader_PositionTextureColorGrayScale
                                     : kCCShader_PositionTextureColor);
}

// ---- children ----

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite) {
        CCLog("engine: a sprite batch node takes only sprites as children; child ignored");
        return;
    }
    // Asked first, because a full atlas refuses the sprite and it must then not become a child.
    if (!appendChild(sprite)) return;
    CCNode::addChild(child, zOrder, tag);
}

namespace {
// The quads the sprite and its sprite descendants take in the atlas.
unsigned int quadsOf(CCSprite* sprite) {
    unsigned int count = 1;
    if (CCArray* children = sprite->getChildren())
        for (CCObject* child : *children)
            if (auto* childSprite = dynamic_cast<CCSprite*>(child)) count += quadsOf(childSprite);
    return count;
}
}  // namespace

bool CCSpriteBatchNode::appendChild(CCSprite* sprite) {
    // Room for the whole subtree is made first, so that it is never placed in part.
    const unsigned int needed = m_pobTextureAtlas->getTotalQuads() + quadsOf(sprite);
    if (needed > kCCTextureAtlasMaxQuads) {
        CCLog("engine: sprite batch full at %u quads; sprite refused",
              m_pobTextureAtlas->getTotalQuads());
        return false;
    }
    // The quad goes to the end of the atlas, which need not be its place in drawing order, so the
    // next visit has to sort.
    m_bReorderChildDirty = true;
    sprite->setBatchNode(this);
    // The quad inserted below may still hold self-rendered corners; being dirty, it is moved to
    // batch space by updateTransform before drawing.
    sprite->setDirty(true);

    while (m_pobTextureAtlas->getTotalQuads() >= m_pobTextureAtlas->getCapacity()) {
        const unsigned int capacity = m_pobTextureAtlas->getCapacity();
        // Grows by about a third: 29 becomes 30 * 4 / 3 = 40. The + 1 keeps small sizes growing,
        // since 2 * 4 / 3 would stay at 2, while (2 + 1) * 4 / 3 gives 4. The limit still leaves
        // room, because the total was checked against it above.
        unsigned int grown = (capacity + 1) * 4 / 3;
        if (grown > kCCTextureAtlasMaxQuads) grown = kCCTextureAtlasMaxQuads;
        if (!m_pobTextureAtlas->resizeCapacity(grown)) {
            CCLog("engine: sprite batch could not grow past %u quads; sprite refused", capacity);
            sprite->setBatchNode(nullptr);
            return false;
        }
    }

    m_pobDescendants->addObject(sprite);
    // The sprite was just added last, so its list position is also the index of the new last quad.
    const unsigned int index = m_pobDescendants->count() - 1;
    sprite->setAtlasIndex(index);
    m_pobTextureAtlas->insertQuad(sprite->getQuad(), index);

    if (CCArray* children = sprite->getChildren())
        for (CCObject* child : *children)
            if (auto* childSprite = dynamic_cast<CCSprite*>(child)) appendChild(childSprite);
    return true;
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
    if (!child || !m_pChildren || !m_pChildren->containsObject(child)) return;
    // Goes before the base call, while the child list still holds the sprite.
    removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite) {
    const unsigned int position = m_pobDescendants->indexOfObject(sprite);
    if (position == UINT_MAX) return;  // not batched here: nothing in the atlas is its
    // The quad is removed before setBatchNode(nullptr), which resets the atlas index needed here.
    m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->setBatchNode(nullptr);

    // The descendants after it move down one place, as their quads did.
    sprite->retain();
    m_pobDescendants->removeObjectAtIndex(position);
    const unsigned int count = m_pobDescendants->count();
    // With A, B, C, D at 0 to 3, removing B leaves C with index 1 and D with 2.
    for (unsigned int i = position; i < count; ++i) {
        auto* later = static_cast<CCSprite*>(m_pobDescendants->objectAtIndex(i));
        later->setAtlasIndex(later->getAtlasIndex() - 1);
    }

    // Each child looks up its position anew, so the shifts made above are already taken into
    // account.
    if (CCArray* children = sprite->getChildren())
        for (CCObject* child : *children)
            if (auto* childSprite = dynamic_cast<CCSprite*>(child))
                removeSpriteFromAtlas(childSprite);
    sprite->release();
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Covers grandchildren too, and runs before the lists let go of the sprites, so that one kept
    // elsewhere no longer points at this atlas.
    for (CCObject* object : *m_pobDescendants)
        static_cast<CCSprite*>(object)->setBatchNode(nullptr);
    CCNode::removeAllChildrenWithCleanup(cleanup);
    m_pobDescendants->removeAllObjects();
    m_pobTextureAtlas->removeAllQuads();
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder) {
    if (!child || zOrder == child->getZOrder()) return;
    CCNode::reorderChild(child, zOrder);
}

// ---- ordering ----

void CCSpriteBatchNode::sortAllChildren() {
    if (!m_bReorderChildDirty) return;
    const bool hasChildren = m_pChildren->count() > 0;
    CCNode::sortAllChildren();
    if (hasChildren) {
        // Every level must be in z order before the indices are given out, as updateAtlasIndex
        // relies on it. Numbering starts at 0 and runs on through all the children.
        for (CCObject* child : *m_pChildren) static_cast<CCSprite*>(child)->sortAllChildren();
        unsigned int index = 0;
        for (CCObject* child : *m_pChildren)
            updateAtlasIndex(static_cast<CCSprite*>(child), &index);
    }
    m_bReorderChildDirty = false;
}

// Gives the subtree consecutive indices in drawing order: children with negative z, the sprite
// itself, then the rest. With children A at z -1 and B at z 0, starting at 0, A gets 0, the sprite
// 1 and B 2.
void CCSpriteBatchNode::updateAtlasIndex(CCSprite* sprite, unsigned int* index) {
    auto place = [&](CCSprite* placed) {
        const unsigned int old = placed->getAtlasIndex();
        placed->setAtlasIndex(*index);
        placed->setOrderOfArrival(0);
        // Slots below *index are already final, so the old index is never smaller and the swap
        // disturbs none of them.
        if (old != *index) swap(old, *index);
        ++*index;
    };

    CCArray* children = sprite->getChildren();
    if (!children || children->count() == 0) {
        place(sprite);
        return;
    }
    bool placed = false;
    // The children are sorted, so if the first is not negative none is, and the sprite goes before
    // them all.
    if (static_cast<CCNode*>(children->objectAtIndex(0))->getZOrder() >= 0) {
        place(sprite);
        placed = true;
    }
    for (CCObject* object : *children) {
        auto* child = dynamic_cast<CCSprite*>(object);
        if (!child) continue;
        if (!placed && child->getZOrder() >= 0) {
            place(sprite);
            placed = true;
        }
        updateAtlasIndex(child, index);
    }
    // All child sprites were negative, so the sprite is drawn over them.
    if (!placed) place(sprite);
}

void CCSpriteBatchNode::swap(unsigned int oldIndex, unsigned int newIndex) {
    const unsigned int count = m_pobDescendants->count();
    if (oldIndex >= count || newIndex >= count) return;
    CCObject** items = m_pobDescendants->data.items;
    std::swap(items[oldIndex], items[newIndex]);

    ccV3F_C4B_T2F_Quad* quads = m_pobTextureAtlas->getQuads();
    std::swap(quads[oldIndex], quads[newIndex]);
    // The sprite pushed out of newIndex now sits at oldIndex and must be told; the caller has set
    // the other one's index. In X, Y, Z, moving Z from 2 to 0 gives Z, Y, X, and X gets index 2.
    static_cast<CCSprite*>(items[oldIndex])->setAtlasIndex(oldIndex);
}

// ---- drawing ----

void CCSpriteBatchNode::visit() {
    if (!m_bVisible) return;
    kmGLPushMatrix();
    // Sorting comes before drawing because the quads are drawn in atlas order. The sprites' own
    // visit and draw are not called from here.
    sortAllChildren();
    transform();
    draw();
    kmGLPopMatrix();
    m_nOrderOfArrival = 0;
}

void CCSpriteBatchNode::draw() {
    if (m_pobTextureAtlas->getTotalQuads() == 0 || !m_pShaderProgram) return;
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformForModelViewProjectionMatrix();
    // Writes dirty quads into the atlas, so it must come before drawQuads. As the corners are in
    // batch space, the one matrix set above serves all sprites.
    for (CCObject* child : *m_pChildren) static_cast<CCSprite*>(child)->updateTransform();
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_pobTextureAtlas->drawQuads();
}
