#pragma once
#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/extension/CCNodeLoader.h"

// The appliers that loaders of coloured nodes share (sprites, labels, colour layers): "color",
// "opacity" and "blendFunc" through the node's CCRGBAProtocol and CCBlendProtocol. Every other
// name, or a node without the protocol, goes on to Base.
template <typename Base>
class CCRGBALoader : public Base {
protected:
    void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                     CCBReader* reader) override {
        auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
        if (rgba && CCNodeLoader::named(name, "color"))
            rgba->setColor(value);
        else
            Base::applyColour(node, parent, name, value, reader);
    }
    void applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                   CCBReader* reader) override {
        auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
        if (rgba && CCNodeLoader::named(name, "opacity"))
            rgba->setOpacity(value);
        else
            Base::applyByte(node, parent, name, value, reader);
    }
    void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name, const ccBlendFunc& value,
                            CCBReader* reader) override {
        auto* blending = dynamic_cast<CCBlendProtocol*>(node);
        if (blending && CCNodeLoader::named(name, "blendFunc"))
            blending->setBlendFunc(value);
        else
            Base::applyBlendFunction(node, parent, name, value, reader);
    }
};
