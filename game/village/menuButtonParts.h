#pragma once
#include <string>

class CCControlButton;
class CCNode;

// The parts of a building-menu button's content (its child tagged kContentTag): a child by tag,
// null when the button or its content lacks it; its text, icon frame and cost colour (white, or
// red when not). A missing part or frame changes nothing.
CCNode* menuButtonPart(CCControlButton* button, int tag);
void setMenuButtonText(CCControlButton* button, int tag, const char* text);
void setMenuButtonIcon(CCControlButton* button, int tag, const std::string& frameName);
void setMenuButtonColour(CCControlButton* button, int tag, bool white);
