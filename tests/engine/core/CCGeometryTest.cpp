/*
 * Pins down the geometry value types, affine transforms and point helpers by feeding them small
 * numbers whose results can be worked out by hand. Whole-number and binary-fraction results are
 * mostly compared exactly, while division, roots and trigonometry get EXPECT_FLOAT_EQ or
 * EXPECT_NEAR. The tests share no fixture and no state, so they can run alone or in any order.
 */
#include "engine/core/CCGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/CCAffineTransform.h"
#include "engine/core/CCPointExtension.h"

namespace {

TEST(Geometry, PointAndSizeParsersAcceptOnlyOneBraceGroupOfTwo) {
    struct Case {
        const char* text;
        float x, y;
    };
    // Text that breaks the format is expected to give 0,0 rather than a partly read pair: "{3,}"
    // does not keep its 3. Having both braces is not enough either, since "}3,4{" has them in the
    // wrong order and "{{3,4}}" nests them.
    const Case
        cases[] =
            {
                {"{3,4}", 3, 4},         {"{ 3 , 4 }", 3, 4},
                {"{1.5,-2x}", 1.5f, -2},  // trailing garbage in a piece is ignored
                {"junk{7,8}junk", 7, 8}, {"{3}", 0, 0},
                {"{3,4,5}", 0, 0},       {"{,4}", 0, 0},
                {"{3,}", 0, 0},          {"3,4", 0, 0},
                {"}3,4{", 0, 0},         {"{}", 0, 0},
                {"{{3,4}}", 0, 0},       {"", 0, 0},
            };
    // Both parsers run on the same row, so x doubles as the width and y as the height. A rule
    // changed in only one of them fails here.
    for (const auto& c : cases) {
        const CCPoint p = CCPointFromString(c.text);
        EXPECT_EQ(p.x, c.x) << c.text;
        EXPECT_EQ(p.y, c.y) << c.text;
        const CCSize s = CCSizeFromString(c.text);
        EXPECT_EQ(s.width, c.x) << c.text;
        EXPECT_EQ(s.height, c.y) << c.text;
    }
    EXPECT_TRUE(CCPointFromString(nullptr).equals(CCPointZero));
}

TEST(Geometry, RectParser) {
    struct Case {
        const char* text;
        float x, y, w, h;
    };
    // One bad group spoils the whole rectangle: "{{1},{3,4}}" gives four zeros although its second
    // group is well formed. Blanks around the groups and after the commas are accepted.
    const Case cases[] = {
        {"{{1,2},{3,4}}", 1, 2, 3, 4}, {"{ {1, 2} , {3, 4} }", 1, 2, 3, 4},
        {"{{1,2},{3,4}", 0, 0, 0, 0},  // last brace missing
        {"{{1,2}{3,4}}", 0, 0, 0, 0},  // no comma between the groups
        {"{{1},{3,4}}", 0, 0, 0, 0},   {"{{1,2},{3,4,5}}", 0, 0, 0, 0},
        {"1,2,3,4", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const CCRect r = CCRectFromString(c.text);
        // equals only answers yes or no, so the parsed fields are printed to show which one went
        // wrong.
        EXPECT_TRUE(r.equals(CCRect(c.x, c.y, c.w, c.h)))
            << c.text << " gave " << r.origin.x << "," << r.origin.y << "," << r.size.width << ","
            << r.size.height;
    }
    EXPECT_TRUE(CCRectFromString(nullptr).equals(CCRectZero));
}

TEST(Geometry, RectEdgesCountAsInsideAndTouchingRectsIntersect) {
    const CCRect box(0, 0, 10, 10);
    // The far edges belong to the rectangle: (10,10) is inside a box that spans 0 to 10. A
    // half-open test, with x < maxX, would fail here.
    EXPECT_TRUE(box.containsPoint(CCPoint(10, 10)));
    EXPECT_TRUE(box.containsPoint(CCPoint(0, 0)));
    EXPECT_FALSE(box.containsPoint(CCPoint(10.01f, 5)));
    // Sharing one line or one corner is enough. The first rectangle starts at x = 10, where the
    // box ends, and the third ends at -5 + 5 = 0, where it begins. A gap of 0.5, or of 1 for the
    // one ending at y = -6 + 5 = -1, separates them.
    EXPECT_TRUE(box.intersectsRect(CCRect(10, 0, 5, 5)));
    EXPECT_FALSE(box.intersectsRect(CCRect(10.5f, 0, 5, 5)));
    EXPECT_TRUE(box.intersectsRect(CCRect(-5, -5, 5, 5)));
    EXPECT_FALSE(box.intersectsRect(CCRect(0, -6, 5, 5)));
    // The middles are origin plus half the size: 1 + 3/2 = 2.5 and 2 + 5/2 = 4.5. Odd sizes are
    // used so that integer division would show.
    const CCRect r(1, 2, 3, 5);
    EXPECT_EQ(r.getMaxX(), 4);
    EXPECT_EQ(r.getMidX(), 2.5f);
    EXPECT_EQ(r.getMidY(), 4.5f);
}

TEST(Geometry, CopiesKeepTheirValues) {
    CCSize size(3, 7);
    // copy() hands the caller a reference that must be released, which each block here does. The
    // originals live on the stack and must not be released.
    auto* sizeCopy = static_cast<CCSize*>(size.copy());
    EXPECT_TRUE(sizeCopy->equals(size));
    sizeCopy->release();
    CCRect rect(1, 2, 3, 4);
    auto* rectCopy = static_cast<CCRect*>(rect.copy());
    EXPECT_TRUE(rectCopy->equals(rect));
    rectCopy->release();
    CCPoint point(5, 6);
    auto* pointCopy = static_cast<CCPoint*>(point.copy());
    EXPECT_TRUE(pointCopy->equals(point));
    // Equal values do not mean equal identity: the copy gets its own m_uID.
    EXPECT_NE(pointCopy->m_uID, point.m_uID);
    pointCopy->release();
}

TEST(AffineTransform, ApplyConcatInvertAndTranslate) {
    // The arguments are a, b, c, d, tx, ty. Scaling takes (1,1) to (2,3) and moving then gives
    // (12,23). Concatenating in the other order would move first and give (22,63), so the expected
    // values fix the order of the arguments.
    const CCAffineTransform scale = CCAffineTransformMake(2, 0, 0, 3, 0, 0);
    const CCAffineTransform move = CCAffineTransformMake(1, 0, 0, 1, 10, 20);
    // Scale first, then move.
    const CCAffineTransform both = CCAffineTransformConcat(scale, move);
    const CCPoint p = CCPointApplyAffineTransform(CCPoint(1, 1), both);
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 23);

    // Undoing both steps gives (12 - 10) / 2 = 1 and (23 - 20) / 3 = 1.
    const CCPoint back = CCPointApplyAffineTransform(p, CCAffineTransformInvert(both));
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);

