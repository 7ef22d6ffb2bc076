#pragma once
#include "engine/CCActionInterval.h"

// The base of the actions that move the camera of their node.
class CCActionCamera : public CCActionInterval {};

// Moves the eye of the node's camera over a sphere around the origin, so the node is drawn as
// if turned in 3D (card flips). Radii are in units of the camera's eye distance
// (CCCamera::getZEye); angles are in degrees, the zenith measured from +z, the azimuth in the
// x-y plane from +x toward +y. Only the eye is written, and it stays where the last update put
// it after the action ends.
class CCOrbitCamera : public CCActionCamera {
public:
    // A NaN radius, angle z or angle x is taken from the camera when the action starts.
    static CCOrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                          float deltaAngleZ, float angleX, float deltaAngleX);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;
    // This same action played backwards, not a copy: the two cannot run at once.
    CCFiniteTimeAction* reverse() override;

private:
    // The eye of the target's camera in spherical coordinates around the camera's centre: the
    // radius in eye distances, the zenith and the azimuth in radians.
    void sphericalRadius(float* radius, float* zenith, float* azimuth) const;

    float m_fRadius = 0;
    float m_fDeltaRadius = 0;
    float m_fAngleZ = 0;
    float m_fDeltaAngleZ = 0;
    float m_fAngleX = 0;
    float m_fDeltaAngleX = 0;
    float m_fRadZ = 0;
    float m_fRadDeltaZ = 0;
    float m_fRadX = 0;
    float m_fRadDeltaX = 0;
};
