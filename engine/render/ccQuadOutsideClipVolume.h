#pragma once
#include "engine/core/ccTypes.h"

// True when the quad, taken through the current projection and model-view matrices, lies wholly
// beyond one plane of the clip volume (left, right, bottom, top, near or far): GL would clip all
// of it away, so drawing it colours no pixel and the draw can be left out. A quad that only
// crosses a plane, or touches it, is not outside.
bool ccQuadOutsideClipVolume(const ccV3F_C4B_T2F_Quad& quad);
