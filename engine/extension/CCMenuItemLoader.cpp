/*
 * Connects menu items to their callbacks, sets their enabled flag and gives image items their
 * frames. The base class handles what menu items share, while the image loader adds creation and
 * the three frames.
 */
#include "engine/extension/CCMenuItemLoader.h"

#include "engine/core/CCString.h"
#include "engine/nodes/CCMenuItem.h"

void CCMenuItemLoader::applyMenuCallback(CCNode* node, CCNode* parent, CCString* name,
                                         const BlockData* block, CCBReader* reader) {
    if (!named(name, "block")) {
        CCNodeLoader::applyMenuCallback(node, parent, name, block, reader);
        return;
    }
    // A null block means that no handler was resolved. The name is still a known one, so the item
    // keeps its current target and nothing is logged.
    if (block) static_cast<CCMenuItem*>(node)->setTarget(block->target, block->selector);
}

void CCMenuItemLoader::applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                                  CCBReader* reader) {
    if (named(name, "isEnabled"))
        static_cast<CCMenuItem*>(node)->setEnabled(value);
    else
        CCNodeLoader::applyCheck(node, parent, name, value, reader);
}

CCMenuItemImageLoader* CCMenuItemImageLoader::loader() {
    return autoreleasedLoader<CCMenuItemImageLoader>();
}

CCNode* CCMenuItemImageLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCMenuItemImage::create();
}

void CCMenuItemImageLoader::applySpriteFrame(CCNode* node, CCNode* parent, CCString* name,
                                             CCSpriteFrame* frame, CCBReader* reader) {
    auto* item = static_cast<CCMenuItemImage*>(node);
    // Each name is matched before its frame is tested, so a missing frame leaves the item
    // unchanged and does not reach the base as an unexpected property.
    if (named(name, "normalSpriteFrame")) {
        if (frame) item->setNormalSpriteFrame(frame);
    } else if (named(name, "selectedSpriteFrame")) {
        if (frame) item->setSelectedSpriteFrame(frame);
    } else if (named(name, "disabledSpriteFrame")) {
        if (frame) item->setDisabledSpriteFrame(frame);
    } else {
        CCMenuItemLoader::applySpriteFrame(node, parent, name, frame, reader);
    }
}
