#include "engine/extension/CCSpriteLoader.h"

#include "engine/core/CCString.h"
#include "engine/nodes/CCSprite.h"

CCSpriteLoader* CCSpriteLoader::loader() {
    return autoreleasedLoader<CCSpriteLoader>();
}

CCNode* CCSpriteLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCSprite::create();
}

void CCSpriteLoader::applySpriteFrame(CCNode* node, CCNode* parent, CCString* name,
                                      CCSpriteFrame* frame, CCBReader* reader) {
    if (!named(name, "displayFrame")) {
        CCNodeLoader::applySpriteFrame(node, parent, name, frame, reader);
        return;
    }
    if (frame) static_cast<CCSprite*>(node)->setDisplayFrame(frame);
}

void CCSpriteLoader::applyFlip(CCNode* node, CCNode* parent, CCString* name, bool flipX, bool flipY,
                               CCBReader* reader) {
    if (!named(name, "flip")) {
        CCNodeLoader::applyFlip(node, parent, name, flipX, flipY, reader);
        return;
    }
    static_cast<CCSprite*>(node)->setFlipX(flipX);
    static_cast<CCSprite*>(node)->setFlipY(flipY);
}
