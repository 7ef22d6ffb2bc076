#pragma once

class CCNode;

// Makes the text labels of the director's statistics display. Text labels live in a library
// above the director's, so the director cannot make them itself: whoever assembles the
// application installs a factory in it (CCDirector::setStatsLabelFactory), and without one the
// statistics keep their counters but show no labels.
class CCStatsLabelFactory {
public:
    virtual ~CCStatsLabelFactory() = default;
    // A new autoreleased label node showing the text in the font at the size in points, or
    // null when none can be made.
    virtual CCNode* createLabel(const char* text, const char* fontName, float fontSize) = 0;
    // Shows a new text on a label this factory made.
    virtual void setLabelString(CCNode* label, const char* text) = 0;
};
