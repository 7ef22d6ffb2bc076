/*
 * Fills a CCScale9Sprite from named properties handed over one at a time. Each apply method
 * handles or drops the names it knows and passes the others to CCNodeLoader. The sprite starts
 * empty, and applying the frame sets both its content size and its centre, so a preferred size
 * applied before the frame is replaced by the frame's own size.
 */
#include "engine/extension/CCScale9SpriteLoader.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCScale9Sprite.h"

namespace {

// The cast is unchecked; it holds for nodes that createCCNode made.
CCScale9Sprite* spriteOf(CCNode* node) {
    return static_cast<CCScale9Sprite*>(node);
}

}  // namespace

CCScale9SpriteLoader* CCScale9SpriteLoader::loader() {
    return autoreleasedLoader<CCScale9SpriteLoader>();
}

CCNode* CCScale9SpriteLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCScale9Sprite::create();
}

void CCScale9SpriteLoader::applySpriteFrame(CCNode* node, CCNode* parent, CCString* name,
                                            CCSpriteFrame* frame, CCBReader* reader) {
    if (!named(name, "spriteFrame")) {
        CCNodeLoader::applySpriteFrame(node, parent, name, frame, reader);
        return;
    }
    // A null frame leaves the sprite as it is. Otherwise the pieces are built anew around the
    // middle third.
    if (frame) spriteOf(node)->initWithSpriteFrame(frame);
}

void CCScale9SpriteLoader::applyColour(CCNode* node, CCNode* parent, CCString* name,
                                       const ccColor3B& value, CCBReader* reader) {
    if (named(name, "color"))
        spriteOf(node)->setColor(value);
    else
        CCNodeLoader::applyColour(node, parent, name, value, reader);
}

void CCScale9SpriteLoader::applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                                     CCBReader* reader) {
    if (named(name, "opacity"))
        spriteOf(node)->setOpacity(value);
    else
        CCNodeLoader::applyByte(node, parent, name, value, reader);
}

void CCScale9SpriteLoader::applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                              const ccBlendFunc& value, CCBReader* reader) {
    // Taking the name without acting on it keeps it from reaching the base loader.
    if (!named(name, "blendFunc"))
        CCNodeLoader::applyBlendFunction(node, parent, name, value, reader);
}

void CCScale9SpriteLoader::applySize(CCNode* node, CCNode* parent, CCString* name,
                                     const CCSize& value, CCBReader* reader) {
    // The spelling is part of the key: with another one the property would fall through to the
    // base loader.
    if (named(name, "preferedSize"))
        spriteOf(node)->setPreferredSize(value);
    else if (!named(name, "contentSize"))
        CCNodeLoader::applySize(node, parent, name, value, reader);
}

void CCScale9SpriteLoader::applyFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                                      CCBReader* reader) {
    // On a sprite that has its frame, an inset rebuilds the pieces but keeps the content size, so
    // insets may follow the preferred size.
    if (named(name, "insetLeft"))
        spriteOf(node)->setInsetLeft(value);
    else if (named(name, "insetTop"))
        spriteOf(node)->setInsetTop(value);
    else if (named(name, "insetRight"))
        spriteOf(node)->setInsetRight(value);
    else if (named(name, "insetBottom"))
        spriteOf(node)->setInsetBottom(value);
    else
        CCNodeLoader::applyFloat(node, parent, name, value, reader);
}
