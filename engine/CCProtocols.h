#pragma once
#include <cstdint>

#include "engine/core/ccTypes.h"

// The interface of nodes with a colour and an opacity (sprites, labels, colour layers, menus
// and their items); fade and tint actions reach their node through it.
class CCRGBAProtocol {
public:
    virtual void setColor(const ccColor3B& color) = 0;
    virtual ccColor3B getColor() const = 0;
    virtual uint8_t getOpacity() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    // Whether the opacity is multiplied into the colour when drawing.
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() const = 0;
    virtual ~CCRGBAProtocol() = default;
};

// The interface of nodes that choose how they blend into what is drawn below them.
class CCBlendProtocol {
public:
    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc() const = 0;
    virtual ~CCBlendProtocol() = default;
};
