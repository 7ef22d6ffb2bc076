/*
 * Keeps one reference per member: copies retain what they share with the source, and destruction
 * releases it.
 */
#include "engine/core/CCSet.h"

CCSet::CCSet(const CCSet& other) : CCObject(), m_set(other.m_set) {
    for (CCObject* object : m_set) object->retain();
}

CCSet::~CCSet() {
    for (CCObject* object : m_set) object->release();
}

CCSet* CCSet::copy() const {
    return new CCSet(*this);
}

CCSet* CCSet::mutableCopy() const {
    return new CCSet(*this);
}

void CCSet::addObject(CCObject* object) {
    object->retain();
    m_set.insert(object);
}

void CCSet::removeObject(CCObject* object) {
    // Erasing comes first, so the set no longer holds the pointer if the release destroys the
    // object.
    m_set.erase(object);
    object->release();
}
