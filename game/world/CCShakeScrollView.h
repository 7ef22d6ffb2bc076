#pragma once
#include <string>

#include "engine/CCActionInterval.h"

// Stands in for the map's screen shake until the map view brings it: it reads the shake layout
// for the duration of its first sequence and moves nothing.
class CCShakeScrollView : public CCActionInterval {
public:
    // Autoreleased; null when the layout cannot be read or has no sequence.
    static CCShakeScrollView* create(const char* file);

    CCObject* copyWithZone(CCZone* zone) override;

private:
    std::string m_layoutFile;
};
