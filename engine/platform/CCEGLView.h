#pragma once
#include <optional>

#include "engine/CCEGLViewProtocol.h"

// The GL view of this platform: the platform-free view over the shared surface view
// (EAGLView), which must exist before the first sharedOpenGLView. It presents frames through
// the surface view, opens and closes the keyboard there, names the window after the view, and
// follows the surface when the window changes size. The director owns it once it is installed
// (CCDirector::setOpenGLView); it must not outlive the surface view.
class CCEGLView : public CCEGLViewProtocol {
public:
    // The one view, made on first use with the surface view's size in pixels as its frame.
    static CCEGLView* sharedOpenGLView();
    // The one view when it exists, else null; never makes one.
    static CCEGLView* existingOpenGLView();

    ~CCEGLView() override;

    // Stops the display link and takes the window off the screen.
    void end() override;
    bool isOpenGLReady() override;
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    // Also the window's title.
    void setViewName(const char* name) override;
    // Pixels per design point on both axes; the surface view is asked to lay itself out again
    // (on the event loop's next round), which fits the design resolution to the surface anew.
    // Always true.
    virtual bool setContentScaleFactor(float factor);

    // A fit of the design area to the frame from scratch; a visible area kept through earlier
    // changes of the surface is forgotten.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) override;
    // The kept visible area once the surface has changed under the no-border policy; else as the
    // policy computes it.
    CCSize getVisibleSize() const override;
    CCPoint getVisibleOrigin() const override;

    // The surface is now `width` x `height` pixels: the frame follows. Under the no-border policy
    // the part of the design area that was visible before the first change stays the visible
    // part, whole and centred, at the largest scale that fits the new surface (borders fill the
    // rest): the screens built so far were laid out against it and cannot be laid out again, and
    // a crop to the new shape would cut their edge rows off (a maximised window). Under any
    // other policy the design area is fitted again as the policy says. A surface with a zero
    // side changes nothing.
    void surfaceResized(float width, float height);

private:
    CCEGLView();

    std::optional<CCRect> m_keptVisibleArea;  // design points; set by the first resize
};
