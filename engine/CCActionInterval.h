#pragma once
#include <initializer_list>

#include "engine/CCAction.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

class CCArray;

// An action that runs over a duration and maps elapsed frame time to progress 0..1.
// Its first step shows progress 0 and does not count its frame time.
class CCActionInterval : public CCFiniteTimeAction {
public:
    // A duration of 0 becomes FLT_EPSILON.
    bool initWithDuration(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    void startWithTarget(CCNode* target) override;
    void step(float dt) override;

    float getElapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0;
    bool m_bFirstTick = true;
};

// Composing actions drive the actions they hold through startWithTarget, update and stop,
// never through step; each holds its actions retained, and a copy holds fresh copies.

// Runs one action after the other, each over its share of the whole duration. Longer lists
// nest pairwise from the left; a member a long frame jumps over still ends with update(1)
// and stop before the next one starts. A list of n actions nests n - 1 pairs deep (a layout's
// timeline has one pair per keyframe): update, stop, copy, reverse and destruction walk the
// nested pairs in loops, so that the stack's depth does not grow with n.
class CCSequence : public CCActionInterval {
public:
    ~CCSequence() override;
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);
    // The actions up to the first null: pair(pair(a, b), c)…; one action comes back as it is,
    // a null first action gives null.
    template <typename... Actions>
    static CCFiniteTimeAction* create(CCFiniteTimeAction* first, Actions... rest) {
        return createWithList({first, static_cast<CCFiniteTimeAction*>(rest)...});
    }
    // The array holds at least one action.
    static CCFiniteTimeAction* createWithArray(CCArray* actions);
    bool initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    CCFiniteTimeAction* reverse() override;

private:
    static CCFiniteTimeAction* createWithList(std::initializer_list<CCFiniteTimeAction*> actions);
    // The action as a sequence whose operations are these very ones (not a subclass's); null
    // for any other action.
    static CCSequence* plainSequence(CCFiniteTimeAction* action);
    // Which action the progress t falls in, and the progress inside it.
    void locate(float t, int& found, float& newT) const;

    CCFiniteTimeAction* m_pActions[2] = {nullptr, nullptr};
    float m_split = 0;  // the first action's share of the duration
    int m_last = -1;    // the action updated last: -1 none yet, 0 or 1
};

// Repeats an action a number of times; each repetition ends with update(1) and stop, and the
// next starts the action again.
class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat() override;
    static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* action, unsigned int times);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    CCFiniteTimeAction* reverse() override;

    CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }

private:
    // The progress at which repetition k (counted from 1) ends; the last ends at 1 exactly.
    float repetitionEnd(unsigned int k) const;

    unsigned int m_uTimes = 0;
    unsigned int m_uTotal = 0;  // repetitions completed
    float m_fNextDt = 0;        // the progress at which the current repetition ends
    bool m_bActionInstant = false;
    CCFiniteTimeAction* m_pInnerAction = nullptr;
};

// Steps an interval action again and again, carrying each round's overshoot into the next.
// It never finishes; it ends only when removed.
class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;
    static CCRepeatForever* create(CCActionInterval* action);
    bool initWithAction(CCActionInterval* action);

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override { return false; }
    void startWithTarget(CCNode* target) override;
    void step(float dt) override;
    CCFiniteTimeAction* reverse() override;

    CCActionInterval* getInnerAction() const { return m_pInnerAction; }

private:
    CCActionInterval* m_pInnerAction = nullptr;
};

// Runs two actions together over the longer duration; the shorter is padded with a delay.
class CCSpawn : public CCActionInterval {
public:
    ~CCSpawn() override;
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    // As CCSequence::create, nesting spawns.
    template <typename... Actions>
    static CCFiniteTimeAction* create(CCFiniteTimeAction* first, Actions... rest) {
        return createWithList({first, static_cast<CCFiniteTimeAction*>(rest)...});
    }
    bool initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    CCFiniteTimeAction* reverse() override;

private:
    static CCFiniteTimeAction* createWithList(std::initializer_list<CCFiniteTimeAction*> actions);

    CCFiniteTimeAction* m_pOne = nullptr;
    CCFiniteTimeAction* m_pTwo = nullptr;
};

// Plays an action backwards: progress t becomes 1 - t.
class CCReverseTime : public CCActionInterval {
public:
    ~CCReverseTime() override;
    static CCReverseTime* create(CCFiniteTimeAction* action);
    bool initWithAction(CCFiniteTimeAction* action);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    CCFiniteTimeAction* reverse() override;

private:
    CCFiniteTimeAction* m_pOther = nullptr;
};

// Waits for its duration.
class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    CCFiniteTimeAction* reverse() override;
};

// Property actions capture their starting values when started, not when created.

// Moves the node to an absolute position.
class CCMoveTo : public CCActionInterval {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    CCPoint m_endPosition;
    CCPoint m_startPosition;
    CCPoint m_delta;
};

// Moves the node by an offset from wherever it stands when the action starts.
class CCMoveBy : public CCMoveTo {
public:
    static CCMoveBy* create(float duration, const CCPoint& offset);
    bool initWithDuration(float duration, const CCPoint& offset);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    CCFiniteTimeAction* reverse() override;
};

// Scales the node to absolute factors, each axis on its own.
class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float scale);
    static CCScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    float m_fStartScaleX = 1;
    float m_fStartScaleY = 1;
    float m_fEndScaleX = 1;
    float m_fEndScaleY = 1;
    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
};

// Opacity and colour actions change nodes that implement CCRGBAProtocol and leave any other
// node as it is.

// Opacity from 0 up to 255.
class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCFiniteTimeAction* reverse() override;
};

// Opacity from 255 down to 0.
class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float duration);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCFiniteTimeAction* reverse() override;
};

// Opacity from the node's own to a given value.
class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    uint8_t m_toOpacity = 0;
    uint8_t m_fromOpacity = 0;
};

// Colour from the node's own to a given colour, channel by channel.
class CCTintTo : public CCActionInterval {
public:
    static CCTintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, const ccColor3B& color);

    CCObject* copyWithZone(CCZone* zone) override;
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    ccColor3B m_to = {0, 0, 0};
    ccColor3B m_from = {0, 0, 0};
};
