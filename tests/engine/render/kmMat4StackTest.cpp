/*
 * Checks the growable matrix stack by itself: when its storage grows, what a pop uncovers and what
 * happens when it is empty.
 */
#include "engine/render/kmMat4Stack.h"

#include <gtest/gtest.h>

#include "tests/support/Traps.h"

namespace {

// A matrix that carries its number as the x translation, element 12, so that it can be recognised
// after the storage has moved.
kmMat4 numbered(int n) {
    kmMat4 m;
    kmMat4Translation(&m, float(n), 0, 0);
    return m;
}

TEST(kmMat4Stack, GrowsByFiftyWhenAPushFillsItAndKeepsEveryMatrix) {
    kmMat4Stack stack;
    EXPECT_EQ(stack.capacity(), 30);
    stack.push(numbered(0));  // the bottom identity of a matrix stack, say

    for (int n = 1; n <= 28; ++n) stack.push(numbered(n));
    // One matrix pushed first and 28 in the loop make 29, so one slot is still free.
    EXPECT_EQ(stack.itemCount(), 29);
    EXPECT_EQ(stack.capacity(), 30);

    stack.push(numbered(29));  // fills the 30th slot
    EXPECT_EQ(stack.capacity(), 80);
    stack.push(numbered(30));
    EXPECT_EQ(stack.itemCount(), 31);
    EXPECT_EQ(stack.capacity(), 80);

    // Matrices 30 to 1 come off in reverse order, which leaves number 0 at the bottom.
    for (int n = 30; n > 0; --n) {
        ASSERT_EQ(stack.top()->mat[12], float(n));
        stack.pop();
    }
    EXPECT_EQ(stack.top()->mat[12], 0);
}

TEST(kmMat4Stack, PopMakesTheMatrixBelowTheTop) {
    kmMat4Stack stack;
    stack.push(numbered(1));
    stack.push(numbered(2));
    stack.pop();
    EXPECT_EQ(stack.itemCount(), 1);
    EXPECT_EQ(stack.top()->mat[12], 1);
    stack.pop();
    EXPECT_EQ(stack.top(), nullptr);
}

TEST(kmMat4Stack, PoppingAnEmptyStackTraps) {
    kmMat4Stack stack;
    EXPECT_TRAPS(stack.pop());
}

}  // namespace
