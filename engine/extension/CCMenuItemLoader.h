#pragma once
#include "engine/extension/CCNodeLoader.h"

// The base of menu-item loaders: knows the item's handler and enabled flag; makes no node.
class CCMenuItemLoader : public CCNodeLoader {
protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override = 0;
    void applyMenuCallback(CCNode* node, CCNode* parent, CCString* name, const BlockData* block,
                           CCBReader* reader) override;
    void applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                    CCBReader* reader) override;
};

// Makes an empty CCMenuItemImage; knows its normal, selected and disabled frames.
class CCMenuItemImageLoader : public CCMenuItemLoader {
public:
    static CCMenuItemImageLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applySpriteFrame(CCNode* node, CCNode* parent, CCString* name, CCSpriteFrame* frame,
                          CCBReader* reader) override;
};
