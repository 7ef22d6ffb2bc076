#pragma once
#include <string>

#include "engine/CCActionInterval.h"

class CCBAnimationManager;
class CCScrollView;

// Shakes a scroll view by replaying a node's movement from a layout: the layout's timeline
// moves its root's first child (the shake node) around (0, 0), and every frame the scroll view's
// content offset moves by where that node stands. At its end, and when it is stopped early,
// the offset returns to where it was when the shake began, so shakes that follow one another
// leave no drift; the layout leaves the scroll view with it. The target must be a scroll view.
// The action retains the shake node and the timeline's manager, and the scroll view from its
// start to its end: a shake removed by tag is not stopped, only released, and still puts the
// offset back then.
class CCShakeScrollView : public CCActionInterval {
public:
    ~CCShakeScrollView() override;
    // Autoreleased; null when the layout cannot be read, has no timeline or its root no child.
    static CCShakeScrollView* create(const char* layoutFile);
    // Reads the layout; the duration is its first timeline's.
    bool initWithFile(const char* layoutFile);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;
    void stop() override;

private:
    // Back to the start offset when the shake was cut short; the layout leaves the view.
    void finish();

    std::string m_layoutFile;
    CCNode* m_shakeNode = nullptr;                      // retained
    CCBAnimationManager* m_animationManager = nullptr;  // retained
    CCScrollView* m_view = nullptr;                     // retained while the shake runs
    CCPoint m_startOffset;
    bool m_restorePending = false;  // begun and not yet back at the start offset
};
