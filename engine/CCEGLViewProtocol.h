#pragma once
#include <vector>

#include "engine/core/CCGeometry.h"

class EGLTouchDelegate;
class CCSet;
class CCTouch;

// How the design resolution is fitted onto the drawable surface.
enum ResolutionPolicy {
    kResolutionExactFit = 0,  // each axis scaled on its own
    kResolutionNoBorder = 1,  // one scale, the larger: fills the surface and crops
    kResolutionShowAll = 2,   // one scale, the smaller: shows everything and leaves borders
    kResolutionUnKnown = 3,   // not set; handled like exact fit
};

// The engine's picture of the screen, free of any platform: maps the game's design resolution
// onto the drawable surface (scales, viewport, visible region), converts viewport and scissor
// requests from design points to surface pixels, keeps the stack of nested scissor rectangles,
// and turns the platform's raw touches into engine touches with slot numbers 0 to 4, which it
// hands to its touch delegate (not owned). A platform view derives from it and supplies the
// surface. The touch slots are process-wide: there is one view.
class CCEGLViewProtocol {
public:
    // Simultaneous touches the view tracks; a further finger is not reported at all.
    static constexpr int kMaxTouches = 5;
    // Size of the view-name field, terminator included.
    static constexpr int kViewNameSize = 50;

    CCEGLViewProtocol() = default;
    CCEGLViewProtocol(const CCEGLViewProtocol&) = delete;
    CCEGLViewProtocol& operator=(const CCEGLViewProtocol&) = delete;
    virtual ~CCEGLViewProtocol() = default;

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;

    // The drawable surface in pixels.
    virtual const CCSize& getFrameSize() const { return m_obScreenSize; }
    // Sets the frame size and the design resolution size alike.
    virtual void setFrameSize(float width, float height);
    // The part of the design area that the surface shows, with whole-point edges.
    virtual CCSize getVisibleSize() const;
    virtual CCPoint getVisibleOrigin() const;
    // Fits the design area onto the frame under the policy and gives the director its window
    // size; a zero side is ignored.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const CCSize& getDesignResolutionSize() const { return m_obDesignResolutionSize; }
    virtual void setTouchDelegate(EGLTouchDelegate* delegate) { m_pDelegate = delegate; }
    // GL's viewport and scissor from a rectangle in design points.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    // Clips to the intersection of the rectangle and every enclosing one. The caller switches
    // the scissor test on before the first push.
    virtual void pushScissorInPoints(float x, float y, float w, float h);
    // Back to the enclosing rectangle; the last pop switches the scissor test off.
    virtual void popScissor();
    // Copies a non-empty name, cut to fit its field; null or empty leaves the name unchanged.
    virtual void setViewName(const char* name);
    // One platform event each: `count` touches named by platform ids, positions in surface
    // pixels with the origin at the top left.
    virtual void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesCancel(int count, const int ids[], const float xs[],
                                     const float ys[]);
    // Overrides of the scales and viewport-origin factor that the viewport and scissor
    // conversions use; 0 or less means none.
    virtual void setViewPortScale(float x, float y);
    virtual void setViewPortOriginFactor(float x, float y);

    const CCRect& getViewPortRect() const { return m_obViewPortRect; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }
    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }
    const char* getViewName() const { return m_szViewName; }
    // The scissor rectangles in design points, innermost last.
    const std::vector<CCRect>& getScissorStack() const { return m_scissorStack; }

protected:
    // Both scales at once, as a platform view sets them from its surface's pixel density; the
    // next fitting of the design resolution computes them again.
    void setScale(float x, float y) {
        m_fScaleX = x;
        m_fScaleY = y;
    }
    // The viewport in surface pixels, as a platform view places the design area itself; the next
    // fitting of the design resolution computes it again.
    void setViewPortRect(const CCRect& rect) { m_obViewPortRect = rect; }

private:
    // The scale and origin factor in effect for viewport and scissor conversions.
    float viewPortScaleX() const;
    float viewPortScaleY() const;
    float viewPortOriginFactorX() const;
    float viewPortOriginFactorY() const;
    // Moves the touch to a surface position, converted into design points.
    void placeTouch(CCTouch* touch, int slot, float x, float y) const;
    // Ends or cancels the touches of the event; their slots are freed.
    void collectEndedTouches(CCSet& touches, int count, const int ids[], const float xs[],
                             const float ys[]);

    EGLTouchDelegate* m_pDelegate = nullptr;  // not owned
    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    CCRect m_obViewPortRect;  // surface pixels, origin bottom left; negative when cropped
    char m_szViewName[kViewNameSize] = {};
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    ResolutionPolicy m_eResolutionPolicy = kResolutionUnKnown;
    float m_fViewPortScaleX = 0;
    float m_fViewPortScaleY = 0;
    float m_fViewPortOriginFactorX = 1.0f;
    float m_fViewPortOriginFactorY = 1.0f;
    std::vector<CCRect> m_scissorStack;
};
