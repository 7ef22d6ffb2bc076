#pragma once

struct kmVec3;

// A 4x4 float matrix stored column by column: element (row r, column c) at index c * 4 + r;
// indices 12, 13 and 14 hold the translation. Each operation writes its result into its first
// argument and returns it.
struct kmMat4 {
    float mat[16];
};

kmMat4* kmMat4Identity(kmMat4* out);
kmMat4* kmMat4Assign(kmMat4* out, const kmMat4* m);
// out = a x b in the column-vector sense: applying out applies b first, then a. out may be a
// or b.
kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b);
kmMat4* kmMat4Translation(kmMat4* out, float x, float y, float z);
// The perspective projection of a vertical field of view in degrees. Answers null and leaves
// out untouched when zNear equals zFar, the aspect is 0 or the field of view's sine is 0.
kmMat4* kmMat4PerspectiveProjection(kmMat4* out, float fovY, float aspect, float zNear, float zFar);
kmMat4* kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top,
                                     float nearVal, float farVal);
// The view matrix of an eye looking at center, with up giving the vertical.
kmMat4* kmMat4LookAt(kmMat4* out, const kmVec3* eye, const kmVec3* center, const kmVec3* up);
