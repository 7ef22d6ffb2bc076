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

// The interface of nodes that show a text (labels, text fields); buttons and the layout
// reader set their titles through it without knowing the label's class.
class CCLabelProtocol {
public:
    virtual void setString(const char* text) = 0;
    virtual const char* getString() const = 0;
    virtual ~CCLabelProtocol() = default;
};

class CCTexture2D;

// The interface of nodes drawn with one texture (sprites, batches, particle systems).
class CCTextureProtocol : public CCBlendProtocol {
public:
    virtual CCTexture2D* getTexture() const = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

// Switches a node between its plain and its grey-scale program; buttons, covers and unit
// sprites reach sprites and batches through it without knowing their class.
class CCGrayScaleProtocol {
public:
    virtual bool isGrayScale() const = 0;
    virtual void setGrayScale(bool grayScale) = 0;

protected:
    ~CCGrayScaleProtocol() = default;
};

// A colour that the colour-shift program adds to a node's texture colour; all zero is none.
class CCColorShiftProtocol {
public:
    virtual ccColor4F getColorShift() const = 0;
    virtual void setColorShift(const ccColor4F& shift) = 0;

protected:
    ~CCColorShiftProtocol() = default;
};
