#pragma once
#include "engine/CCStatsLabelFactory.h"

// The director's statistics labels as system-font text labels (CCLabelTTF).
class CCLabelTTFStatsFactory : public CCStatsLabelFactory {
public:
    CCNode* createLabel(const char* text, const char* fontName, float fontSize) override;
    void setLabelString(CCNode* label, const char* text) override;
};
