/*
 * Loads the client options for one language after another and checks that a reload replaces the
 * earlier values and that a lost file leaves the caller's default.
 */
#include "game/data/ClientConfig.h"

#include <gtest/gtest.h>

#include "game/data/LanguageDirectory.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class ClientOptions : public ConfigSandbox {
protected:
    // The options are shared by the whole program, so they are emptied before another test can
    // read them.
    ~ClientOptions() override { clientConfig().clear(); }
};

TEST_F(ClientOptions, RowsAreReadByNameAloneAndReloadStartsAfresh) {
    setLanguageDirectory(languageDirectoryOf(2));
    loadClientConfig();
    EXPECT_STREQ(clientConfig().getString("client_version"), "0.6.0.5");
    EXPECT_FLOAT_EQ(clientConfig().getFloat("sound_gap_time"), 0.25f);
    EXPECT_EQ(clientConfig().getInt("enable_audio", nullptr, 7), 0);

    setLanguageDirectory(languageDirectoryOf(1));
    loadClientConfig();
    EXPECT_EQ(clientConfig().getInt("enable_audio", nullptr, 7), 1);

    remove("config/client.xml");
    loadClientConfig();
    EXPECT_EQ(clientConfig().getInt("enable_audio", nullptr, 7), 7);
}

}  // namespace
