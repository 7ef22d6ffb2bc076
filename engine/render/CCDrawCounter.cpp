/*
 * Defines the one counter that the drawing code adds to, zero at start-up.
 */
#include "engine/render/CCDrawCounter.h"

unsigned int g_uNumberOfDrawCalls = 0;
