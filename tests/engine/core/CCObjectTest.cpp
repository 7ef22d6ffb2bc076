/*
 * Checks that an object's weak lifetime token lasts as long as references remain, and that copying
 * or assigning never ties two objects to one token.
 */
#include "engine/core/CCObject.h"

#include <gtest/gtest.h>

#include "engine/core/CCString.h"

namespace {

TEST(ObjectLifetime, TheTokenExpiresWithTheLastReleaseNotBefore) {
    auto* object = new CCString("held");
    const std::weak_ptr<const void> token = object->lifetimeToken();
    // Weak pointers have no ==. Neither owner ordering before the other means that both share one
    // owner.
    EXPECT_FALSE(object->lifetimeToken().owner_before(token) ||
                 token.owner_before(object->lifetimeToken()));  // one token per object
    object->retain();
    object->release();
    EXPECT_FALSE(token.expired());
    object->release();
    EXPECT_TRUE(token.expired());
}

TEST(ObjectLifetime, ACopyLivesItsOwnLife) {
    auto* original = new CCString("first");
    const std::weak_ptr<const void> token = original->lifetimeToken();
    {
        CCString copy(*original);
        // Assignment must leave the target's own token in place, just as copy construction does.
        copy = *original;
        EXPECT_TRUE(copy.lifetimeToken().owner_before(token) ||
                    token.owner_before(copy.lifetimeToken()));
    }
    EXPECT_FALSE(token.expired());  // the copy's end is not the original's
    original->release();
    EXPECT_TRUE(token.expired());
}

}  // namespace
