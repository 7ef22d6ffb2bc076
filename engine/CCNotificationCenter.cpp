/*
 * Keeps observers in one array that adding, removing and posting each scan from the front,
 * comparing names as strings, so array order is registration order. The shared centre is built on
 * first request; after a purge, the next request builds a new, empty one. Posting walks a retained
 * copy but checks the live array before each call, which lets callbacks change the registry.
 */
#include "engine/CCNotificationCenter.h"

#include <cstring>
#include <vector>

#include "engine/core/CCArray.h"

namespace {
CCNotificationCenter* s_sharedNotificationCenter = nullptr;

// Room for the usual handful of observers before the array first grows.
constexpr unsigned int kInitialObserverCapacity = 3;
}  // namespace

CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector,
                                               const char* name, CCObject* object)
    : m_target(target), m_selector(selector), m_name(name), m_object(object) {}

CCNotificationCenter::CCNotificationCenter() : m_observers(new CCArray(kInitialObserverCapacity)) {}

CCNotificationCenter::~CCNotificationCenter() {
    m_observers->release();
}

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
    if (!s_sharedNotificationCenter) s_sharedNotificationCenter = new CCNotificationCenter();
    return s_sharedNotificationCenter;
}

void CCNotificationCenter::purgeNotificationCenter() {
    if (s_sharedNotificationCenter) s_sharedNotificationCenter->release();
    s_sharedNotificationCenter = nullptr;
}

bool CCNotificationCenter::observerExisted(CCObject* target, const char* name) const {
    for (CCObject* item : *m_observers) {
        auto* observer = static_cast<CCNotificationObserver*>(item);
        if (observer->getTarget() == target && std::strcmp(observer->getName(), name) == 0)
            return true;
    }
    return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                       CCObject* object) {
    if (observerExisted(target, name)) return;
    auto* observer = new CCNotificationObserver(target, selector, name, object);
    // Hands the reference from new to the pool, leaving the array's own retain to keep the
    // observer alive.
    observer->autorelease();
    m_observers->addObject(observer);
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
    for (CCObject* item : *m_observers) {
        auto* observer = static_cast<CCNotificationObserver*>(item);
        if (std::strcmp(observer->getName(), name) == 0 && observer->getTarget() == target) {
            m_observers->removeObject(observer);
            // Stops at once, since the array being iterated has just changed; addObserver's
            // duplicate check leaves no second match to find.
            return;
        }
    }
}

void CCNotificationCenter::postNotification(const char* name) {
    postNotification(name, nullptr);
}

void CCNotificationCenter::postNotification(const char* name, CCObject* object) {
    // The observers of this moment, each held until the post ends, so that an observer may add
    // or remove observers (itself included), or purge the centre, while it is called.
    retain();
    std::vector<CCNotificationObserver*> snapshot;
    snapshot.reserve(m_observers->count());
    for (CCObject* item : *m_observers) {
        item->retain();
        snapshot.push_back(static_cast<CCNotificationObserver*>(item));
    }

    for (CCNotificationObserver* observer : snapshot) {
        if (std::strcmp(observer->getName(), name) != 0) continue;
        // Both objects must be non-null to mismatch: an observer registered for A skips a post of
        // B but hears a post of null.
        if (object && observer->getObject() && observer->getObject() != object) continue;
        // The snapshot keeps a removed observer alive but not its target, which may be gone by
        // now, so the live array decides.
        if (!m_observers->containsObject(observer)) continue;
        (observer->getTarget()->*observer->getSelector())(object);
    }
    for (CCNotificationObserver* observer : snapshot) observer->release();
    // Destroys the centre if a callback purged it and no other reference remains, so no member may
    // be used after this.
    release();
}
