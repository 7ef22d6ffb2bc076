/*
 * Orbits a node's camera by interpolating a radius and two angles and writing the resulting eye
 * position on each update. Starting fills any NaN start value from the camera's present eye and
 * converts the start angles to radians; update relies on those numbers, so it needs a started
 * action whose target is still set.
 */
#include "engine/CCActionCamera.h"

#include <cfloat>
#include <cmath>

#include "engine/CCCamera.h"
#include "engine/CCNode.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

CCOrbitCamera* CCOrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* orbit = new CCOrbitCamera();
    orbit->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                            deltaAngleX);
    orbit->autorelease();
    return orbit;
}

bool CCOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    CCActionInterval::initWithDuration(duration);
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    // The deltas are final here, while the start angles may still be NaN and are converted in
    // startWithTarget.
    m_fRadDeltaZ = deltaAngleZ * kRadiansPerDegree;
    m_fRadDeltaX = deltaAngleX * kRadiansPerDegree;
    return true;
}

CCObject* CCOrbitCamera::copyWithZone(CCZone* zone) {
    CCOrbitCamera* copy = zone && zone->m_pCopyObject
                              ? static_cast<CCOrbitCamera*>(zone->m_pCopyObject)
                              : new CCOrbitCamera();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithDuration(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ,
                           m_fAngleX, m_fDeltaAngleX);
    return copy;
}

void CCOrbitCamera::startWithTarget(CCNode* target) {
    // This sets m_pTarget, which sphericalRadius reads, so it comes first.
    CCActionInterval::startWithTarget(target);
    float radius, zenith, azimuth;
    sphericalRadius(&radius, &zenith, &azimuth);
    // The value read replaces the NaN for good, so later starts and copies keep it even if the
    // camera has moved.
    if (std::isnan(m_fRadius)) m_fRadius = radius;
    if (std::isnan(m_fAngleZ)) m_fAngleZ = zenith * kDegreesPerRadian;
    if (std::isnan(m_fAngleX)) m_fAngleX = azimuth * kDegreesPerRadian;
    m_fRadZ = m_fAngleZ * kRadiansPerDegree;
    m_fRadX = m_fAngleX * kRadiansPerDegree;
}

void CCOrbitCamera::update(float t) {
    // With a zenith going from 0 to 180 degrees, azimuth 0 and no radius change, the eye starts at
    // (0, 0, r), is at (r, 0, 0) at t 0.5 and ends at (0, 0, -r).
    const float r = (m_fRadius + m_fDeltaRadius * t) * CCCamera::getZEye();
    const float za = m_fRadZ + m_fRadDeltaZ * t;
    const float xa = m_fRadX + m_fRadDeltaX * t;
    m_pTarget->getCamera()->setEyeXYZ(sinf(za) * cosf(xa) * r, sinf(za) * sinf(xa) * r,
                                      cosf(za) * r);
}

CCFiniteTimeAction* CCOrbitCamera::reverse() {
    return CCReverseTime::create(this);
}

// A zero length stands in as FLT_EPSILON, so a camera with its eye on the centre or on the
// z axis still has angles.
void CCOrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth) const {
    float eyeX, eyeY, eyeZ, centerX, centerY, centerZ;
    CCCamera* camera = m_pTarget->getCamera();
    camera->getEyeXYZ(&eyeX, &eyeY, &eyeZ);
    camera->getCenterXYZ(&centerX, &centerY, &centerZ);
    const float x = eyeX - centerX;
    const float y = eyeY - centerY;
    const float z = eyeZ - centerZ;
    float r = sqrtf(x * x + y * y + z * z);
    // asinf yields only -90 to 90 degrees, so the azimuth is mirrored for negative x: an offset of
    // x -1, y 1 gives 45 and then 180 - 45 = 135 degrees.
    float s = sqrtf(x * x + y * y);
    if (s == 0) s = FLT_EPSILON;
    if (r == 0) r = FLT_EPSILON;
    *zenith = acosf(z / r);
    *azimuth = x < 0 ? kPi - asinf(y / s) : asinf(y / s);
    *radius = r / CCCamera::getZEye();
}
