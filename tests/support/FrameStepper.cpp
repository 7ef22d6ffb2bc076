/*
 * Runs the director's main loop one frame at a time on a clock that moves only when runFrame adds
 * a delta. step, stepBy and stepWaiting each choose between a drawn frame and a hidden one, and
 * both kinds end in runFrame; drawWaited then shows the picture that a hidden wait left undrawn.
 * An optional settler, scheduled like any other update, holds a frame back until its condition is
 * met.
 */
#include "tests/support/FrameStepper.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCObject.h"
#include "engine/render/kmGL.h"
#include "tests/support/WaitUntil.h"

namespace {

// The per-frame wait of settleEachFrame, as an update of the scheduler.
class FrameSettler : public CCObject {
public:
    explicit FrameSettler(std::function<bool()> settled) : m_settled(std::move(settled)) {}

    void update(float) override {
        // An empty m_settled returns at once, so after a timeout the later frames run without
        // waiting: a hang costs one timeout and one failure, not one for each frame.
        if (!m_settled || waitUntil(m_settled, FrameStepper::kSettleTimeoutMs)) return;
        ADD_FAILURE() << "the game's peers left an exchange unanswered for "
                      << FrameStepper::kSettleTimeoutMs / 1000 << " s";
        m_settled = nullptr;
    }

private:
    std::function<bool()> m_settled;
};

}  // namespace

FrameStepper::FrameStepper(float dt) : m_director(CCDirector::sharedDirector()), m_dt(dt) {
    m_director->setTimeSource([this] { return m_now; });
}

FrameStepper::~FrameStepper() {
    if (m_settler) {
        m_director->getScheduler()->unscheduleUpdateForTarget(m_settler);
        m_settler->release();
    }
    // The installed source reads m_now through this, so it must not outlive the stepper.
    m_director->setTimeSource(nullptr);
}

void FrameStepper::settleEachFrame(std::function<bool()> settled) {
    if (m_settler) {
        m_director->getScheduler()->unscheduleUpdateForTarget(m_settler);
        m_settler->release();
    }
    m_settler = new FrameSettler(std::move(settled));
    m_director->getScheduler()->scheduleUpdateForTarget(m_settler, 0, false);
}

void FrameStepper::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // With only last frames drawn, step(3) hides frames 0 and 1 and draws frame 2, while
        // step(1) draws its single frame.
        if (m_drawNone || (m_drawOnlyLast && i + 1 < frames))
            stepHidden(m_dt);
        else
            runFrame(m_dt);
    }
}

void FrameStepper::stepWaiting() {
    // drawNoFrames sets this flag too, so the one test covers both modes.
    if (m_drawOnlyLast)
        stepHidden(m_dt);
    else
        runFrame(m_dt);
}

void FrameStepper::drawWaited() {
    // Without drawOnlyLastFrames the wait's frames were drawn as they ran, and with drawNoFrames
    // nothing may be drawn at all.
    if (!m_drawOnlyLast || m_drawNone) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    kmGLPushMatrix();
    if (CCScene* scene = m_director->getRunningScene()) scene->visit();
    if (CCNode* notification = m_director->getNotificationNode()) notification->visit();
    kmGLPopMatrix();
    if (CCEGLViewProtocol* view = m_director->getOpenGLView()) view->swapBuffers();
}

void FrameStepper::stepHidden(float dt) {
    // The scene is visited as in any frame (some nodes lay themselves out only then), through
    // a viewport of no pixels: the renderer drops every triangle before drawing it. A viewport
    // the frame sets itself (a resize, a texture drawn into) stays.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, 0, 0);
    runFrame(dt);
    GLint after[4];
    glGetIntegerv(GL_VIEWPORT, after);
    if (after[2] == 0 && after[3] == 0)
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void FrameStepper::stepBy(float dt) {
    if (m_drawNone)
        stepHidden(dt);
    else
        runFrame(dt);
}

void FrameStepper::runFrame(float dt) {
    // The clock moves before the loop runs, so that the frame sees its own delta: with dt 0.5 the
    // first frame reads 1000.5.
    m_now += dt;
    m_director->mainLoop();
}
