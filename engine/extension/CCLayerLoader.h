#pragma once
#include "engine/extension/CCNodeLoader.h"

// Makes a CCLayer; knows its touch and accelerometer switches.
class CCLayerLoader : public CCNodeLoader {
public:
    static CCLayerLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                    CCBReader* reader) override;
};

// Makes a CCLayerColor; knows its colour, opacity and blend function.
class CCLayerColorLoader : public CCLayerLoader {
public:
    static CCLayerColorLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                     CCBReader* reader) override;
    void applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                   CCBReader* reader) override;
    void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name, const ccBlendFunc& value,
                            CCBReader* reader) override;
};

// Makes a CCLayerGradient; knows its two colours and opacities, blend function and direction.
class CCLayerGradientLoader : public CCLayerLoader {
public:
    static CCLayerGradientLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                     CCBReader* reader) override;
    void applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                   CCBReader* reader) override;
    void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name, const ccBlendFunc& value,
                            CCBReader* reader) override;
    void applyPoint(CCNode* node, CCNode* parent, CCString* name, const CCPoint& value,
                    CCBReader* reader) override;
};

// Makes an empty CCMenu; its items come as children.
class CCMenuLoader : public CCLayerLoader {
public:
    static CCMenuLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
};
