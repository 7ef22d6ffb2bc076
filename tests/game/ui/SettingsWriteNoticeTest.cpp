#include "game/ui/SettingsWriteNotice.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/CommonMsgboxEx.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/UITest.h"

namespace fs = std::filesystem;

namespace {

// The settings store over a writable directory whose writes fail while the temporary file's
// place is taken by a directory, as a full disk fails them.
class SettingsWriteNoticeTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout("layout/interface/tyjm_xg.ccbi", msgbox_layouts::kCommonMsgboxEx);
        file = CCFileUtils::sharedFileUtils()->getWriteablePath() + CCUserDefault::kFileName;
        SettingsWriteNotice::install();
    }
    void TearDown() override {
        SettingsWriteNotice::uninstall();
        fs::remove(file + ".tmp");
        CCUserDefault::purgeSharedUserDefault();
        UITest::TearDown();
    }
    void blockWrites() const { fs::create_directory(file + ".tmp"); }
    std::string fileText() const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The notices open on the running scene.
    int notices() const {
        int count = 0;
        for (CCObject* child : *scene->getChildren())
            if (auto* box = dynamic_cast<CommonMsgboxEx*>(child))
                count += box->getTag() == SettingsWriteNotice::kBoxTag ? 1 : 0;
        return count;
    }

    std::string file;
};

TEST_F(SettingsWriteNoticeTest, TheFirstFailedSaveTellsThePlayerOnceAndLosesNothingSaved) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setBoolForKey("enable_music", false);
    store->flush();
    const std::string saved = fileText();
    ASSERT_NE(saved.find("enable_music"), std::string::npos);

    blockWrites();
    store->setBoolForKey("enable_sfx", false);
    for (int i = 0; i < 50; ++i) {
        store->flush();
        if (i % 10 == 0) frames->step();
    }
    frames->step(2);
    ASSERT_EQ(notices(), 1);
    auto* box = static_cast<CommonMsgboxEx*>(scene->getChildByTag(SettingsWriteNotice::kBoxTag));
    EXPECT_NE(std::string(box->textLabel()->getString()).find("settings_not_saved"),
              std::string::npos);
    EXPECT_EQ(fileText(), saved);

    frames->step(20);
    touches->tap(0, msgbox_layouts::kOk);
    frames->step(20);
    EXPECT_EQ(notices(), 0);

    // Once a save succeeds, a later failure is a new one and is told again.
    fs::remove(file + ".tmp");
    store->flush();
    EXPECT_NE(fileText().find("enable_sfx"), std::string::npos);
    blockWrites();
    store->flush();
    frames->step(2);
    EXPECT_EQ(notices(), 1);
}

}  // namespace
