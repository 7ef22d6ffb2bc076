#pragma once

// Ends the engine, in the order that lets every GL object go while the GL context still
// stands: the display link stops, the running scene exits and cleans up, the director goes
// (and with it the scheduler, the dispatchers and the GL view it owns), the autorelease pools
// are drained, the sprite-frame and shader caches are purged and the GL state cache forgets what
// it knew.
// The window and its context are the caller's and stay. Pieces never made are skipped, so it
// serves the program's exit and every test's tear-down alike; the next sharedDirector() starts
// afresh.
void CCEngineShutdown();
