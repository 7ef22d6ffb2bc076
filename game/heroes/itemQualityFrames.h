#pragma once
#include <string>

// The quality pictures of the item widgets: the frame drawn over an item and the background
// under it, quality 1 (green) to 4 (orange); "" for another quality.
std::string itemQualityFrame(int quality);
std::string itemQualityBackground(int quality);
