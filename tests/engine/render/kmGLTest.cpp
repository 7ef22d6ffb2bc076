/*
 * Checks the global matrix stacks through their public calls: selecting a mode, pushing, popping,
 * multiplying and freeing. The stacks are shared by the whole program, so the fixture frees them
 * before and after each test, and each test starts from identity with model-view selected.
 */
#include "engine/render/kmGL.h"

#include <gtest/gtest.h>

#include "tests/support/Traps.h"

namespace {

class MatrixStacks : public ::testing::Test {
protected:
    void SetUp() override { kmGLFreeAll(); }
    void TearDown() override { kmGLFreeAll(); }

    // The mode must be one of the three known ones. For another, the matrix is not written and
    // would be returned uninitialised.
    static kmMat4 top(uint32_t mode) {
        kmMat4 m;
        kmGLGetMatrix(mode, &m);
        return m;
    }
    static bool isIdentity(const kmMat4& m) {
        kmMat4 identity;
        kmMat4Identity(&identity);
        for (int i = 0; i < 16; ++i)
            if (m.mat[i] != identity.mat[i]) return false;
        return true;
    }
};

TEST_F(MatrixStacks, StartWithIdentityOnEachStackAndModelViewSelected) {
    for (uint32_t mode : {KM_GL_MODELVIEW, KM_GL_PROJECTION, KM_GL_TEXTURE})
        EXPECT_TRUE(isIdentity(top(mode))) << mode;
    kmGLTranslatef(5, 0, 0);
    // Matrices are stored by columns, so elements 12, 13 and 14 hold the x, y and z translation.
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[12], 5);
    EXPECT_TRUE(isIdentity(top(KM_GL_PROJECTION)));
}

TEST_F(MatrixStacks, PushCopiesTheTopAndPopRestoresIt) {
    kmGLTranslatef(1, 2, 3);
    kmGLPushMatrix();
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[13], 2);  // the copy
    kmGLTranslatef(10, 0, 0);
    // The translation adds to the copied one: 1 + 10 = 11. The matrix below keeps its 1.
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[12], 11);
    kmGLLoadIdentity();
    EXPECT_TRUE(isIdentity(top(KM_GL_MODELVIEW)));
    kmGLPopMatrix();
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[12], 1);
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[14], 3);
}

TEST_F(MatrixStacks, MultiplyAppliesTheGivenMatrixBeforeTheTop) {
    kmMat4 doubling;
    kmMat4Identity(&doubling);
    doubling.mat[0] = doubling.mat[5] = 2;
    kmGLTranslatef(1, 0, 0);
    kmGLMultMatrix(&doubling);  // top = translate x double: the translation is not doubled
    const kmMat4 m = top(KM_GL_MODELVIEW);
    EXPECT_EQ(m.mat[0], 2);
    // In the other order the translation would be doubled to 2.
    EXPECT_EQ(m.mat[12], 1);
}

TEST_F(MatrixStacks, AnUnknownModeKeepsTheSelectionAndLeavesGetMatrixOutAlone) {
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLMatrixMode(0x1703);
    kmGLTranslatef(0, 4, 0);
    // The translation landed on the projection stack, so the unknown mode did not change the
    // selection.
    EXPECT_EQ(top(KM_GL_PROJECTION).mat[13], 4);
    EXPECT_TRUE(isIdentity(top(KM_GL_MODELVIEW)));

    kmMat4 untouched;
    // A marker value that shows whether the call wrote to the matrix.
    untouched.mat[0] = 42;
    kmGLGetMatrix(0x1703, &untouched);
    EXPECT_EQ(untouched.mat[0], 42);
}

TEST_F(MatrixStacks, DeepNestingPastTheFirstGrowthUnwindsExactly) {
    const int depth = 100;  // past capacity 30 and 80
    for (int n = 1; n <= depth; ++n) {
        kmGLPushMatrix();
        kmGLTranslatef(1, 0, 0);
    }
    // Each level adds 1 to x, so the value at the top equals the depth. A matrix lost or mixed up
    // while the storage grew would show on the way down.
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[12], depth);
    for (int n = depth - 1; n >= 0; --n) {
        kmGLPopMatrix();
        ASSERT_EQ(top(KM_GL_MODELVIEW).mat[12], n);
    }
}

TEST_F(MatrixStacks, FreeAllStartsAgainFromIdentity) {
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLTranslatef(9, 9, 9);
    kmGLFreeAll();
    EXPECT_TRUE(isIdentity(top(KM_GL_PROJECTION)));
    kmGLTranslatef(1, 0, 0);  // model-view is selected again
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[12], 1);
}

TEST_F(MatrixStacks, PoppingTheBottomMatrixTraps) {
    kmGLPushMatrix();
    kmGLPopMatrix();
    // The push and pop before it leave just the bottom matrix, which must stay.
    EXPECT_TRAPS(kmGLPopMatrix());
}

}  // namespace
