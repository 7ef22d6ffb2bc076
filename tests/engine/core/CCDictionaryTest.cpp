/*
 * Checks the dictionary with string keys and with integer keys: walking order, retain counts,
 * absent and long keys, copies, and removal during a walk. Dictionaries from create belong to the
 * autorelease pool and go when the fixture purges it, while those from copy() are released by
 * hand. Tests that store stack objects take them out before returning, because the purge comes
 * after those objects are gone.
 */
#include "engine/core/CCDictionary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCString.h"

namespace {

class Dictionary : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }

    // Copies the key texts out in walking order, so one comparison checks both which keys are
    // present and their order, and the result does not depend on later changes to the dictionary.
    static std::vector<std::string> keys(CCDictionary* dict) {
        std::vector<std::string> out;
        CCDICT_FOREACH(dict, element) out.push_back(element->getStrKey());
        return out;
    }
};

TEST_F(Dictionary, IteratesInInsertionOrderAndMovesAReSetKeyToTheEnd) {
    CCDictionary* dict = CCDictionary::create();
    CCObject a, b, c, d;
    dict->setObject(&a, "a");
    dict->setObject(&b, "b");
    dict->setObject(&c, "c");
    EXPECT_EQ(keys(dict), (std::vector<std::string>{"a", "b", "c"}));

    dict->setObject(&a, "a");  // the same object: nothing changes
    EXPECT_EQ(keys(dict), (std::vector<std::string>{"a", "b", "c"}));
    // One reference from creation and one from the dictionary: setting the same object again took
    // no extra one.
    EXPECT_EQ(a.retainCount(), 2u);

    dict->setObject(&d, "a");  // another object: the old one loses one reference
    // Replacing acts like removing the entry and appending a new one, so the key moves from the
    // front to the end.
    EXPECT_EQ(keys(dict), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(a.retainCount(), 1u);
    EXPECT_EQ(d.retainCount(), 2u);
    EXPECT_EQ(dict->objectForKey("a"), &d);
    EXPECT_EQ(dict->count(), 3u);

    dict->removeAllObjects();
    EXPECT_EQ(dict->count(), 0u);
    EXPECT_EQ(d.retainCount(), 1u);
}

TEST_F(Dictionary, LookupsOnAnEmptyDictionaryAndMissingKeys) {
    CCDictionary* dict = CCDictionary::create();
    EXPECT_EQ(dict->objectForKey("x"), nullptr);
    EXPECT_EQ(dict->objectForIntKey(3), nullptr);
    dict->removeObjectForIntKey(3);  // never set: nothing happens
    // Unlike objectForKey, this answers a missing key with an empty string and not with null, so a
    // caller can read the text at once.
    const CCString* missing = dict->valueForKey("x");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->length(), 0u);

    dict->setObject(CCString::create("v"), "k");
    EXPECT_STREQ(dict->valueForKey("k")->getCString(), "v");
    // Keys are case-sensitive.
    EXPECT_EQ(dict->objectForKey("K"), nullptr);
}

TEST_F(Dictionary, IntegerKeys) {
    CCDictionary* dict = CCDictionary::create();
    CCObject a, b;
    dict->setObjectForIntKey(&a, -7);
    dict->setObjectForIntKey(&b, 42);
    EXPECT_EQ(dict->objectForIntKey(-7), &a);
    EXPECT_EQ(dict->objectForIntKey(42), &b);
    dict->removeObjectForIntKey(-7);
    EXPECT_EQ(dict->objectForIntKey(-7), nullptr);
    EXPECT_EQ(a.retainCount(), 1u);
    EXPECT_EQ(dict->count(), 1u);
    dict->removeAllObjects();
}

TEST_F(Dictionary, LongKeysAreKeptWhole) {
    CCDictionary* dict = CCDictionary::create();
    const std::string longKey = std::string(44, 'p') + std::string(256, 's');  // 300 bytes
    // This is the last 256 bytes of the 300-byte key. A dictionary that kept only that much of a
    // key would wrongly find the value under it.
    const std::string tail = longKey.substr(longKey.size() - 256);
    CCObject value;
    dict->setObject(&value, longKey);
    EXPECT_EQ(dict->objectForKey(longKey), &value);
    EXPECT_EQ(dict->objectForKey(tail), nullptr);  // a key that only shares the tail is another key
    EXPECT_EQ(std::string(dict->firstElement()->getStrKey()), longKey);
    dict->removeAllObjects();
}

TEST_F(Dictionary, CopyIsDeepAndKeepsOrderAndKeyKind) {
    CCDictionary* strings = CCDictionary::create();
    strings->setObject(CCString::create("1"), "one");
    strings->setObject(CCString::create("2"), "two");
    // The copy comes with a reference owned by the caller, hence the release below.
    auto* copy = static_cast<CCDictionary*>(strings->copy());
    EXPECT_EQ(keys(copy), (std::vector<std::string>{"one", "two"}));
    // Different objects with equal contents: the values are copied too, not shared.
    EXPECT_NE(copy->objectForKey("one"), strings->objectForKey("one"));
    EXPECT_TRUE(copy->objectForKey("two")->isEqual(strings->objectForKey("two")));
    copy->release();

    CCDictionary* ints = CCDictionary::create();
    ints->setObjectForIntKey(CCString::create("x"), 9);
    auto* intCopy = static_cast<CCDictionary*>(ints->copy());
    // Finding the value under 9 shows that the copy went on using integer keys.
    ASSERT_NE(intCopy->objectForIntKey(9), nullptr);
    EXPECT_STREQ(static_cast<CCString*>(intCopy->objectForIntKey(9))->getCString(), "x");
    intCopy->release();

    // With no entry there is no key kind to carry over, and the copy must still be a usable, empty
    // dictionary.
    auto* empty = static_cast<CCDictionary*>(CCDictionary::create()->copy());
    EXPECT_EQ(empty->count(), 0u);
    empty->release();
}

TEST_F(Dictionary, WalkMayRemoveTheCurrentElement) {
    CCDictionary* dict = CCDictionary::create();
    for (int i = 0; i < 5; ++i) dict->setObjectForIntKey(CCString::create("v"), i);
    // Keys 0, 2 and 4 are removed while the walk stands on them, and it must still reach 1 and 3.
    // The test covers removal of the current element only, not of others.
    CCDICT_FOREACH(dict, element) {
        if (element->getIntKey() % 2 == 0) dict->removeElement(element);
    }
    EXPECT_EQ(dict->count(), 2u);
    EXPECT_NE(dict->objectForIntKey(1), nullptr);
    EXPECT_NE(dict->objectForIntKey(3), nullptr);
}

}  // namespace
