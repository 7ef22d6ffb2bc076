#pragma once
#include "engine/extension/CCRGBALoader.h"

// Makes an empty CCLabelBMFont; knows its colour, opacity, blend function, font file and text,
// which the node text map replaces as a text label's.
class CCLabelBMFontLoader : public CCRGBALoader<CCNodeLoader> {
public:
    static CCLabelBMFontLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyFontFile(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                       CCBReader* reader) override;
    void applyText(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                   CCBReader* reader) override;
};
