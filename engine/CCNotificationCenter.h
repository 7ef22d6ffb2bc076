#pragma once
#include <string>

#include "engine/core/CCObject.h"

class CCArray;

// A member operation called with one object.
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
#define callfuncO_selector(_SELECTOR) static_cast<SEL_CallFuncO>(&_SELECTOR)

// One registration: a target, the operation to call, the notification name and an object that
// filters what the target hears (null: anything). Neither the target nor the object is
// retained; the name is the observer's own copy.
class CCNotificationObserver : public CCObject {
public:
    CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                           CCObject* object);

    virtual CCObject* getTarget() const { return m_target; }
    virtual SEL_CallFuncO getSelector() const { return m_selector; }
    virtual const char* getName() const { return m_name.c_str(); }
    virtual CCObject* getObject() const { return m_object; }

private:
    CCObject* m_target;
    SEL_CallFuncO m_selector;
    std::string m_name;
    CCObject* m_object;
};

// The engine's registry of observers of named notifications; one per process. A target
// observes a name at most once. The centre retains its observers, never their targets: a
// target removes itself before it goes.
class CCNotificationCenter : public CCObject {
public:
    CCNotificationCenter();
    ~CCNotificationCenter() override;

    static CCNotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();

    // Nothing when the target already observes the name (whatever object it named).
    void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* object);
    // Removes the target's observer of exactly that name (byte for byte), if any.
    void removeObserver(CCObject* target, const char* name);

    // Calls, in registration order, every observer of the name whose object is null or the
    // posted object (a null posted object reaches them all), with the posted object. An
    // observer removed by an earlier one during the post is not called; one added during the
    // post hears the next post.
    void postNotification(const char* name);
    void postNotification(const char* name, CCObject* object);

private:
    bool observerExisted(CCObject* target, const char* name) const;

    CCArray* m_observers;
};
