#pragma once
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

    // The surface is now `width` x `height` pixels: the frame follows and the design area is
    // fitted to it again under the same policy. A surface with a zero side changes nothing.
    void surfaceResized(float width, float height);

private:
    CCEGLView();
};
