/*
 * Creates a sprite without an image and then fills it in, one named property per call. Each apply
 * method handles a single name and hands other names to CCNodeLoader with the same arguments, so
 * the properties common to nodes still reach the base class.
 */
#include "engine/extension/CCSpriteLoader.h"

#include "engine/core/CCString.h"
#include "engine/nodes/CCSprite.h"

CCSpriteLoader* CCSpriteLoader::loader() {
    return autoreleasedLoader<CCSpriteLoader>();
}

CCNode* CCSpriteLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCSprite::create();
}

// The early return keeps a frame meant for another property away from the sprite.
void CCSpriteLoader::applySpriteFrame(CCNode* node, CCNode* parent, CCString* name,
                                      CCSpriteFrame* frame, CCBReader* reader) {
    if (!named(name, "displayFrame")) {
        CCNodeLoader::applySpriteFrame(node, parent, name, frame, reader);
        return;
    }
    // A null frame leaves the sprite as it was; the property still counts as handled and does not
    // go on to the base class.
    if (frame) static_cast<CCSprite*>(node)->setDisplayFrame(frame);
}

// One property carries both axes, and both are written each time: flipX true with flipY false
// mirrors the sprite horizontally and also clears an earlier vertical flip.
void CCSpriteLoader::applyFlip(CCNode* node, CCNode* parent, CCString* name, bool flipX, bool flipY,
                               CCBReader* reader) {
    if (!named(name, "flip")) {
        CCNodeLoader::applyFlip(node, parent, name, flipX, flipY, reader);
        return;
    }
    static_cast<CCSprite*>(node)->setFlipX(flipX);
    static_cast<CCSprite*>(node)->setFlipY(flipY);
}

void CCSpriteLoader::applyColour(CCNode* node, CCNode* parent, CCString* name,
                                 const ccColor3B& value, CCBReader* reader) {
    if (named(name, "color"))
        static_cast<CCSprite*>(node)->setColor(value);
    else
        CCNodeLoader::applyColour(node, parent, name, value, reader);
}

// Opacity arrives as one byte, so its range is 0 to 255 and no clamping is needed here.
void CCSpriteLoader::applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                               CCBReader* reader) {
    if (named(name, "opacity"))
        static_cast<CCSprite*>(node)->setOpacity(value);
    else
        CCNodeLoader::applyByte(node, parent, name, value, reader);
}

void CCSpriteLoader::applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                        const ccBlendFunc& value, CCBReader* reader) {
    if (named(name, "blendFunc"))
        static_cast<CCSprite*>(node)->setBlendFunc(value);
    else
        CCNodeLoader::applyBlendFunction(node, parent, name, value, reader);
}
