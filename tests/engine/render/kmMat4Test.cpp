/*
 * Checks the matrix, angle and vector functions against values worked out by hand. Matrices are
 * stored by columns and multiply column vectors, so the translation sits in elements 12 to 14.
 * Where a product or a view is hard to judge by its elements, the tests apply it to a point and
 * look at where the point lands.
 */
#include "engine/render/kmMat4.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/kmUtility.h"
#include "engine/render/kmVec2.h"
#include "engine/render/kmVec3.h"

namespace {

kmMat4 scale(float s) {
    kmMat4 m;
    kmMat4Identity(&m);
    m.mat[0] = m.mat[5] = m.mat[10] = s;
    return m;
}

// The matrix applied to the point (x, y, z, 1).
kmVec3 apply(const kmMat4& m, float x, float y, float z) {
    const float* e = m.mat;
    return {e[0] * x + e[4] * y + e[8] * z + e[12], e[1] * x + e[5] * y + e[9] * z + e[13],
            e[2] * x + e[6] * y + e[10] * z + e[14]};
}

// Taking the array by reference fixes its length, so a list of expected values with another
// element count does not compile.
void expectMatrix(const kmMat4& actual, const float (&expected)[16], float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.mat[i], expected[i], tolerance) << "at " << i;
}

TEST(kmMat4, MultiplyAppliesTheRightHandMatrixFirst) {
    kmMat4 translate, twice, product;
    kmMat4Translation(&translate, 1, 2, 3);
    twice = scale(2);

    kmMat4Multiply(&product, &translate, &twice);  // scale, then move
    // Doubling (1, 1, 1) gives (2, 2, 2), and moving by (1, 2, 3) gives (3, 4, 5).
    const kmVec3 p = apply(product, 1, 1, 1);
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 4);
    EXPECT_FLOAT_EQ(p.z, 5);

    kmMat4Multiply(&product, &twice, &translate);  // move, then scale
    // Moving first gives (2, 3, 4), which doubles to (4, 6, 8).
    const kmVec3 q = apply(product, 1, 1, 1);
    EXPECT_FLOAT_EQ(q.x, 4);
    EXPECT_FLOAT_EQ(q.y, 6);
    EXPECT_FLOAT_EQ(q.z, 8);
}

TEST(kmMat4, MultiplyMayWriteOverEitherOperand) {
    kmMat4 a, b, expected;
    for (int i = 0; i < 16; ++i) {
        a.mat[i] = float(i + 1);
        b.mat[i] = float(16 - i) * 0.5f;
    }
    kmMat4Multiply(&expected, &a, &b);

    kmMat4 left = a;
    // The output is also an input. Writing elements straight into it would spoil values that later
    // elements still need.
    kmMat4Multiply(&left, &left, &b);
    kmMat4 right = b;
    kmMat4Multiply(&right, &a, &right);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(left.mat[i], expected.mat[i]) << "at " << i;
        EXPECT_EQ(right.mat[i], expected.mat[i]) << "at " << i;
    }
    // Element (row 0, column 0): row 0 of a is 1, 5, 9, 13; column 0 of b is 8, 7.5, 7, 6.5.
    EXPECT_FLOAT_EQ(expected.mat[0], 1 * 8 + 5 * 7.5f + 9 * 7 + 13 * 6.5f);
}

TEST(kmMat4, OrthographicProjectionOfTheDirectorsTwoDimensionalView) {
    kmMat4 m;
    kmMat4OrthographicProjection(&m, 0, 1024, 0, 768, -1024, 1024);
    // Listed column by column. The scales are 2 over the extent of each axis, negated for z. The x
    // and y translations are -1 because the view starts at 0, and that of z is 0 because its range
    // is symmetric.
    const float expected[16] = {2.0f / 1024,  0, 0,  0,  0, 2.0f / 768, 0, 0, 0, 0,
                                -2.0f / 2048, 0, -1, -1, 0, 1};
    expectMatrix(m, expected, 1e-7f);
}

