#pragma once
#include <cstdint>

#include "game/sim/cc_point.h"

namespace cc_engine {

// Number of directions of the facing table; a facing 0..255 points along entry facing / 8.
constexpr int32_t kDirectionCount = 32;
// Length of every direction vector.
constexpr int32_t kDirectionLength = 1331;

// Entry i is (trunc(1331 sin(i * 11.25 deg)), -trunc(1331 cos(i * 11.25 deg))): 0 points up
// the y axis, 8 along +x. Written out, so that no platform's sine can move an entry.
constexpr cc_point<int32_t> kDirections[kDirectionCount] = {
    {0, -1331}, {259, -1305},  {509, -1229},  {739, -1106},  {941, -941},  {1106, -739},  {1229, -509},  {1305, -259},
    {1331, 0},  {1305, 259},   {1229, 509},   {1106, 739},   {941, 941},   {739, 1106},   {509, 1229},   {259, 1305},
    {0, 1331},  {-259, 1305},  {-509, 1229},  {-739, 1106},  {-941, 941},  {-1106, 739},  {-1229, 509},  {-1305, 259},
    {-1331, 0}, {-1305, -259}, {-1229, -509}, {-1106, -739}, {-941, -941}, {-739, -1106}, {-509, -1229}, {-259, -1305},
};

// The direction vector of a facing 0..255 (other values are taken modulo 256).
inline cc_point<int32_t> facing_direction(int32_t facing) {
    return kDirections[(static_cast<uint32_t>(facing) & 255u) / 8u];
}

}  // namespace cc_engine
