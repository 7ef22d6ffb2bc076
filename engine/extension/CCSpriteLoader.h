#pragma once
#include "engine/extension/CCRGBALoader.h"

// Makes an empty CCSprite; knows its frame, flips, colour, opacity and blend function.
class CCSpriteLoader : public CCRGBALoader<CCNodeLoader> {
public:
    static CCSpriteLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applySpriteFrame(CCNode* node, CCNode* parent, CCString* name, CCSpriteFrame* frame,
                          CCBReader* reader) override;
    void applyFlip(CCNode* node, CCNode* parent, CCString* name, bool flipX, bool flipY,
                   CCBReader* reader) override;
};
