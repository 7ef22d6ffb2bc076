#pragma once

class CCScene;

// Replaces the running scene (the old one cleaned up when cleanup is set) and purges the
// director's cached data. A null scene (one whose layout could not be read) changes nothing.
void switchScene(CCScene* scene, bool cleanup);
