#pragma once
#include <string>

// The quality pictures of an item, quality (or colour) 1 (green) to 4 (orange); "" for another:
// the frame drawn over it, the background of a bag cell or goods card under it, and the
// background under an item of the campaign's awards.
std::string itemQualityFrame(int quality);
std::string itemQualityBackground(int quality);
std::string itemAwardBackground(int quality);
