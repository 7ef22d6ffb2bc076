/*
 * Builds and combines the column-major matrices that take vertices from model space to clip space.
 * The view and translation builders start from the identity, while the projections start from
 * zeros and fill in their nonzero elements. Results go into storage the caller provides.
 */
#include "engine/render/kmMat4.h"

#include <cmath>
#include <cstring>

#include "engine/render/kmUtility.h"
#include "engine/render/kmVec3.h"

namespace {

// Four floats the compiler keeps in one vector register: a column of a matrix.
typedef float Column __attribute__((vector_size(16)));

// Copies instead of casting the pointer, because mat is only aligned for float while a Column
// needs 16 bytes.
Column column(const kmMat4* m, int c) {
    Column result;
    std::memcpy(&result, m->mat + c * 4, sizeof result);
    return result;
}

kmVec3 cross(const kmVec3& a, const kmVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

kmMat4* kmMat4Identity(kmMat4* out) {
    std::memset(out->mat, 0, sizeof out->mat);
    out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1.0f;
    return out;
}

kmMat4* kmMat4Assign(kmMat4* out, const kmMat4* m) {
    // Copying a matrix onto itself is skipped, since memcpy does not allow overlapping ranges.
    if (out != m) std::memcpy(out->mat, m->mat, sizeof out->mat);
    return out;
}

kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b) {
    // Column c of the product is a's columns weighted by column c of b: four multiply-adds of
    // whole columns. The result is gathered apart, since out may be a or b.
    const Column a0 = column(a, 0), a1 = column(a, 1), a2 = column(a, 2), a3 = column(a, 3);
    float product[16];
    for (int c = 0; c < 4; ++c) {
        const float* weights = b->mat + c * 4;
        const Column sum = a0 * weights[0] + a1 * weights[1] + a2 * weights[2] + a3 * weights[3];
        std::memcpy(product + c * 4, &sum, sizeof sum);
    }
    std::memcpy(out->mat, product, sizeof product);
    return out;
}

kmMat4* kmMat4Translation(kmMat4* out, float x, float y, float z) {
    kmMat4Identity(out);
    out->mat[12] = x;
    out->mat[13] = y;
    out->mat[14] = z;
    return out;
}

kmMat4* kmMat4PerspectiveProjection(kmMat4* out, float fovY, float aspect, float zNear,
                                    float zFar) {
    const float r = kmDegreesToRadians(fovY * 0.5f);
    const float deltaZ = zFar - zNear;
    const float s = static_cast<float>(std::sin(static_cast<double>(r)));
    // These are the divisors used below; checking them before the first write is what leaves out
    // untouched on failure.
    if (deltaZ == 0.0f || s == 0.0f || aspect == 0.0f) return nullptr;

    const float cotangent = static_cast<float>(std::cos(static_cast<double>(r)) / s);
    std::memset(out->mat, 0, sizeof out->mat);
    out->mat[0] = cotangent / aspect;
    out->mat[5] = cotangent;
    // Maps the near plane to -1 and the far plane to 1 after the division by w. With near 1 and
    // far 3 the elements are -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3.
    out->mat[10] = -(zFar + zNear) / deltaZ;
    // Makes w equal to -z, so distant points shrink.
    out->mat[11] = -1.0f;
    out->mat[14] = -2.0f * zNear * zFar / deltaZ;
    return out;
}

// Opposite planes must differ, as their differences are divisors. With left 0 and right 480, x = 0
// lands on -1 and x = 480 on 1.
kmMat4* kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top,
                                     float nearVal, float farVal) {
    std::memset(out->mat, 0, sizeof out->mat);
    out->mat[0] = 2.0f / (right - left);
    out->mat[5] = 2.0f / (top - bottom);
    out->mat[10] = -2.0f / (farVal - nearVal);
    out->mat[12] = -(right + left) / (right - left);
    out->mat[13] = -(top + bottom) / (top - bottom);
    out->mat[14] = -(farVal + nearVal) / (farVal - nearVal);
    out->mat[15] = 1.0f;
    return out;
}

// The eye must differ from center, and up must not be parallel to the view direction; otherwise a
// zero vector is normalised.
kmMat4* kmMat4LookAt(kmMat4* out, const kmVec3* eye, const kmVec3* center, const kmVec3* up) {
    kmVec3 f{center->x - eye->x, center->y - eye->y, center->z - eye->z};
    kmVec3Normalize(&f, &f);
    kmVec3 u0;
    kmVec3Normalize(&u0, up);
    kmVec3 s = cross(f, u0);
    kmVec3Normalize(&s, &s);
    // Recomputed so that it is perpendicular to the view even when up is tilted; s and f are
    // perpendicular unit vectors, so it needs no normalising.
    const kmVec3 u = cross(s, f);

    // The rotation's rows are s, u and -f.
    kmMat4 rotation;
    kmMat4Identity(&rotation);
    rotation.mat[0] = s.x;
    rotation.mat[4] = s.y;
    rotation.mat[8] = s.z;
    rotation.mat[1] = u.x;
    rotation.mat[5] = u.y;
    rotation.mat[9] = u.z;
    rotation.mat[2] = -f.x;
    rotation.mat[6] = -f.y;
    rotation.mat[10] = -f.z;

    kmMat4 translation;
    kmMat4Translation(&translation, -eye->x, -eye->y, -eye->z);
    // The translation acts first, moving the eye to the origin, about which the rotation then
    // turns.
    return kmMat4Multiply(out, &rotation, &translation);
}
