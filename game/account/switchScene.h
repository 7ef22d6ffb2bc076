#pragma once

class CCScene;

// Replaces the running scene (the old one cleaned up when cleanup is set) and purges the
// director's cached data.
void switchScene(CCScene* scene, bool cleanup);
