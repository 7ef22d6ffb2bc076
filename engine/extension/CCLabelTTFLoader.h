#pragma once
#include "engine/extension/CCNodeLoader.h"

// Makes an empty CCLabelTTF; knows its colour, opacity, blend function, font, text, size,
// alignments and dimensions. The text is replaced by the node text map's entry for the node's
// path when there is one.
class CCLabelTTFLoader : public CCNodeLoader {
public:
    static CCLabelTTFLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                     CCBReader* reader) override;
    void applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                   CCBReader* reader) override;
    void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name, const ccBlendFunc& value,
                            CCBReader* reader) override;
    void applyFontName(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                       CCBReader* reader) override;
    void applyText(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                   CCBReader* reader) override;
    void applyScaledFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                          CCBReader* reader) override;
    void applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name, int value,
                            CCBReader* reader) override;
    void applySize(CCNode* node, CCNode* parent, CCString* name, const CCSize& value,
                   CCBReader* reader) override;
};

// The text of a label at the reader's node path: the node text map's entry, or the file's.
const char* layoutLabelText(CCString* fileText, CCBReader* reader);
