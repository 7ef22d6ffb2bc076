#pragma once
#include "engine/CCAction.h"
#include "engine/core/TypeInfo.h"

class CCNode;

typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
#define callfunc_selector(_SELECTOR) static_cast<SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<SEL_CallFuncND>(&_SELECTOR)

// An action that takes no time: its first step applies the whole effect, whatever the frame
// time, and it is done at once. Inside a sequence it runs once, when its turn comes.
class CCActionInstant : public CCFiniteTimeAction {
public:
    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override { return true; }
    void step(float dt) override { update(1); }
    // A copy of itself.
    CCFiniteTimeAction* reverse() override;
};

// Makes the node visible.
class CCShow : public CCActionInstant {
public:
    static CCShow* create();
    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCFiniteTimeAction* reverse() override;
};

// Makes the node invisible.
class CCHide : public CCActionInstant {
public:
    static CCHide* create();
    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCFiniteTimeAction* reverse() override;
};

// Calls a member function of a selector target, which the action retains from creation until
// it is destroyed, so the object that waits for the call lives at least as long as the
// action. A null call-back calls nothing.
class CCCallFunc : public CCActionInstant {
public:
    ~CCCallFunc() override;
    static CCCallFunc* create(CCObject* selectorTarget, SEL_CallFunc callback);

    CCObject* copyWithZone(CCZone* zone) override;
    // Runs the call-back, whatever t is.
    void update(float t) override { execute(); }
    // Retains the new selector target and releases the previous one.
    virtual bool initWithTarget(CCObject* selectorTarget);
    virtual void execute();

protected:
    CCObject* m_pSelectorTarget = nullptr;

private:
    SEL_CallFunc m_pCallFunc = nullptr;
};

// Calls back with the node the action runs on.
class CCCallFuncN : public CCCallFunc, public TypeInfo {
public:
    static CCCallFuncN* create(CCObject* selectorTarget, SEL_CallFuncN callback);

    CCObject* copyWithZone(CCZone* zone) override;
    void execute() override;
    // The identifier of CCCallFunc's type name, shared by CCCallFuncN and CCCallFuncND.
    long getClassTypeInfo() override;
    using CCCallFunc::initWithTarget;
    virtual bool initWithTarget(CCObject* selectorTarget, SEL_CallFuncN callback);

private:
    SEL_CallFuncN m_pCallFuncN = nullptr;
};

// Calls back with the node the action runs on and a data pointer, which is not owned.
class CCCallFuncND : public CCCallFuncN {
public:
    static CCCallFuncND* create(CCObject* selectorTarget, SEL_CallFuncND callback, void* data);

    CCObject* copyWithZone(CCZone* zone) override;
    void execute() override;
    using CCCallFuncN::initWithTarget;
    virtual bool initWithTarget(CCObject* selectorTarget, SEL_CallFuncND callback, void* data);

private:
    SEL_CallFuncND m_pCallFuncND = nullptr;
    void* m_pData = nullptr;
};
