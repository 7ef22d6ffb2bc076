#pragma once
#include "engine/core/CCObject.h"

class CCAction;
class CCNode;
struct _hashElement;

// Owns every running action and steps them once per frame, target by target in the order the
// targets first got an action. A target's entry retains the target while it has actions.
// Actions may remove themselves, or all actions of their node, from inside their own step.
class CCActionManager : public CCObject {
public:
    CCActionManager() = default;
    ~CCActionManager() override;

    // Starts the action at once; its first step comes with the next update. The paused flag
    // counts only when the target has no actions yet.
    void addAction(CCAction* action, CCNode* target, bool paused);
    void removeAllActionsFromTarget(CCObject* target);
    void removeAction(CCAction* action);
    void removeActionByTag(int tag, CCObject* target);
    CCAction* getActionByTag(int tag, CCObject* target);
    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);

    void update(float dt) override;

private:
    void removeActionAtIndex(unsigned int index, _hashElement* element);
    void deleteHashElement(_hashElement* element);

    _hashElement* m_pTargets = nullptr;
    _hashElement* m_pCurrentTarget = nullptr;
    bool m_bCurrentTargetSalvaged = false;
};
