/*
 * Delays releases: an object added to the current pool trades the caller's reference for one held
 * by the pool, and clearing the pool gives that up. Pools form a stack owned by the manager, with
 * the top one current. The first is made on demand, and pop empties it but keeps it.
 */
#include "engine/core/CCAutoreleasePool.h"

#include "engine/core/CCArray.h"

namespace {
CCPoolManager* s_pPoolManager = nullptr;
}  // namespace

CCAutoreleasePool::CCAutoreleasePool() : m_pManagedObjectArray(new CCArray(1)) {}

CCAutoreleasePool::~CCAutoreleasePool() {
    m_pManagedObjectArray->release();
}

void CCAutoreleasePool::addObject(CCObject* object) {
    // Added before the release below, because the array's reference is what keeps the object alive
    // through it.
    m_pManagedObjectArray->addObject(object);
    ++object->m_uAutoReleaseCount;
    object->release();
}

void CCAutoreleasePool::removeObject(CCObject* object) {
    // An object added several times has that many entries, so one is removed per count; false
    // leaves the references untouched.
    for (uint32_t i = 0; i < object->m_uAutoReleaseCount; ++i)
        m_pManagedObjectArray->removeObject(object, false);
}

void CCAutoreleasePool::clear() {
    const ccArray* entries = &m_pManagedObjectArray->data;
    if (entries->count == 0) return;
    for (uint32_t i = entries->count; i-- > 0;) {
        CCObject* object = entries->items[i];
        if (!object) break;
        // Lowered before the entries are removed, since that may destroy the object and its
        // counter with it.
        --object->m_uAutoReleaseCount;
    }
    m_pManagedObjectArray->removeAllObjects();
}

CCPoolManager* CCPoolManager::sharedPoolManager() {
    if (!s_pPoolManager) s_pPoolManager = new CCPoolManager();
    return s_pPoolManager;
}

void CCPoolManager::purgePoolManager() {
    delete s_pPoolManager;
    // Cleared after the delete, so an object destroyed meanwhile that asks for the shared manager
    // gets this one, not a new one.
    s_pPoolManager = nullptr;
}

CCPoolManager::CCPoolManager() : m_pReleasePoolStack(new CCArray(1)), m_pCurReleasePool(nullptr) {}

CCPoolManager::~CCPoolManager() {
    finalize();
    m_pCurReleasePool = nullptr;
    // Releasing the stack releases the bottom pool and any left above it.
    if (m_pReleasePoolStack->count() > 0) m_pReleasePoolStack->removeObjectAtIndex(0);
    m_pReleasePoolStack->release();
}

void CCPoolManager::push() {
    CCAutoreleasePool* pool = new CCAutoreleasePool();
    m_pCurReleasePool = pool;
    m_pReleasePoolStack->addObject(pool);
    // The stack now holds the only reference, and m_pCurReleasePool merely points at the pool.
    pool->release();
}

void CCPoolManager::pop() {
    if (!m_pCurReleasePool) return;
    const unsigned int pools = m_pReleasePoolStack->count();
    m_pCurReleasePool->clear();
    // With three pools, index 2 is removed and index 1 becomes current; a single pool stays in
    // place, emptied.
    if (pools > 1) {
        m_pReleasePoolStack->removeObjectAtIndex(pools - 1);
        m_pCurReleasePool =
            static_cast<CCAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(pools - 2));
    }
}

void CCPoolManager::addObject(CCObject* object) {
    if (!m_pCurReleasePool) push();
    m_pCurReleasePool->addObject(object);
}

void CCPoolManager::removeObject(CCObject* object) {
    if (m_pCurReleasePool) m_pCurReleasePool->removeObject(object);
}

void CCPoolManager::finalize() {
    const ccArray* pools = &m_pReleasePoolStack->data;
    for (uint32_t i = 0; i < pools->count; ++i)
        static_cast<CCAutoreleasePool*>(pools->items[i])->clear();
}

unsigned int CCPoolManager::poolCount() const {
    return m_pReleasePoolStack->count();
}
