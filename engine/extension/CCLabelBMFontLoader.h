#pragma once
#include "engine/extension/CCNodeLoader.h"

// Makes an empty CCLabelBMFont; knows its colour, opacity, blend function, font file and text,
// which the node text map replaces as a text label's.
class CCLabelBMFontLoader : public CCNodeLoader {
public:
    static CCLabelBMFontLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                     CCBReader* reader) override;
    void applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                   CCBReader* reader) override;
    void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name, const ccBlendFunc& value,
                            CCBReader* reader) override;
    void applyFontFile(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                       CCBReader* reader) override;
    void applyText(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                   CCBReader* reader) override;
};
