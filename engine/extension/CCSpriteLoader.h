/*
 * Declares the loader that turns named properties into calls on a sprite; each override takes one
 * kind of value and leaves names it does not know to CCNodeLoader.
 */
#pragma once
#include "engine/extension/CCNodeLoader.h"

// Makes an empty CCSprite; knows its frame, flips, colour, opacity and blend function.
class CCSpriteLoader : public CCNodeLoader {
public:
    static CCSpriteLoader* loader();

protected:
    // The apply methods below cast their node to CCSprite without a check, so an override of this
    // has to return a CCSprite or a class derived from it.
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applySpriteFrame(CCNode* node, CCNode* parent, CCString* name, CCSpriteFrame* frame,
                          CCBReader* reader) override;
    void applyFlip(CCNode* node, CCNode* parent, CCString* name, bool flipX, bool flipY,
                   CCBReader* reader) override;
    void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                     CCBReader* reader) override;
    void applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                   CCBReader* reader) override;
    void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name, const ccBlendFunc& value,
                            CCBReader* reader) override;
};
