#pragma once
#include "engine/extension/CCNodeLoader.h"

// The base of control loaders: knows the enabled and selected flags and the control's handler;
// makes no node.
class CCControlLoader : public CCNodeLoader {
protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override = 0;
    void applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                    CCBReader* reader) override;
    void applyControlCallback(CCNode* node, CCNode* parent, CCString* name,
                              const BlockCCControlData* block, CCBReader* reader) override;
};

// Makes an empty CCControlButton; knows its titles, title fonts, sizes and colours, its
// backgrounds by state, its label anchor, preferred size and zoom on touch.
class CCControlButtonLoader : public CCControlLoader {
public:
    static CCControlButtonLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                    CCBReader* reader) override;
    void applyString(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                     CCBReader* reader) override;
    void applyFontName(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                       CCBReader* reader) override;
    void applyScaledFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                          CCBReader* reader) override;
    void applyPoint(CCNode* node, CCNode* parent, CCString* name, const CCPoint& value,
                    CCBReader* reader) override;
    void applySize(CCNode* node, CCNode* parent, CCString* name, const CCSize& value,
                   CCBReader* reader) override;
    void applySpriteFrame(CCNode* node, CCNode* parent, CCString* name, CCSpriteFrame* frame,
                          CCBReader* reader) override;
    void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                     CCBReader* reader) override;
};
