#pragma once
#include <string>
#include <vector>

#include "tests/game/ui/UITest.h"

class CCSpriteFrame;

// A test of things drawn on the map: the UI test's running scene, resource directory and
// 10 ms frames, with sprite frames made from texels and registered in the frame cache.
class MapUnitsTest : public UITest {
protected:
    static constexpr Rgba kGreen = {0, 255, 0, 255};
    static constexpr Rgba kBlue = {0, 0, 255, 255};

    // A frame of one colour, registered under the name; each call makes its own texture.
    static CCSpriteFrame* solidFrame(const std::string& name, const Rgba& colour, int width = 8,
                                     int height = 8);
    // A frame whose left half is one colour and right half another.
    static CCSpriteFrame* splitFrame(const std::string& name, const Rgba& left, const Rgba& right,
                                     int width, int height);
};
