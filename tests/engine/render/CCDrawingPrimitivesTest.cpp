/*
 * Draws lines, outlines and filled shapes onto a small surface and reads single pixels back to see
 * what was covered and in which colour. The fixture sets a projection in which one unit is one
 * pixel, clears the surface, makes the draw colour white and zeroes the draw-call counter. Tests
 * then draw and probe points just inside and outside the expected shape, and some compare the
 * counter with the number of primitives issued.
 */
#include "engine/render/CCDrawingPrimitives.h"

#include <gtest/gtest.h>

#include "engine/render/CCDrawCounter.h"
#include "engine/render/kmGL.h"
#include "tests/engine/render/GLRenderTest.h"

namespace {

// Alpha is 0 as well, so this matches the cleared surface and not a pixel drawn in opaque black.
constexpr Rgba kBlack{0, 0, 0, 0};

// Primitives drawn in points onto the 64 x 64 surface: one point is one pixel, origin bottom
// left, cleared to transparent black.
class DrawingPrimitives : public GLRenderTest {
protected:
    void SetUp() override {
        GLRenderTest::SetUp();
        kmMat4 projection;
        kmMat4OrthographicProjection(&projection, 0, 64, 0, 64, -1, 1);
        kmGLMatrixMode(KM_GL_PROJECTION);
        kmGLLoadIdentity();
        kmGLMultMatrix(&projection);
        // The model-view stack is left selected, so that a translation in a test moves the shapes
        // and not the projection.
        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        ccDrawColor4F(1, 1, 1, 1);
        g_uNumberOfDrawCalls = 0;
    }
    Rgba at(int x, int y) const { return m_context.readPixel(x, y); }
};

TEST_F(DrawingPrimitives, ASolidRectFillsItsCornersInTheColourUnderTheModelView) {
    // Moves the rectangle from x 0 to 20 over to x 10 to 30; y stays 10 to 30. The probes keep one
    // pixel away from the edges.
    kmGLTranslatef(10, 0, 0);
    ccDrawSolidRect(CCPoint(0, 10), CCPoint(20, 30), ccColor4F{0, 1, 0, 1});
    EXPECT_EQ(at(11, 11), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(29, 29), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(9, 20), kBlack);
    EXPECT_EQ(at(31, 20), kBlack);
    EXPECT_EQ(at(20, 31), kBlack);
    EXPECT_EQ(g_uNumberOfDrawCalls, 1u);
}

TEST_F(DrawingPrimitives, AClosedPolyOutlinesThreeSidesAnOpenOneTwo) {
    // The half-pixel coordinates run the horizontal and vertical sides through pixel centres, so
    // it is clear which pixels they hit.
    const CCPoint triangle[] = {CCPoint(10.5f, 10.5f), CCPoint(50.5f, 10.5f),
                                CCPoint(10.5f, 50.5f)};
    ccDrawColor4F(1, 0, 0, 1);
    ccDrawPoly(triangle, 3, false);
    EXPECT_EQ(at(30, 10), (Rgba{255, 0, 0, 255}));  // first side
    EXPECT_EQ(at(10, 30), kBlack);                  // the closing side is missing
    ccDrawPoly(triangle, 3, true);
    EXPECT_EQ(at(10, 30), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(20, 20), kBlack);  // an outline: the inside stays empty
    EXPECT_EQ(g_uNumberOfDrawCalls, 2u);
}

TEST_F(DrawingPrimitives, LinesJoinVerticesPairwiseAndIgnoreAnOddLastOne) {
    const float vertices[] = {5.5f,  5.5f, 5.5f,  40.5f,  // vertical segment at x 5
                              20.5f, 5.5f, 20.5f, 40.5f,  // vertical segment at x 20
                              40.5f, 40.5f};              // alone: no segment
    ccDrawColor4F(0, 0, 1, 1);
    // The count is in vertices, not floats: five vertices make two pairs, and the fifth has no
    // partner.
    ccDrawLines(vertices, 5);
    EXPECT_EQ(at(5, 20), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(20, 20), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(30, 30), kBlack);  // no segment towards the fifth vertex
    EXPECT_EQ(at(40, 40), kBlack);
}

TEST_F(DrawingPrimitives, SolidTrianglesAndPolygonsFillInTheirOwnColourNotTheDrawColour) {
    const float triangles[] = {0, 0, 20, 0, 0, 20, 40, 40, 60, 40, 60, 60};
    // Six vertices form two separate triangles. The draw colour is still the white from SetUp, so
    // yellow can only come from the argument.
    ccDrawSolidTriangles(triangles, 6, ccColor4F{1, 1, 0, 1});
    EXPECT_EQ(at(3, 3), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(at(58, 45), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(at(30, 30), kBlack);
    const CCPoint square[] = {CCPoint(30, 0), CCPoint(40, 0), CCPoint(40, 10), CCPoint(30, 10)};
    ccDrawSolidPoly(square, 4, ccColor4F{0, 1, 1, 1});
    EXPECT_EQ(at(35, 5), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(g_uNumberOfDrawCalls, 2u);
}

TEST_F(DrawingPrimitives, BlendingIsLeftAsItWas) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ccDrawSolidRect(CCPoint(0, 0), CCPoint(8, 8), ccColor4F{0, 0, 1, 1});
    // With both factors at one, red (255, 0, 0) plus blue (0, 0, 255) gives (255, 0, 255), and
    // alpha is clamped at 255. A primitive that set its own blending would have replaced the red.
    EXPECT_EQ(at(4, 4), (Rgba{255, 0, 255, 255}));  // added onto the red
    glDisable(GL_BLEND);
}

}  // namespace
