/*
 * Holds an eye, a centre and an up vector and turns them into a look-at matrix on demand.
 * setEyeXYZ merely marks the matrix stale; locate rebuilds it once and then multiplies it in on
 * every call, changed or not.
 */
#include "engine/CCCamera.h"

#include <cfloat>

#include "engine/render/kmGL.h"
#include "engine/render/kmVec3.h"

CCCamera::CCCamera() {
    restore();
}

float CCCamera::getZEye() {
    // Not zero: eye and centre must differ for the look-at to have a viewing direction.
    return FLT_EPSILON;
}

void CCCamera::restore() {
    m_fEyeX = m_fEyeY = 0.0f;
    m_fEyeZ = getZEye();
    m_fCenterX = m_fCenterY = m_fCenterZ = 0.0f;
    m_fUpX = 0.0f;
    m_fUpY = 1.0f;
    m_fUpZ = 0.0f;
    // The starting pose amounts to the identity, so no rebuild is due, and an eye set but not yet
    // located is dropped.
    kmMat4Identity(&m_lookupMatrix);
    m_bDirty = false;
}

void CCCamera::locate() {
    if (m_bDirty) {
        kmVec3 eye, center, up;
        kmVec3Fill(&eye, m_fEyeX, m_fEyeY, m_fEyeZ);
        kmVec3Fill(&center, m_fCenterX, m_fCenterY, m_fCenterZ);
        kmVec3Fill(&up, m_fUpX, m_fUpY, m_fUpZ);
        kmMat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_bDirty = false;
    }
    kmGLMultMatrix(&m_lookupMatrix);
}

void CCCamera::setEyeXYZ(float x, float y, float z) {
    m_fEyeX = x;
    m_fEyeY = y;
    m_fEyeZ = z;
    m_bDirty = true;
}

void CCCamera::getEyeXYZ(float* x, float* y, float* z) const {
    *x = m_fEyeX;
    *y = m_fEyeY;
    *z = m_fEyeZ;
}

void CCCamera::getCenterXYZ(float* x, float* y, float* z) const {
    *x = m_fCenterX;
    *y = m_fCenterY;
    *z = m_fCenterZ;
}
