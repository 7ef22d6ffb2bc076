/*
 * Checks the channel number a platform object holds and the short code looked up by index, where a
 * negative index stands for the object's own channel.
 */
#include "game/foundation/AccountPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountPlatform, TheBuildsChannelIsThreeUntilTheSettingSaysOtherwise) {
    AccountPlatform platform;
    // Constructing the object makes it the shared instance.
    EXPECT_EQ(AccountPlatform::instance(), &platform);
    EXPECT_EQ(platform.channelId(), 3);
    platform.setChannelId(19);
    EXPECT_EQ(platform.channelId(), 19);
}

TEST(AccountPlatform, ChannelCodesAreLowerCaseAndANegativeIndexNamesTheOwnChannel) {
    AccountPlatform platform;
    struct Case {
        int channel;
        int index;
        const char* code;
    };
    // With channel 3, index -20 gives the same code as -1. An index without a code, such as 0 or
    // 20, gives an empty string.
    const Case cases[] = {
        {3, -1, "yq"}, {3, 9, "qav"}, {3, 0, ""},     {3, 1, "91"},    {3, 10, "baidu"},
        {3, 19, "vi"}, {3, 20, ""},   {3, -20, "yq"}, {12, -1, "360"}, {0, -1, ""},
        {25, -1, ""},  {-4, -1, ""},  // a channel setting without a code
    };
    for (const Case& c : cases) {
        platform.setChannelId(c.channel);
        EXPECT_EQ(platform.channelCode(c.index), c.code) << c.channel << "/" << c.index;
    }
}

}  // namespace