    // Translating moves in the transform's own (scaled) space.
    const CCAffineTransform shifted = CCAffineTransformTranslate(scale, 1, 1);
    // The offset (1,1) passes through the scale first, giving 2 * 1 and 3 * 1. An offset added
    // outside the transform would stay at 1,1.
    EXPECT_EQ(shifted.tx, 2);
    EXPECT_EQ(shifted.ty, 3);

    // The determinant is 1 * 1 - 1 * 1 = 0, so there is no inverse. The result carries a
    // non-finite value instead of a usable fallback such as the identity.
    const CCAffineTransform singular = CCAffineTransformMake(1, 1, 1, 1, 0, 0);
    EXPECT_FALSE(std::isfinite(CCAffineTransformInvert(singular).a));
}

TEST(AffineTransform, RectBecomesTheBoundingBoxOfItsCorners) {
    // A quarter turn takes (x,y) to (-y,x). The corners (0,0), (4,0), (0,2) and (4,2) land on
    // (0,0), (0,4), (-2,0) and (-2,4), whose bounding box starts at (-2,0) and measures 2 by 4.
    // The float cosine is not exactly zero, hence the tolerance.
    const float quarter = static_cast<float>(M_PI / 2);
    const CCAffineTransform rotate = CCAffineTransformMake(
        std::cos(quarter), std::sin(quarter), -std::sin(quarter), std::cos(quarter), 0, 0);
    const CCRect r = CCRectApplyAffineTransform(CCRect(0, 0, 4, 2), rotate);
    EXPECT_NEAR(r.origin.x, -2, 1e-5);
    EXPECT_NEAR(r.origin.y, 0, 1e-5);
    EXPECT_NEAR(r.size.width, 2, 1e-5);
    EXPECT_NEAR(r.size.height, 4, 1e-5);
}

