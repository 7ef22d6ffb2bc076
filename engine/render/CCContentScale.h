#pragma once

// The points-to-pixels factor of the screen (2 on high-resolution screens) as the director last
// set it, 1.0 until then. Textures and sprite frames read it here so that the render layer does
// not reach up to the director. Main thread only.
float ccContentScaleFactor();
void ccSetContentScaleFactor(float factor);
