#pragma once
#include <cstdint>

#include "engine/CCAccelerometer.h"
#include "engine/CCKeypadDelegate.h"
#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/CCTouchDelegateProtocol.h"
#include "engine/core/ccTypes.h"

// How a layer takes touches: all at once as a standard receiver, or one by one as a targeted
// receiver that claims and swallows them.
enum {
    kCCTouchesAllAtOnce = 0,
    kCCTouchesOneByOne = 1,
};

// A node that can receive input: touches, acceleration and the keypad. While it is on the
// running scene and its touch input is on, it is registered with the director's touch
// dispatcher (which then retains it); likewise with the accelerometer and the keypad
// dispatcher. Centred on its position and, once initialised, as large as the window.
class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
public:
    CCLayer();
    static CCLayer* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Claims every touch it is offered.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override { return true; }
    void didAccelerate(CCAcceleration* acceleration) override {}
    // Registers as the touch mode says; subclasses register differently.
    virtual void registerWithTouchDispatcher();

    bool isTouchEnabled() const { return m_bTouchEnabled; }
    void setTouchEnabled(bool enabled);
    int getTouchMode() const { return m_nTouchMode; }
    // A change while touch is on registers again under the new mode.
    void setTouchMode(int mode);
    int getTouchPriority() const { return m_nTouchPriority; }
    // A change while touch is on registers again under the new priority.
    void setTouchPriority(int priority);
    bool isAccelerometerEnabled() const { return m_bAccelerometerEnabled; }
    void setAccelerometerEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_bKeypadEnabled; }
    void setKeypadEnabled(bool enabled);

protected:
    bool m_bTouchEnabled = false;
    bool m_bAccelerometerEnabled = false;
    bool m_bKeypadEnabled = false;
    int m_nTouchPriority = 0;
    int m_nTouchMode = kCCTouchesAllAtOnce;
};

// A layer that fills its content rectangle with one colour and opacity, blended over what lies
// below. Made with init it covers the window in opaque black.
class CCLayerColor : public CCLayer, public CCRGBAProtocol, public CCBlendProtocol {
public:
    CCLayerColor();
    static CCLayerColor* create();
    static CCLayerColor* createWithColor(const ccColor4B& color);

    bool init() override;
    virtual bool initWithColor(const ccColor4B& color, float width, float height);
    virtual bool initWithColor(const ccColor4B& color);

    uint8_t getOpacity() const override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    ccColor3B getColor() const override { return m_tColor; }
    void setColor(const ccColor3B& color) override;
    ccBlendFunc getBlendFunc() const override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    void setOpacityModifyRGB(bool value) override {}
    bool isOpacityModifyRGB() const override { return false; }

    void setContentSize(const CCSize& size) override;
    void draw() override;

    // The corners bottom-left, bottom-right, top-left, top-right.
    const ccVertex2F* getSquareVertices() const { return m_pSquareVertices; }
    const ccColor4F* getSquareColors() const { return m_pSquareColors; }

protected:
    // Recomputes the corner colours from the colour and opacity.
    virtual void updateColor();

    ccVertex2F m_pSquareVertices[4] = {};
    ccColor4F m_pSquareColors[4] = {};
    uint8_t m_cOpacity = 255;
    ccColor3B m_tColor = {0, 0, 0};
    ccBlendFunc m_tBlendFunc;
};

// A colour layer whose corners run from a start colour (the layer's colour) to an end colour
// along a direction vector; by default from the top edge down to the bottom edge. With
// compressed interpolation a diagonal vector still reaches both colours exactly at the corners.
class CCLayerGradient : public CCLayerColor {
public:
    static CCLayerGradient* create();

    bool init() override;
    using CCLayerColor::initWithColor;
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& vector);

    ccColor3B getStartColor() const { return m_tColor; }
    void setStartColor(const ccColor3B& color) { setColor(color); }
    ccColor3B getEndColor() const { return m_endColor; }
    void setEndColor(const ccColor3B& color);
    uint8_t getStartOpacity() const { return m_cStartOpacity; }
    void setStartOpacity(uint8_t opacity);
    uint8_t getEndOpacity() const { return m_cEndOpacity; }
    void setEndOpacity(uint8_t opacity);
    const CCPoint& getVector() const { return m_AlongVector; }
    void setVector(const CCPoint& vector);
    bool isCompressedInterpolation() const { return m_bCompressedInterpolation; }
    void setCompressedInterpolation(bool compressed);

protected:
    void updateColor() override;

    ccColor3B m_endColor = {0, 0, 0};
    uint8_t m_cStartOpacity = 0;
    uint8_t m_cEndOpacity = 0;
    CCPoint m_AlongVector;
    bool m_bCompressedInterpolation = false;
};
