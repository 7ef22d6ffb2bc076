#include "tests/app/PointFrame.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCNode.h"
#include "engine/render/kmGL.h"
#include "tests/support/GLTestContext.h"

namespace {

// How much longer than exact the viewport's origin factor is taken, relatively.
constexpr float kFactorHair = 1e-5f;

}  // namespace

PointFrame::PointFrame(const CCRect& area)
    : m_area(area),
      m_width(static_cast<int>(std::lround(area.size.width))),
      m_height(static_cast<int>(std::lround(area.size.height))) {
    if (m_width <= 0 || m_height <= 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLint renderBuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderBuffer);
    glGenFramebuffers(1, &m_frameBuffer);
    glGenRenderbuffers(1, &m_colour);
    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, m_width, m_height);
    // The stencil serves the clipping nodes, as the surface's own does.
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_depthStencil);
    m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderBuffer));
}

PointFrame::~PointFrame() {
    glDeleteFramebuffers(1, &m_frameBuffer);
    glDeleteRenderbuffers(1, &m_colour);
    glDeleteRenderbuffers(1, &m_depthStencil);
}

RgbaImage PointFrame::draw(CCNode* scene) const {
    RgbaImage frame;
    draw(scene, frame, m_area);
    return frame;
}

void PointFrame::draw(CCNode* scene, RgbaImage& into, const CCRect& part) const {
    if (!m_complete) {
        into = RgbaImage();
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLViewProtocol* view = director->getOpenGLView();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    // The viewport and the scissors of the scroll views at one pixel a point, the area's corner
    // at the buffer's: the view's own viewport origin, in surface pixels, becomes the area's
    // offset from the design's corner. An origin of 0 stays 0 under any factor; the factor is
    // a hair long, as GL's origin is the product cut towards 0.
    const CCRect& port = view->getViewPortRect();
    const auto factor = [](float offset, float origin) {
        return origin != 0 ? -offset / origin * (1 + kFactorHair) : 1;
    };
    view->setViewPortScale(1, 1);
    view->setViewPortOriginFactor(factor(m_area.origin.x, port.origin.x),
                                  factor(m_area.origin.y, port.origin.y));
    director->setProjection(director->getProjection());
    // The scissors of the scroll views nest in the part's: the software renderer fills no pixel
    // outside it, clearing included.
    glEnable(GL_SCISSOR_TEST);
    view->pushScissorInPoints(part.origin.x, part.origin.y, part.size.width, part.size.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    kmGLPushMatrix();
    if (scene) scene->visit();
    if (CCNode* notification = director->getNotificationNode()) notification->visit();
    kmGLPopMatrix();
    view->popScissor();

    readBoundFrame(m_width, m_height, into);

    view->setViewPortScale(0, 0);
    view->setViewPortOriginFactor(0, 0);
    director->setProjection(director->getProjection());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}
