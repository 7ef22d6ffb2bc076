// A scene drawn offscreen at one pixel a design point over an area of the design, whatever the
// size of the surface the test runs on: what a player sees of that area on a screen of the
// design's own size. The legibility readings run on a quarter-size surface, where a label's
// strokes are a fraction of a pixel wide and no colour of it shows as it is drawn.
//
// Drawing goes to a frame buffer of its own; the surface's frame buffer, viewport and the GL
// view's scales are as they were after each draw. Main thread, with the director's context
// current; the object owns its GL buffers and frees them at its end.
#pragma once
#include <cstdint>

#include "engine/core/CCGeometry.h"
#include "tools/pack/RgbaImage.h"

class CCNode;

class PointFrame {
public:
    // An area of the design (whole points), as the director's view shows it.
    explicit PointFrame(const CCRect& area);
    ~PointFrame();
    PointFrame(const PointFrame&) = delete;
    PointFrame& operator=(const PointFrame&) = delete;

    // False when the GL context offers no frame buffer of that size.
    bool ok() const { return m_complete; }
    const CCRect& area() const { return m_area; }

    // The scene and the director's notification node drawn as a frame draws them, without
    // a step of time; rows from the top, the area's top left the first pixel.
    RgbaImage draw(CCNode* scene) const;
    // The same into the image, whose pixels are reused when it has the area's size already (a
    // reading draws the design's size over and over: fresh pages each time cost more than the
    // drawing). Only the part given (in world points) is drawn anew; the image keeps what it
    // held elsewhere.
    void draw(CCNode* scene, RgbaImage& into, const CCRect& part) const;

private:
    CCRect m_area;
    int m_width = 0;
    int m_height = 0;
    uint32_t m_frameBuffer = 0;
    uint32_t m_colour = 0;
    uint32_t m_depthStencil = 0;
    bool m_complete = false;
};
