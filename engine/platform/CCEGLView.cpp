/*
 * Connects the platform-free view to the shared surface view: frames, keyboard, title and layout
 * requests are passed on to it, and are dropped when there is none. Size changes come back through
 * surfaceResized, which refits the design area. Under the no-border policy it also keeps the area
 * that was visible before, and the visible size and origin are answered from that area until
 * setDesignResolutionSize forgets it.
 */
#include "engine/platform/CCEGLView.h"

#include <algorithm>

#include "engine/CCDirector.h"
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
    // Clearing the pointer lets existingOpenGLView answer null and the next sharedOpenGLView make
    // a new view.
    if (s_sharedOpenGLView == this) s_sharedOpenGLView = nullptr;
}

void CCEGLView::end() {
    // The caller goes first: its display link leaves the event loop, so no further refresh starts
    // a frame once the surface is removed.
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

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_keptVisibleArea.reset();
    CCEGLViewProtocol::setDesignResolutionSize(width, height, policy);
}

CCSize CCEGLView::getVisibleSize() const {
    return m_keptVisibleArea ? m_keptVisibleArea->size : CCEGLViewProtocol::getVisibleSize();
}

CCPoint CCEGLView::getVisibleOrigin() const {
    return m_keptVisibleArea ? m_keptVisibleArea->origin : CCEGLViewProtocol::getVisibleOrigin();
}

void CCEGLView::surfaceResized(float width, float height) {
    if (width <= 0 || height <= 0) return;
    const CCSize design = getDesignResolutionSize();
    const ResolutionPolicy policy = getResolutionPolicy();
    if (policy != kResolutionNoBorder) {
        setFrameSize(width, height);
        if (policy == kResolutionUnKnown)
            setDesignResolutionSize(width, height, kResolutionUnKnown);
        else
            setDesignResolutionSize(design.width, design.height, policy);
        return;
    }
    // Read before setFrameSize, while the base class still computes the area from the old frame.
    // Later resizes reuse the first area, so repeated changes do not shrink it step by step.
    if (!m_keptVisibleArea) {
        const CCPoint origin = getVisibleOrigin();
        const CCSize size = getVisibleSize();
        m_keptVisibleArea = CCRect(origin.x, origin.y, size.width, size.height);
    }
    const CCRect area = *m_keptVisibleArea;
    setFrameSize(width, height);
    // The base class version is called by name because the override here would reset the kept
    // area.
    CCEGLViewProtocol::setDesignResolutionSize(design.width, design.height, policy);
    // The smaller ratio fits the whole area. An area of 480 x 270 on a surface of 960 x 640 gives
    // min(2, 2.37) = 2, so it covers 960 x 540 and leaves 50 pixels above and below.
    const float scale = std::min(width / area.size.width, height / area.size.height);
    setScale(scale, scale);
    setViewPortRect(CCRect(width * 0.5f - area.getMidX() * scale,
                           height * 0.5f - area.getMidY() * scale, design.width * scale,
                           design.height * scale));
    // The projection's viewport follows the new scale.
    CCDirector::sharedDirector()->setGLDefaultValues();
}
