#pragma once

// The number of GL draw calls made since the director last reset it at the start of a frame:
// every draw call of the engine adds one. It lives in the GL layer so that the drawing classes
// here count without reaching up to the director, which names it CCDirector::g_uNumberOfDraws.
// Main thread only.
extern unsigned int g_uNumberOfDrawCalls;
