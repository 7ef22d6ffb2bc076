#pragma once
#include "engine/extension/CCNodeLoader.h"

// Makes an empty CCScale9Sprite; knows its frame, colour, opacity, preferred size and insets.
// Its content size and blend function in a file are ignored: the preferred size sizes it.
class CCScale9SpriteLoader : public CCNodeLoader {
public:
    static CCScale9SpriteLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applySpriteFrame(CCNode* node, CCNode* parent, CCString* name, CCSpriteFrame* frame,
                          CCBReader* reader) override;
    void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                     CCBReader* reader) override;
    void applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                   CCBReader* reader) override;
    void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name, const ccBlendFunc& value,
                            CCBReader* reader) override;
    void applySize(CCNode* node, CCNode* parent, CCString* name, const CCSize& value,
                   CCBReader* reader) override;
    void applyFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                    CCBReader* reader) override;
};
