#pragma once
#include <cstdint>
#include <string>

// The description of one map: its pictures and layouts and how the ground fits its border.
struct MapDesc {
    std::string ground;       // the ground picture, repeated across the ground
    std::string deco;         // the border picture framing the ground
    std::string fx_format;    // the ruin effect of a destroyed building: one integer conversion
    std::string water;        // the water picture over the border
    std::string mask;         // the mask picture over the ground
    std::string base_ext;     // a suffix for soldier-camp bases
    std::string weather;      // a layout shown over the map
    int32_t blank_width = 0;  // border-picture pixels that the ground's width spans
};

// Fills out with the description of a map: the built-in one for an empty name or when
// "config/maps.xml" cannot be read, else the map's row, where ground, water, mask, base_ext and
// weather default to empty and deco, fx_format and blank_width to the built-in ones. A
// fx_format without exactly one integer conversion, and a blank_width that is not positive,
// are logged and replaced by the built-in ones.
void readMapDesc(MapDesc& out, const std::string& mapName);

// Whether a printf format holds exactly one conversion, and that one takes an int.
bool isSingleIntFormat(const std::string& format);
