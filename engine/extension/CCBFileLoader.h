#pragma once
#include "engine/extension/CCNodeLoader.h"

// Makes the placeholder of a nested layout; its "ccbFile" property reads the nested file.
class CCBFileLoader : public CCNodeLoader {
public:
    static CCBFileLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyNestedLayout(CCNode* node, CCNode* parent, CCString* name, CCNode* root,
                           CCBReader* reader) override;
};
