/*
 * Draws one frame of the busy overlay: a translucent black sheet over the surface, then a ring of
 * spokes whose bright spot moves with elapsed time. drawRect borrows the shared GL state and the
 * two kmGL matrix stacks, and hands the matrices, viewport and capabilities back when it is done.
 * drawSpinner relies on the pixel projection and the blending set up there, so it has to run
 * between the pushes and the pops. The phase comes from a steady clock, so the frame rate does not
 * change the turning speed.
 */
#include "engine/platform/MyIndicatorView.h"

#include <cmath>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/kmGL.h"
#include "engine/render/kmMat4.h"

namespace {
constexpr float kMyIndicatorViewPi = 3.14159265358979f;

// Sets a GL capability for the scope of the object and puts it back as it was.
class ScopedCapability {
public:
    // The initialiser reads the current setting before the body changes it; the other order would
    // record the new value.
    ScopedCapability(GLenum capability, bool on)
        : m_capability(capability), m_was(glIsEnabled(capability) == GL_TRUE) {
        set(on);
    }
    ~ScopedCapability() { set(m_was); }

private:
    void set(bool on) const { on ? glEnable(m_capability) : glDisable(m_capability); }
    GLenum m_capability;
    bool m_was;
};
}  // namespace

MyIndicatorView::MyIndicatorView() : m_started(std::chrono::steady_clock::now()) {}

void MyIndicatorView::drawRect(int width, int height) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, width, height);
    const ScopedCapability blend(GL_BLEND, true);
    const ScopedCapability depth(GL_DEPTH_TEST, false);
    // Premultiplied colours, as the engine blends them.
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Pixels, origin at the bottom left, for the length of the drawing.
    kmMat4 orthographic;
    kmMat4OrthographicProjection(&orthographic, 0, static_cast<float>(width), 0,
                                 static_cast<float>(height), -1, 1);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    kmGLMultMatrix(&orthographic);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    kmGLLoadIdentity();

    ccDrawSolidRect(CCPoint(0, 0), CCPoint(static_cast<float>(width), static_cast<float>(height)),
                    ccColor4F{0, 0, 0, kDimAlpha});
    // Spoke sizes are in points but the projection is in pixels; without a superview one point
    // counts as one pixel.
    const EAGLView* surface = superview();
    const float pointScale = surface ? surface->getContentScaleFactor() : 1.0f;
    drawSpinner(width / 2.0f, height / 2.0f, pointScale);

    // A pop acts on the stack of the current mode, so the mode is chosen again before each one.
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void MyIndicatorView::drawSpinner(float centreX, float centreY, float pointScale) const {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    // At 2.25 seconds the remainder 0.25 times 12 gives spoke 3. The last modulo keeps the index
    // in range should rounding lift the product to 12.
    const int brightest =
        static_cast<int>(std::fmod(seconds, kTurnSeconds) / kTurnSeconds * kSpokes) % kSpokes;
    const float inner = kInnerRadius * pointScale;
    const float outer = kOuterRadius * pointScale;
    const float halfWidth = kSpokeWidth * pointScale / 2;
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // Clockwise from twelve o'clock; the spokes behind the brightest fade.
        const float angle = kMyIndicatorViewPi / 2 - 2 * kMyIndicatorViewPi * spoke / kSpokes;
        const float dx = std::cos(angle), dy = std::sin(angle);
        // A vector at right angles to the spoke, half its width long; adding and subtracting it
        // gives the quad's two long sides.
        const float nx = -dy * halfWidth, ny = dx * halfWidth;
        const float ix = centreX + dx * inner, iy = centreY + dy * inner;
        const float ox = centreX + dx * outer, oy = centreY + dy * outer;
        const float quad[] = {ix + nx, iy + ny, ox + nx, oy + ny, ox - nx, oy - ny,
                              ix + nx, iy + ny, ox - nx, oy - ny, ix - nx, iy - ny};
        // With the brightest at 2, spoke 11 is (2 - 11 + 12) % 12 = 3 steps behind, so its alpha
        // is 1 - 0.7 * 3 / 11, about 0.81.
        const int behind = (brightest - spoke + kSpokes) % kSpokes;
        const float alpha = 1.0f - (1.0f - kFaintestSpokeAlpha) * behind / (kSpokes - 1);
        ccDrawSolidTriangles(quad, 6, ccColor4F{alpha, alpha, alpha, alpha});
    }
}
