#pragma once
#include "engine/core/CCObject.h"

// Lets the account platform answer its payments on the frame after they start, as the
// platform's own screens would once the player is done with them. Made with new; scheduled on
// the director's scheduler for the rest of the run.
class PlatformAnswers : public CCObject {
public:
    PlatformAnswers();
    ~PlatformAnswers() override;
    void update(float dt) override;
};
