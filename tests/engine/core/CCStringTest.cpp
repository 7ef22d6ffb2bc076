/*
 * Checks how CCString converts, compares, copies and reads raw bytes, and how CCSet counts
 * references and orders its members. The fixture pushes an autorelease pool before each test and
 * purges the pools afterwards, so objects from the create functions need no release, while those
 * from new or a copy function do.
 */
#include "engine/core/CCString.h"

#include <gtest/gtest.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCInteger.h"
#include "engine/core/CCSet.h"

namespace {

class Strings : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }
};

TEST_F(Strings, Conversions) {
    struct Case {
        const char* text;
        int intValue;
        float floatValue;
        bool boolValue;
    };
    // Numbers are read from the front and the rest is ignored: "12abc" gives 12, and "2.5" as an
    // integer drops its fraction. Booleans compare the text instead, so " 0" is true although its
    // integer value is 0.
    const Case cases[] = {
        {"", 0, 0.0f, false},       {"0", 0, 0.0f, false},     {"false", 0, 0.0f, false},
        {"False", 0, 0.0f, true},                           // case-sensitive
        {"no", 0, 0.0f, true},      {" 0", 0, 0.0f, true},  // only exactly "0" is false
        {"12abc", 12, 12.0f, true}, {"  -7", -7, -7.0f, true}, {"2.5", 2, 2.5f, true},
    };
    for (const auto& c : cases) {
        CCString s(c.text);
        EXPECT_EQ(s.intValue(), c.intValue) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(s.floatValue(), c.floatValue) << '"' << c.text << '"';
        EXPECT_EQ(s.boolValue(), c.boolValue) << '"' << c.text << '"';
    }
}

TEST_F(Strings, CreateWithDataStopsAtTheFirstNul) {
    const unsigned char bytes[] = {'a', 'b', 0, 'c', 'd'};
    CCString* s = CCString::createWithData(bytes, sizeof bytes);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->getCString(), "ab");
    EXPECT_EQ(s->length(), 2u);

    const unsigned char unterminated[] = {'x', 'y', 'z'};
    // The length bounds the read. The array has no terminator, and only the first two of its three
    // bytes are taken.
    EXPECT_EQ(CCString::createWithData(unterminated, 2)->m_sString, "xy");
    // Null data gives a null result, not an empty string, so callers must check for it.
    EXPECT_EQ(CCString::createWithData(nullptr, 4), nullptr);
}

TEST_F(Strings, EqualityCompareAndCopy) {
    CCString a("same"), b("same"), c("other");
    CCObject plain;
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    // Null and an object of another class compare as different, with no failure.
    EXPECT_FALSE(a.isEqual(nullptr));
    EXPECT_FALSE(a.isEqual(&plain));
    EXPECT_EQ(a.compare("same"), 0);
    EXPECT_LT(a.compare("zzz"), 0);

    auto* copied = static_cast<CCString*>(a.copy());
    EXPECT_NE(copied, &a);
    EXPECT_TRUE(copied->isEqual(&a));
    // The copy arrives with one reference and outside the pool, so it has to be released by hand.
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(copied->m_uAutoReleaseCount, 0u);
    copied->release();
}

TEST_F(Strings, SetHoldsOneReferencePerMemberInPointerOrder) {
    auto* set = new CCSet();
    CCInteger* one = CCInteger::create(1);
    CCInteger* two = CCInteger::create(2);
    // The larger number goes in first so that insertion order and address order can differ.
    // begin() must give the lower address, whatever the values are.
    set->addObject(two);
    set->addObject(one);
    // One reference belongs to the pool and one to the set. The copy of the set adds a third
    // below, and releasing that copy takes it away again.
    EXPECT_EQ(one->retainCount(), 2u);
    EXPECT_TRUE(set->containsObject(one));
    EXPECT_EQ(*set->begin(), std::min<CCObject*>(one, two));

    CCSet* copy = set->mutableCopy();
    EXPECT_EQ(copy->count(), 2u);
    EXPECT_EQ(one->retainCount(), 3u);
    copy->release();

    set->removeObject(one);
    EXPECT_FALSE(set->containsObject(one));
    EXPECT_EQ(one->retainCount(), 1u);
    set->release();
    // Releasing the set gives up its hold on the remaining member. The pool's reference keeps it
    // alive, so its value can still be read.
    EXPECT_EQ(two->retainCount(), 1u);
    EXPECT_EQ(two->getValue(), 2);
}

}  // namespace
