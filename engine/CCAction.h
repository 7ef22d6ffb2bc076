#pragma once
#include "engine/core/CCObject.h"

class CCNode;
class CCActionInterval;

// Tag of an action that has none.
constexpr int kCCActionTagInvalid = -1;

// Changes one node over time; the action manager steps it once per frame until it is done.
// Neither target is retained: the manager keeps the node alive while it has actions.
class CCAction : public CCObject {
public:
    // Copies the tag only: the copy is not started.
    CCObject* copyWithZone(CCZone* zone) override;
    // Applies progress t (0..1) to the target.
    void update(float t) override {}
    virtual bool isDone() { return true; }
    virtual void startWithTarget(CCNode* target);
    // Clears the target; the start target stays, so the manager can still find the action.
    virtual void stop() { m_pTarget = nullptr; }
    // Advances by dt seconds of frame time.
    virtual void step(float dt) {}

    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }
    CCNode* getTarget() const { return m_pTarget; }
    CCNode* getStartTarget() const { return m_pStartTarget; }

protected:
    CCNode* m_pStartTarget = nullptr;
    CCNode* m_pTarget = nullptr;
    int m_nTag = kCCActionTagInvalid;
};

// An action with a duration, which may play backwards.
class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    // A new autoreleased action playing this one backwards, or null when there is none.
    virtual CCFiniteTimeAction* reverse() { return nullptr; }

protected:
    float m_fDuration = 0;
};

// Runs an interval action with its frame time multiplied by a factor. Retains the action.
class CCSpeed : public CCAction {
public:
    ~CCSpeed() override;
    static CCSpeed* create(CCActionInterval* action, float speed);
    bool initWithAction(CCActionInterval* action, float speed);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void step(float dt) override;
    virtual CCAction* reverse();

    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float speed) { m_fSpeed = speed; }
    CCActionInterval* getInnerAction() const { return m_pInnerAction; }

private:
    float m_fSpeed = 1;
    CCActionInterval* m_pInnerAction = nullptr;
};
