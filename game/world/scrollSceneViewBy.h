#pragma once

class SceneView;

// Scrolls the map by (dx, dy) points: at once for a duration of 0 or less, else gliding over
// the duration to the offset, which stays within the scroll limits unless the view bounces.
void scrollSceneViewBy(SceneView* view, float dx, float dy, float duration);
