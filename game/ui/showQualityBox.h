#pragma once
#include <cstdint>

class CoverButton;
class CCSprite;

// A hero button's quality: the pad shows the quality's item frame and the button's control,
// in its normal and highlighted states, the quality's nine-slice box. A quality outside 1 to
// 4 (server data) has neither: pad and control keep what they show.
void showQualityBox(CoverButton* button, CCSprite* pad, int32_t quality);
