#pragma once
#include <cstdint>

#include "engine/core/CCGeometry.h"

class CCBAnimationManager;
class CCNode;

// What the scene view keeps of one flying bullet: its picture and its arc. The simulation flies
// bullets on the ground; the height over time is v t + a t² / 2 from the launch height, t in
// ticks since the bullet was fired. The node belongs to the map layer; the record retains the
// animation manager of a bullet read from a layout.
struct BulletView {
    CCNode* node = nullptr;
    float v = 0;            // initial vertical speed, height units per tick
    float a = 0;            // vertical acceleration, height units per tick squared
    CCPoint startPoint;     // map layer point of the launch
    CCPoint previousPoint;  // map layer point of the previous move, for the heading
    int32_t fireTick = 0;
    CCBAnimationManager* animationManager = nullptr;  // retained when set
};

// The arc of a flight of `ticks` ticks (at least 1) that climbs `dz` from launch to target under
// the acceleration `g`: v and a. With a ceiling `maxHeight` (0: none) under the arc's natural
// top and above dz, the arc is bent to top out exactly at the ceiling and still end at dz.
void bulletArc(float ticks, float dz, float g, float maxHeight, float& v, float& a);
