#pragma once
#include "engine/core/CCObject.h"
#include "engine/render/kmMat4.h"

// A per-node look-at camera. It starts at the eye (0, 0, FLT_EPSILON) looking at the origin
// with up (0, 1, 0), which changes nothing; the node multiplies it in after its own transform.
class CCCamera : public CCObject {
public:
    CCCamera();

    void restore();
    // Multiplies the look-at matrix into the current model-view matrix, rebuilding it first
    // when the eye moved.
    void locate();
    void setEyeXYZ(float x, float y, float z);
    void getEyeXYZ(float* x, float* y, float* z) const;
    void getCenterXYZ(float* x, float* y, float* z) const;
    bool isDirty() const { return m_bDirty; }
    static float getZEye();

private:
    float m_fEyeX, m_fEyeY, m_fEyeZ;
    float m_fCenterX, m_fCenterY, m_fCenterZ;
    float m_fUpX, m_fUpY, m_fUpZ;
    bool m_bDirty;
    kmMat4 m_lookupMatrix;
};
