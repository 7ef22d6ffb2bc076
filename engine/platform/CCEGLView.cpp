#include "engine/platform/CCEGLView.h"

#include "engine/platform/CCDirectorCaller.h"
#include "engine/platform/EAGLView.h"

namespace {
CCEGLView* s_sharedOpenGLView = nullptr;
}  // namespace

CCEGLView* CCEGLView::sharedOpenGLView() {
    if (!s_sharedOpenGLView) s_sharedOpenGLView = new CCEGLView();
    return s_sharedOpenGLView;
}

CCEGLView* CCEGLView::existingOpenGLView() {
    return s_sharedOpenGLView;
}

CCEGLView::CCEGLView() {
    const EAGLView* surface = EAGLView::sharedEGLView();
    setFrameSize(static_cast<float>(surface->getWidth()), static_cast<float>(surface->getHeight()));
}

CCEGLView::~CCEGLView() {
    if (s_sharedOpenGLView == this) s_sharedOpenGLView = nullptr;
}

void CCEGLView::end() {
    CCDirectorCaller::destroy();
    if (EAGLView* surface = EAGLView::sharedEGLView()) surface->removeFromSuperview();
}

bool CCEGLView::isOpenGLReady() {
    return EAGLView::sharedEGLView() != nullptr;
}

void CCEGLView::swapBuffers() {
    if (EAGLView* surface = EAGLView::sharedEGLView()) surface->swapBuffers();
}

void CCEGLView::setIMEKeyboardState(bool open) {
    EAGLView* surface = EAGLView::sharedEGLView();
    if (!surface) return;
    if (open)
        surface->becomeFirstResponder();
    else
        surface->resignFirstResponder();
}

void CCEGLView::setViewName(const char* name) {
    CCEGLViewProtocol::setViewName(name);
    if (EAGLView* surface = EAGLView::sharedEGLView()) surface->setTitle(getViewName());
}

bool CCEGLView::setContentScaleFactor(float factor) {
    setScale(factor, factor);
    if (EAGLView* surface = EAGLView::sharedEGLView()) surface->setNeedsLayout();
    return true;
}

void CCEGLView::surfaceResized(float width, float height) {
    if (width <= 0 || height <= 0) return;
    const CCSize design = getDesignResolutionSize();
    const ResolutionPolicy policy = getResolutionPolicy();
    setFrameSize(width, height);
    if (policy == kResolutionUnKnown)
        setDesignResolutionSize(width, height, kResolutionUnKnown);
    else
        setDesignResolutionSize(design.width, design.height, policy);
}