TEST(AffineTransform, ToGLIsColumnMajor) {
    float m[16];
    CCAffineTransformToGL(CCAffineTransformMake(1, 2, 3, 4, 5, 6), m);
    // Each run of four values is one column, so the translation 5,6 sits at indexes 12 and 13. Six
    // different inputs make any swap visible.
    const float expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], expected[i]) << i;
}

TEST(PointFunctions, ClampAngleRotateLerpAndFuzzyEqual) {
    // The two bounds may come in either order, and a value equal to a bound is kept.
    EXPECT_EQ(clampf(5, 10, 0), 5);
    EXPECT_EQ(clampf(-1, 10, 0), 0);
    EXPECT_EQ(clampf(10, 0, 10), 10);
    EXPECT_EQ(clampf(11, 10, 0), 10);
    const CCPoint clamped = ccpClamp(CCPoint(-3, 30), CCPoint(0, 0), CCPoint(10, 10));
    EXPECT_TRUE(clamped.equals(CCPoint(0, 10)));

    // The angle is the turn from the first vector to the second, positive from the x axis towards
    // the y axis. Swapping the arguments flips the sign.
    EXPECT_FLOAT_EQ(ccpAngleSigned(CCPoint(1, 0), CCPoint(0, 1)), static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(ccpAngleSigned(CCPoint(0, 1), CCPoint(1, 0)), static_cast<float>(-M_PI / 2));
    EXPECT_EQ(ccpAngleSigned(CCPoint(1, 0), CCPoint(2, 0)), 0.0f);

    // Relative to the pivot (1,1) the point is (1,0). It turns to (0,1), and adding the pivot back
    // gives (1,2).
    const CCPoint turned =
        ccpRotateByAngle(CCPoint(2, 1), CCPoint(1, 1), static_cast<float>(M_PI / 2));
    EXPECT_NEAR(turned.x, 1, 1e-6);
    EXPECT_NEAR(turned.y, 2, 1e-6);

    EXPECT_TRUE(ccpLerp(CCPoint(0, 0), CCPoint(10, 20), 0.25f).equals(CCPoint(2.5f, 5)));
    EXPECT_FLOAT_EQ(ccpDistance(CCPoint(1, 1), CCPoint(4, 5)), 5);
    EXPECT_FLOAT_EQ(ccpLength(ccpNormalize(CCPoint(3, 4))), 1);
    EXPECT_TRUE(ccpFromSize(CCSize(7, 8)).equals(CCPoint(7, 8)));
    // The variance applies to each axis separately and includes its limit. Both axes differ by
    // exactly 0.5 here, which passes although the distance is about 0.71.
    EXPECT_TRUE(ccpFuzzyEqual(CCPoint(1, 1), CCPoint(1.5f, 0.5f), 0.5f));
    EXPECT_FALSE(ccpFuzzyEqual(CCPoint(1, 1), CCPoint(1.6f, 1), 0.5f));
}

TEST(PointFunctions, LineIntersection) {
    // s and t tell how far along the first and second line the crossing lies, as a fraction of the
    // given stretch. They start at 99 so that an output left unwritten is noticed.
    float s = 99, t = 99;
    EXPECT_TRUE(
        ccpLineIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(0, 2), &s, &t));
    // The lines meet at (0,0), the start of the first, so s is 0. On the second, which runs from
    // (0,1) to (0,2), that is one length before its start, so t is -1. The lines are unbounded:
    // whoever needs segments must also check that both values lie in 0 to 1.
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t, -1);

    EXPECT_TRUE(
        ccpLineIntersect(CCPoint(0, 0), CCPoint(2, 2), CCPoint(0, 2), CCPoint(2, 0), &s, &t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);

    // Parallel lines apart, then the same line, then an undefined line.
    EXPECT_FALSE(
        ccpLineIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(1, 1), &s, &t));
    // Coinciding lines count as intersecting even though the stretches 0 to 1 and 2 to 3 do not
    // overlap.
    EXPECT_TRUE(
        ccpLineIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(2, 0), CCPoint(3, 0), &s, &t));
    EXPECT_FALSE(
        ccpLineIntersect(CCPoint(1, 1), CCPoint(1, 1), CCPoint(0, 0), CCPoint(1, 0), &s, &t));
}

}  // namespace
