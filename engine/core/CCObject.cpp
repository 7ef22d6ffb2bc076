/*
 * Runs the life of counted objects: ids come from one counter, release destroys the object at
 * zero, and autorelease leaves a reference with the pool manager.
 */
#include "engine/core/CCObject.h"

#include "engine/core/CCAutoreleasePool.h"

namespace {
// Process-wide object counter; zero-initialised before any static object is built.
uint32_t g_objectCount = 0;
}  // namespace

CCObject* CCCopying::copyWithZone(CCZone*) {
    return nullptr;
}

CCObject::CCObject() : m_uID(++g_objectCount) {}

CCObject::~CCObject() {
    // Pool entries left behind would point at freed memory once this object is gone.
    if (m_uAutoReleaseCount > 0) CCPoolManager::sharedPoolManager()->removeObject(this);
}

bool CCObject::isEqual(const CCObject* other) {
    return this == other;
}

void CCObject::release() {
    if (--m_uReference == 0) delete this;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

CCObject* CCObject::copy() {
    return copyWithZone(nullptr);
}

std::weak_ptr<const void> CCObject::lifetimeToken() {
    // The object keeps the strong reference and callers get weak ones, so its destruction expires
    // them.
    if (!m_lifetime.token) m_lifetime.token = std::make_shared<char>(0);
    return m_lifetime.token;
}

uint32_t CCObject::lastObjectId() {
    return g_objectCount;
}
