/*
 * Wraps the ccArray functions in a reference-counted object. The constructors always allocate
 * storage, so the other methods can rely on it, and the create functions return autoreleased
 * arrays that a caller must retain to keep.
 */
#include "engine/core/CCArray.h"

#include <cstdarg>

CCArray::CCArray() : CCArray(1) {}

CCArray::CCArray(unsigned int capacity) {
    ccArrayInitStorage(&data, capacity);
}

CCArray::~CCArray() {
    ccArrayFreeStorage(&data);
}

CCArray* CCArray::create() {
    auto* array = new CCArray();
    array->autorelease();
    return array;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    auto* array = new CCArray(capacity);
    array->autorelease();
    return array;
}

CCArray* CCArray::createWithObjects(CCObject* object, ...) {
    if (!object) return nullptr;
    CCArray* array = create();
    array->addObject(object);
    va_list args;
    va_start(args, object);
    // The list must end with a null CCObject pointer; without it the loop reads past the
    // arguments.
    for (CCObject* next = va_arg(args, CCObject*); next; next = va_arg(args, CCObject*))
        array->addObject(next);
    va_end(args);
    return array;
}

CCArray* CCArray::createWithArray(CCArray* other) {
    auto* array = static_cast<CCArray*>(other->copy());
    array->autorelease();
    return array;
}

bool CCArray::init() {
    return initWithCapacity(1);
}

bool CCArray::initWithCapacity(unsigned int capacity) {
    // The constructor has already allocated slots, so they are freed first or they would leak.
    ccArrayFreeStorage(&data);
    ccArrayInitStorage(&data, capacity);
    return true;
}

unsigned int CCArray::indexOfObject(CCObject* object) const {
    return ccArrayGetIndexOfObject(&data, object);
}

bool CCArray::containsObject(CCObject* object) const {
    return ccArrayContainsObject(&data, object);
}

void CCArray::addObject(CCObject* object) {
    ccArrayAppendObjectWithResize(&data, object);
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
    ccArrayInsertObjectAtIndex(&data, object, index);
}

void CCArray::removeObject(CCObject* object, bool releaseObject) {
    ccArrayRemoveObject(&data, object, releaseObject);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObject) {
    ccArrayRemoveObjectAtIndex(&data, index, releaseObject);
}

void CCArray::removeAllObjects() {
    ccArrayRemoveAllObjects(&data);
}

// Inserts before removing, so the new object is retained before the old one is released, and
// replacing an entry with itself is harmless. Putting X at 1 in A, B, C gives A, X, B, C, then B
// is removed at 2.
void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object) {
    ccArrayInsertObjectAtIndex(&data, object, index);
    ccArrayRemoveObjectAtIndex(&data, index + 1);
}

CCObject* CCArray::copyWithZone(CCZone*) {
    auto* array = new CCArray(data.count);
    for (CCObject* object : *this) {
        CCObject* copied = object->copy();
        array->addObject(copied);
        // The array now holds its own reference, so the one from copy() is given up; otherwise
        // each copied entry would leak.
        copied->release();
    }
    return array;
}
