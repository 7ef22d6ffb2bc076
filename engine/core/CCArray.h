#pragma once
#include "engine/core/CCObject.h"
#include "engine/core/ccCArray.h"

// An array of objects over a ccArray; it retains what it holds. Other engine classes walk
// `data` in place. The record is part of the object, so an array costs two allocations: itself
// and its slots.
class CCArray : public CCObject {
public:
    CCArray();
    // Empty, with room for `capacity` entries (at least 1) before it first grows.
    explicit CCArray(unsigned int capacity);
    ~CCArray() override;
    CCArray(const CCArray&) = delete;
    CCArray& operator=(const CCArray&) = delete;

    static CCArray* create();
    static CCArray* createWithCapacity(unsigned int capacity);
    // The objects of a null-terminated list, in order; null when the first is null.
    static CCArray* createWithObjects(CCObject* object, ...);
    // A deep copy of the other array: every entry copied by its own copy().
    static CCArray* createWithArray(CCArray* other);

    bool init();
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return data.count; }
    unsigned int capacity() const { return data.capacity; }
    unsigned int indexOfObject(CCObject* object) const;
    // No bounds check: the index must be below count().
    CCObject* objectAtIndex(unsigned int index) const { return data.items[index]; }
    bool containsObject(CCObject* object) const;

    void addObject(CCObject* object);
    void insertObject(CCObject* object, unsigned int index);
    void removeObject(CCObject* object, bool releaseObject = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObject = true);
    void removeAllObjects();
    void replaceObjectAtIndex(unsigned int index, CCObject* object);

    CCObject* copyWithZone(CCZone* zone) override;

    CCObject** begin() const { return data.items; }
    CCObject** end() const { return data.items + data.count; }

    ccArray data;  // owns its slots
};
