#pragma once

#include "engine/nodes/CCParticleSystemQuad.h"

// A quad particle system in the simulated-height mode, configured from an XML description:
// particles that fly out, fall and bounce on the ground. The description's rows are the child
// elements of its root, each named by its "name" attribute (the first of two equal names
// counts); a scalar is the row's "value", a colour the row's "r", "g", "b" and "a". Parameters
// the description leaves out take their defaults. Main thread only.
class CCParticleSystem3DSim : public CCParticleSystemQuad {
public:
    // An autoreleased system from the description file, or null when the file cannot be read
    // or parsed, has no "texture" row or the system cannot be made.
    static CCParticleSystem3DSim* create(const char* path);
    // False when create would answer null; the system then has released itself.
    bool initWithDescription(const char* path);
};
