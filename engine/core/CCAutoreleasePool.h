#pragma once
#include "engine/core/CCObject.h"

class CCArray;

// Holds one reference for each autorelease of an object until the pool is drained.
// The same object may be queued several times.
class CCAutoreleasePool : public CCObject {
public:
    CCAutoreleasePool();
    ~CCAutoreleasePool() override;

    // Takes over the caller's reference to the object.
    void addObject(CCObject* object);
    // Forgets every entry of the object without releasing it; used when a still-queued
    // object is destroyed directly.
    void removeObject(CCObject* object);
    // Releases every entry, the most recently queued first.
    void clear();

private:
    CCArray* m_pManagedObjectArray;  // owned
};

// The stack of autorelease pools. The director pushes one at start and pops (drains) once per
// drawn frame; an autorelease with no pool pushes one first.
class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    CCPoolManager();
    ~CCPoolManager();

    void push();
    // Drains the current pool; when more than one pool is stacked, also discards it.
    void pop();
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    // Drains every pool, bottom first.
    void finalize();

    CCAutoreleasePool* getCurReleasePool() const { return m_pCurReleasePool; }
    unsigned int poolCount() const;

private:
    CCArray* m_pReleasePoolStack;          // owned; retains its pools
    CCAutoreleasePool* m_pCurReleasePool;  // the top of the stack, not owned
};