TEST(kmMat4, PerspectiveProjectionUsesTheShortDegreeConstant) {
    kmMat4 m;
    ASSERT_EQ(kmMat4PerspectiveProjection(&m, 90, 2, 1, 3), &m);
    // 45 degrees are 0.785385 radians here, so the cotangent is a little above 1.
    const double r = 45 * 0.017453;
    const float cotangent = float(std::cos(r) / std::sin(r));
    // The cotangent is about 1.000026. With an exact pi it would be 1, and the tolerance of 1e-6
    // below is fine enough to tell the two apart.
    EXPECT_GT(cotangent, 1.00002f);
    // The aspect of 2 halves the x scale. With near 1 and far 3, the depth terms are (3 + 1) / (1
    // - 3) = -2 and 2 * 3 * 1 / (1 - 3) = -3.
    const float expected[16] = {
        cotangent / 2, 0, 0, 0, 0, cotangent, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    expectMatrix(m, expected, 1e-6f);
}

TEST(kmMat4, DegeneratePerspectiveAnswersNullAndLeavesTheMatrix) {
    struct Case {
        float fovY, aspect, zNear, zFar;
    };
    const Case cases[] = {
        {60, 1.5f, 10, 10},    // near equals far
        {60, 0, 0.1f, 100},    // no aspect
        {0, 1.5f, 0.1f, 100},  // no field of view: its sine is 0
    };
    for (const Case& c : cases) {
        // A recognisable matrix, with 7 on the diagonal and 1 in the corner, so that a write
        // before the null answer would show.
        kmMat4 m = scale(7);
        EXPECT_EQ(kmMat4PerspectiveProjection(&m, c.fovY, c.aspect, c.zNear, c.zFar), nullptr)
            << c.fovY << " " << c.aspect << " " << c.zNear << " " << c.zFar;
        EXPECT_EQ(m.mat[0], 7);
        EXPECT_EQ(m.mat[15], 1);
    }
}

TEST(kmMat4, LookAtPutsTheEyeAtTheOriginLookingDownNegativeZ) {
    kmVec3 eye, center, up;
    kmVec3Fill(&eye, 3, 1, 0);
    kmVec3Fill(&center, 0, 1, 0);
    kmVec3Fill(&up, 0, 5, 0);  // need not be of unit length
    kmMat4 view;
    ASSERT_EQ(kmMat4LookAt(&view, &eye, &center, &up), &view);

    const kmVec3 atEye = apply(view, 3, 1, 0);
    EXPECT_NEAR(atEye.x, 0, 1e-6f);
    EXPECT_NEAR(atEye.y, 0, 1e-6f);
    EXPECT_NEAR(atEye.z, 0, 1e-6f);
    const kmVec3 atCenter = apply(view, 0, 1, 0);
    EXPECT_NEAR(atCenter.x, 0, 1e-6f);
    EXPECT_NEAR(atCenter.y, 0, 1e-6f);
    // The centre lies 3 units from the eye, straight ahead, so it lands at -3 on z.
    EXPECT_NEAR(atCenter.z, -3, 1e-6f);
    const kmVec3 above = apply(view, 3, 2, 0);  // up stays up
    // The point is one unit above the eye. If the up vector's length of 5 leaked into the view,
    // this would not be 1.
    EXPECT_NEAR(above.y, 1, 1e-6f);
    EXPECT_EQ(view.mat[15], 1);
}

TEST(kmUtility, DegreesUseTheShortConstant) {
    EXPECT_FLOAT_EQ(kmDegreesToRadians(180), 180 * 0.017453f);
    // The short constant gives 3.14154, which differs from pi even as a float.
    EXPECT_NE(kmDegreesToRadians(180), float(M_PI));
    EXPECT_FLOAT_EQ(kmSQR(-3), 9);
}

TEST(kmVec, NormaliseScaleAddAndAssign) {
    kmVec3 v, n;
    // A 3-4-5 triangle, so the length is 5 and the unit vector is (0.6, 0, 0.8).
    kmVec3Fill(&v, 3, 0, 4);
    EXPECT_FLOAT_EQ(kmVec3Length(&v), 5);
    kmVec3Normalize(&n, &v);
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    // Assigning a vector to itself must leave it as it was and answer the output pointer.
    EXPECT_EQ(kmVec3Assign(&v, &v), &v);
    EXPECT_FLOAT_EQ(v.z, 4);

    kmVec2 a{3, 4}, b{1, 1}, out;
    kmVec2Normalize(&out, &a);
    EXPECT_FLOAT_EQ(out.x, 0.6f);
    kmVec2Add(&out, &a, &b);
    EXPECT_FLOAT_EQ(out.y, 5);
    kmVec2Scale(&out, &a, 0.5f);
    EXPECT_FLOAT_EQ(out.x, 1.5f);
}

}  // namespace
