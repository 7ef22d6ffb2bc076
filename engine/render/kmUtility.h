#pragma once

// Degrees to radians with the short constant the projections have always used (not the
// full-precision pi / 180): 180 degrees give 3.14154, not pi.
inline float kmDegreesToRadians(float degrees) {
    return degrees * 0.017453f;
}

inline float kmSQR(float x) {
    return x * x;
}
