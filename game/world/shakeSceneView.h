#pragma once

class CCScrollView;

// The tag of the map's screen shake on its scroll view.
constexpr int kShakeActionTag = 5;

// Shakes the map: the shake of "eff/eff_shake.ccbi" replaces any running on the scroll view.
// Nothing without a scroll view or a readable shake layout.
void shakeSceneView(CCScrollView* scroll);
