/*
 * Checks the object array, the value array and the power-of-two helper by watching capacities,
 * slots and retain counts. Each expected count includes the reference the object was created with,
 * so an object held in two slots reads 3. The fixture pushes an autorelease pool for arrays from
 * the create functions and purges the manager afterwards. That purge comes after the test's stack
 * objects are gone, so a test has to empty, release or pop its array before it returns.
 */
#include "engine/core/CCArray.h"

#include <gtest/gtest.h>

#include <iterator>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCString.h"
#include "engine/core/ccCArray.h"
#include "engine/core/ccUtils.h"

namespace {

class Containers : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }
};

TEST_F(Containers, ArrayCapacityStartsAtOneAndDoubles) {
    // A requested capacity of 0 becomes 1, since doubling 0 would never make room.
    ccArray* plain = ccArrayNew(0);
    EXPECT_EQ(plain->capacity, 1u);
    // Also sets the caller's pointer to null, as the next check shows.
    ccArrayFree(plain);
    EXPECT_EQ(plain, nullptr);

    CCArray* array = CCArray::createWithCapacity(0);
    EXPECT_EQ(array->capacity(), 1u);
    CCObject item;
    // Growth happens only when an append finds no free slot: the fifth append turns 4 into 8 and
    // the ninth turns 8 into 16.
    const unsigned expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (unsigned capacity : expected) {
        array->addObject(&item);
        EXPECT_EQ(array->capacity(), capacity) << "after " << array->count() << " appends";
    }
    // The same object may fill many slots, and each slot holds its own reference: nine appends
    // plus the original one.
    EXPECT_EQ(item.retainCount(), 10u);
    array->removeAllObjects();
    EXPECT_EQ(item.retainCount(), 1u);
}

TEST_F(Containers, ArrayMadeWithACapacityGrowsPastItAndReleasesWhatItHeld) {
    CCObject a, b;
    auto* array = new CCArray(4);
    EXPECT_EQ(array->capacity(), 4u);
    EXPECT_EQ(array->count(), 0u);
    for (int i = 0; i < 4; ++i) array->addObject(i % 2 ? &b : &a);
    EXPECT_EQ(array->capacity(), 4u);
    array->insertObject(&b, 0);  // the fifth entry moves the slots
    EXPECT_EQ(array->capacity(), 8u);
    const CCObject* expected[] = {&b, &a, &b, &a, &b};
    ASSERT_EQ(array->count(), std::size(expected));
    for (unsigned i = 0; i < array->count(); ++i) EXPECT_EQ(array->objectAtIndex(i), expected[i]);
    // Slots 0 to 4 hold b, a, b, a, b, so a counts 2 + 1 and b counts 3 + 1.
    EXPECT_EQ(a.retainCount(), 3u);
    EXPECT_EQ(b.retainCount(), 4u);

    // Starting over releases every entry and gives the new room.
    array->initWithCapacity(2);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->capacity(), 2u);
    EXPECT_EQ(a.retainCount(), 1u);
    EXPECT_EQ(b.retainCount(), 1u);

    // Gives the array something to hold, so that its deletion can be seen to release the entry.
    array->addObject(&a);
    array->release();
    EXPECT_EQ(a.retainCount(), 1u);

    auto* least = new CCArray(0);
    EXPECT_EQ(least->capacity(), 1u);
    least->release();
}

TEST_F(Containers, ValueArrayKeepsAFreeSlot) {
    ccCArray* values = ccCArrayNew(1);
    int a = 0, b = 0, c = 0;
    ccCArrayAppendValue(values, &a);
    EXPECT_EQ(values->count, 1u);
    // The object array above may be full at 4 of 4, but this one grows as soon as it fills up: one
    // value in a capacity of 1 makes it 2.
    EXPECT_EQ(values->capacity, 2u);
    ccCArrayAppendValue(values, &b);
    ccCArrayAppendValue(values, &c);
    ccCArrayRemoveValue(values, &b);
    ASSERT_EQ(values->count, 2u);
    EXPECT_EQ(values->items[0], &a);
    // The value behind the removed one took its place, so no hole is left.
    EXPECT_EQ(values->items[1], &c);
    EXPECT_FALSE(ccCArrayContainsValue(values, &b));
    ccCArrayFree(values);
}

TEST_F(Containers, InsertRemoveAndReplaceKeepOrderAndCounts) {
    CCObject a, b, c, d;
    CCArray* array = CCArray::createWithObjects(&a, &c, nullptr);
    array->insertObject(&b, 1);
    ASSERT_EQ(array->count(), 3u);
    EXPECT_EQ(array->indexOfObject(&b), 1u);
    EXPECT_EQ(array->indexOfObject(&d), CC_INVALID_INDEX);

    // Replacing releases the old entry and retains the new one, so b falls to 1 and d rises to 2.
    array->replaceObjectAtIndex(1, &d);
    EXPECT_EQ(array->objectAtIndex(1), &d);
    EXPECT_EQ(b.retainCount(), 1u);
    EXPECT_EQ(d.retainCount(), 2u);

    array->removeObject(&a, false);  // not released: the caller takes the reference over
    EXPECT_EQ(a.retainCount(), 2u);
    // Pays back the reference that the array left behind, so a is at 1 again when its scope ends.
    a.release();
    array->removeObjectAtIndex(0);
    EXPECT_EQ(array->objectAtIndex(0), &c);
    EXPECT_FALSE(array->containsObject(&d));
    EXPECT_EQ(d.retainCount(), 1u);
    array->removeAllObjects();
}

TEST_F(Containers, CreateWithObjectsStopsAtNullAndRefusesAnEmptyList) {
    EXPECT_EQ(CCArray::createWithObjects(nullptr), nullptr);
    CCObject a;
    EXPECT_EQ(CCArray::createWithObjects(&a, nullptr)->count(), 1u);
    CCPoolManager::sharedPoolManager()->pop();  // the array goes before the object it holds
    EXPECT_EQ(a.retainCount(), 1u);
}

TEST_F(Containers, ArrayCopyIsDeep) {
    CCArray* source = CCArray::create();
    const char* texts[] = {"one", "two", "three"};
    for (const char* text : texts) source->addObject(CCString::create(text));
    ASSERT_EQ(source->capacity(), 4u);
    CCArray* copy = CCArray::createWithArray(source);
    ASSERT_EQ(copy->count(), 3u);
    // The copy's room follows the three entries, not the source's capacity of 4.
    EXPECT_EQ(copy->capacity(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_NE(copy->objectAtIndex(i), source->objectAtIndex(i));
        EXPECT_TRUE(copy->objectAtIndex(i)->isEqual(source->objectAtIndex(i)));
        // The copied strings belong to the new array alone; no pool still owes them a release.
        EXPECT_EQ(copy->objectAtIndex(i)->retainCount(), 1u);
    }
}

TEST(NextPOT, SmallestPowerOfTwoNotBelow) {
    struct Case {
        uint32_t value, pot;
    };
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 4},
        {1024, 1024},
        {1025, 2048},
        {0x80000000u, 0x80000000u},
        {0x80000001u, 0},
        {0xffffffffu, 0},
    };
    // Zero stays zero. Above 0x80000000 the next power of two does not fit in 32 bits, so the
    // answer is 0 and a caller has to expect that.
    for (const auto& c : cases) EXPECT_EQ(ccNextPOT(c.value), c.pot) << c.value;
}

}  // namespace
