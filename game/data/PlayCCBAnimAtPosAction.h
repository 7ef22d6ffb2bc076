#pragma once
#include "engine/CCActionInterval.h"

class CCBAnimationManager;

// One pass of a layout's first timeline at a place: the target moves to the position and the
// layout's animation manager runs timeline 0; the action lasts as long as that timeline (0 when
// the layout has none). Sequenced and repeated, it plays an animation at several places in turn.
// Retains the manager.
class PlayCCBAnimAtPosAction : public CCActionInterval {
public:
    // Autoreleased.
    static PlayCCBAnimAtPosAction* create(const CCPoint& position, CCBAnimationManager* manager);
    bool init(const CCPoint& position, CCBAnimationManager* manager);
    ~PlayCCBAnimAtPosAction() override;

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;

    const CCPoint& position() const { return m_position; }

private:
    CCPoint m_position;
    CCBAnimationManager* m_animationManager = nullptr;  // retained
};
