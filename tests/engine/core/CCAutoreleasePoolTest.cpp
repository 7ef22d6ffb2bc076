#include "engine/core/CCAutoreleasePool.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/CCGeometry.h"

namespace {

// Counts destructions so a test can see exactly when the last reference goes.
class Tracked : public CCObject {
public:
    explicit Tracked(int* deaths) : m_deaths(deaths) {}
    ~Tracked() override { ++*m_deaths; }

private:
    int* m_deaths;
};

// Every test starts from a manager without pools and leaves none behind.
class AutoreleasePool : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::purgePoolManager(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }
    CCPoolManager* manager() { return CCPoolManager::sharedPoolManager(); }
};

TEST_F(AutoreleasePool, ObjectAutoreleasedTwiceIsReleasedTwiceByOneDrain) {
    int deaths = 0;
    manager()->push();
    auto* object = new Tracked(&deaths);
    object->retain();  // count 2
    object->autorelease();
    object->autorelease();
    EXPECT_EQ(object->m_uAutoReleaseCount, 2u);
    EXPECT_EQ(object->retainCount(), 2u);
    manager()->pop();
    EXPECT_EQ(deaths, 1);
}

TEST_F(AutoreleasePool, NewAutoreleasedObjectDiesAtNextPop) {
    int deaths = 0;
    manager()->push();
    auto* kept = new Tracked(&deaths);
    kept->autorelease();
    kept->retain();
    (new Tracked(&deaths))->autorelease();
    EXPECT_EQ(deaths, 0);
    manager()->pop();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_EQ(kept->m_uAutoReleaseCount, 0u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(AutoreleasePool, PopWithoutPoolDoesNothingAndSinglePoolStaysCurrent) {
    manager()->pop();
    EXPECT_EQ(manager()->getCurReleasePool(), nullptr);

    manager()->push();
    CCAutoreleasePool* only = manager()->getCurReleasePool();
    int deaths = 0;
    (new Tracked(&deaths))->autorelease();
    manager()->pop();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(manager()->getCurReleasePool(), only);
    EXPECT_EQ(manager()->poolCount(), 1u);
}

TEST_F(AutoreleasePool, EarlyAutoreleaseGetsItsOwnPoolThatTheFirstPopDiscards) {
    int deaths = 0;
    auto* early = new Tracked(&deaths);
    early->retain();
    early->autorelease();  // no pool yet: one is pushed
    EXPECT_EQ(manager()->poolCount(), 1u);
    CCAutoreleasePool* first = manager()->getCurReleasePool();

    manager()->push();  // what the director's start does
    (new Tracked(&deaths))->autorelease();
    manager()->pop();  // drains and discards the director's pool
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(manager()->poolCount(), 1u);
    EXPECT_EQ(manager()->getCurReleasePool(), first);

    manager()->pop();  // the next frame drains the early pool
    EXPECT_EQ(early->retainCount(), 1u);
    early->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(AutoreleasePool, DestroyingAQueuedObjectRemovesItsEntries) {
    int deaths = 0;
    manager()->push();
    auto* object = new Tracked(&deaths);
    object->retain();
    object->retain();
    object->autorelease();
    object->autorelease();
    delete object;  // outside the counting contract, as a holder tearing down directly does
    EXPECT_EQ(deaths, 1);
    manager()->pop();  // must not touch the dead object
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectModel, IdsComeFromOneCounterAndEveryTemporaryPointTakesOne) {
    CCObject a;
    const uint32_t first = a.m_uID;
    EXPECT_EQ(CCObject::lastObjectId(), first);
    (void)CCPoint(1, 2);
    CCObject b;
    EXPECT_EQ(b.m_uID, first + 2);
    CCPoint p(3, 4);
    CCPoint q = p;  // copy construction makes a new object
    EXPECT_EQ(q.m_uID, p.m_uID + 1);
    const uint32_t qid = q.m_uID;
    q = CCPoint(5, 6);  // assignment keeps the object's own id
    EXPECT_EQ(q.m_uID, qid);
    EXPECT_EQ(q.x, 5);
}

TEST(ObjectModel, TheFirstObjectOfTheProgramHasIdOne) {
    // The shared zero values are built before main and are this program's first objects.
    const uint32_t lowest = std::min({CCPointZero.m_uID, CCSizeZero.m_uID, CCRectZero.m_uID,
                                      CCRectZero.origin.m_uID, CCRectZero.size.m_uID});
    EXPECT_EQ(lowest, 1u);
}

TEST(ObjectModel, ConstructionCountsAndIdentity) {
    CCObject a, b;
    EXPECT_EQ(a.retainCount(), 1u);
    EXPECT_EQ(a.m_uAutoReleaseCount, 0u);
    EXPECT_EQ(a.m_nLuaID, 0);
    EXPECT_EQ(a.copy(), nullptr);  // not copyable
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&b));
}

}  // namespace
