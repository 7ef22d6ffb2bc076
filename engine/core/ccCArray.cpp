/*
 * Implements two growable pointer arrays on the C heap: ccArray takes a reference to each object
 * it stores and by default gives it back on removal, while ccCArray stores bare pointers and
 * leaves their lifetime to the caller. ccArray makes room before an insertion, ccCArray after an
 * append. Indexes are not checked, so the caller keeps them within count.
 */
#include "engine/core/ccCArray.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/CCObject.h"

ccArray* ccArrayNew(uint32_t capacity) {
    auto* array = static_cast<ccArray*>(std::malloc(sizeof(ccArray)));
    ccArrayInitStorage(array, capacity);
    return array;
}

void ccArrayFree(ccArray*& array) {
    if (!array) return;
    ccArrayFreeStorage(array);
    std::free(array);
    array = nullptr;
}

void ccArrayInitStorage(ccArray* array, uint32_t capacity) {
    // Doubling 0 gives 0 and the growth loop would never end, so the smallest capacity is 1.
    if (capacity == 0) capacity = 1;
    array->count = 0;
    array->capacity = capacity;
    array->items = static_cast<CCObject**>(std::calloc(capacity, sizeof(CCObject*)));
}

void ccArrayFreeStorage(ccArray* array) {
    ccArrayRemoveAllObjects(array);
    std::free(array->items);
    array->items = nullptr;
    // A record with capacity 0 cannot grow; it needs ccArrayInitStorage before the next append.
    array->capacity = 0;
}

void ccArrayDoubleCapacity(ccArray* array) {
    array->capacity *= 2;
    array->items =
        static_cast<CCObject**>(std::realloc(array->items, array->capacity * sizeof(CCObject*)));
}

void ccArrayEnsureExtraCapacity(ccArray* array, uint32_t extra) {
    while (array->capacity < array->count + extra) ccArrayDoubleCapacity(array);
}

uint32_t ccArrayGetIndexOfObject(const ccArray* array, const CCObject* object) {
    for (uint32_t i = 0; i < array->count; ++i)
        if (array->items[i] == object) return i;
    return CC_INVALID_INDEX;
}

bool ccArrayContainsObject(const ccArray* array, const CCObject* object) {
    return ccArrayGetIndexOfObject(array, object) != CC_INVALID_INDEX;
}

void ccArrayAppendObject(ccArray* array, CCObject* object) {
    object->retain();
    array->items[array->count++] = object;
}

void ccArrayAppendObjectWithResize(ccArray* array, CCObject* object) {
    ccArrayEnsureExtraCapacity(array, 1);
    ccArrayAppendObject(array, object);
}

// index may equal count, which appends: nothing lies behind it and nothing moves.
void ccArrayInsertObjectAtIndex(ccArray* array, CCObject* object, uint32_t index) {
    ccArrayEnsureExtraCapacity(array, 1);
    const uint32_t after = array->count - index;
    if (after > 0)
        std::memmove(&array->items[index + 1], &array->items[index], after * sizeof(CCObject*));
    object->retain();
    array->items[index] = object;
    ++array->count;
}

// With releaseObject false the array's reference passes to the caller, who must release it.
void ccArrayRemoveObjectAtIndex(ccArray* array, uint32_t index, bool releaseObject) {
    if (releaseObject) array->items[index]->release();
    --array->count;
    // count is already lowered, so this is the number of entries behind the gap: removing index 1
    // of 4 moves 3 - 1 = 2.
    const uint32_t after = array->count - index;
    if (after > 0)
        std::memmove(&array->items[index], &array->items[index + 1], after * sizeof(CCObject*));
}

void ccArrayRemoveObject(ccArray* array, CCObject* object, bool releaseObject) {
    const uint32_t index = ccArrayGetIndexOfObject(array, object);
    if (index != CC_INVALID_INDEX) ccArrayRemoveObjectAtIndex(array, index, releaseObject);
}

// Each entry leaves the count before its release runs, so code run by that release no longer finds
// it in the array.
void ccArrayRemoveAllObjects(ccArray* array) {
    while (array->count > 0) array->items[--array->count]->release();
}

ccCArray* ccCArrayNew(uint32_t capacity) {
    if (capacity == 0) capacity = 1;
    auto* array = static_cast<ccCArray*>(std::malloc(sizeof(ccCArray)));
    array->count = 0;
    array->capacity = capacity;
    array->items = static_cast<void**>(std::malloc(capacity * sizeof(void*)));
    return array;
}

void ccCArrayFree(ccCArray* array) {
    if (!array) return;
    std::free(array->items);
    std::free(array);
}

void ccCArrayRemoveAllValues(ccCArray* array) {
    array->count = 0;
}

bool ccCArrayContainsValue(const ccCArray* array, const void* value) {
    for (uint32_t i = 0; i < array->count; ++i)
        if (array->items[i] == value) return true;
    return false;
}

void ccCArrayAppendValue(ccCArray* array, void* value) {
    array->items[array->count++] = value;
    // Growth follows the store, which relies on the free slot left by the call before: the first
    // append turns capacity 1 into 2.
    if (array->count >= array->capacity) {
        array->capacity *= 2;
        array->items =
            static_cast<void**>(std::realloc(array->items, array->capacity * sizeof(void*)));
    }
}

// Removes the first match only, so a value stored twice stays once; an absent value changes
// nothing.
void ccCArrayRemoveValue(ccCArray* array, const void* value) {
    for (uint32_t i = 0; i < array->count; ++i) {
        if (array->items[i] != value) continue;
        --array->count;
        std::memmove(&array->items[i], &array->items[i + 1], (array->count - i) * sizeof(void*));
        return;
    }
}
