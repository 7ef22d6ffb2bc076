#pragma once
#include <cstdint>

class CCObject;

// Index answered by the searches when the object or value is absent.
constexpr uint32_t CC_INVALID_INDEX = 0xffffffffu;

// A growable array of retained objects. Every entry in use holds one reference.
// Capacity is at least 1 and grows by doubling; it never shrinks.
struct ccArray {
    uint32_t count;
    uint32_t capacity;
    CCObject** items;
};

// A record of its own on the heap, count 0 and capacity max(1, requested), slots zeroed;
// ccArrayFree releases the entries and frees slots and record.
ccArray* ccArrayNew(uint32_t capacity);
void ccArrayFree(ccArray*& array);
// The same for a record that lives inside its owner: only the slots are allocated and freed.
void ccArrayInitStorage(ccArray* array, uint32_t capacity);
void ccArrayFreeStorage(ccArray* array);
void ccArrayDoubleCapacity(ccArray* array);
void ccArrayEnsureExtraCapacity(ccArray* array, uint32_t extra);
uint32_t ccArrayGetIndexOfObject(const ccArray* array, const CCObject* object);
bool ccArrayContainsObject(const ccArray* array, const CCObject* object);
// Appends without a capacity check: the caller has made room.
void ccArrayAppendObject(ccArray* array, CCObject* object);
void ccArrayAppendObjectWithResize(ccArray* array, CCObject* object);
void ccArrayInsertObjectAtIndex(ccArray* array, CCObject* object, uint32_t index);
void ccArrayRemoveObjectAtIndex(ccArray* array, uint32_t index, bool releaseObject = true);
void ccArrayRemoveObject(ccArray* array, CCObject* object, bool releaseObject = true);
// Releases the entries from the last to the first.
void ccArrayRemoveAllObjects(ccArray* array);

// A growable array of untyped pointers that holds no references. It always keeps a free slot
// for the next append.
struct ccCArray {
    uint32_t count;
    uint32_t capacity;
    void** items;
};

ccCArray* ccCArrayNew(uint32_t capacity);
void ccCArrayFree(ccCArray* array);
void ccCArrayRemoveAllValues(ccCArray* array);
bool ccCArrayContainsValue(const ccCArray* array, const void* value);
void ccCArrayAppendValue(ccCArray* array, void* value);
void ccCArrayRemoveValue(ccCArray* array, const void* value);
