#pragma once
#include "engine/extension/CCNodeLoader.h"

// Makes a CCScrollView with a 200 x 200 view and a container of its own; its "contentSize" is
// the view's size, and its "container" a nested layout that becomes the scrolled content.
class CCScrollViewLoader : public CCNodeLoader {
public:
    static CCScrollViewLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applySize(CCNode* node, CCNode* parent, CCString* name, const CCSize& value,
                   CCBReader* reader) override;
    void applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                    CCBReader* reader) override;
    void applyNestedLayout(CCNode* node, CCNode* parent, CCString* name, CCNode* root,
                           CCBReader* reader) override;
    void applyFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                    CCBReader* reader) override;
    void applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name, int value,
                            CCBReader* reader) override;
};
