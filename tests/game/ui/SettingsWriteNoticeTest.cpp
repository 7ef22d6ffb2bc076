#include "game/ui/SettingsWriteNotice.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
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

// A scene change under way, as the cloud transition is one.
class TransitionScene : public CCScene {
public:
    static TransitionScene* create() {
        auto* scene = new TransitionScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    bool isTransition() const override { return true; }
};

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
    // The notices open on the running scene (or the one given).
    int notices(CCScene* on = nullptr) const {
        if (!on) on = scene;
        int count = 0;
        if (!on->getChildren()) return 0;
        for (CCObject* child : *on->getChildren())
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

// A new login: the save fails on the scene being left, which the clouds then replace. The box
// waits out the transition and opens on the scene that follows, until its OK is pressed.
TEST_F(SettingsWriteNoticeTest, TheBoxOutlivesTheSceneItWasRaisedOnUntilItsOkIsPressed) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    blockWrites();
    store->setBoolForKey("enable_sfx", false);
    store->flush();
    frames->step(2);
    ASSERT_EQ(notices(), 1);

    // The director leaves the scene a transition replaces to the transition, which holds it
    // and exits it.
    CCScene* clouds = TransitionScene::create();
    scene->retain();
    director->replaceScene(clouds);
    frames->step();
    scene->onExit();
    scene->cleanup();
    scene->release();
    frames->step(4);
    EXPECT_EQ(notices(clouds), 0);  // none over the clouds

    // The director does not enter the scene a transition hands over: the transition does.
    CCScene* village = CCScene::create();
    director->replaceScene(village);
    frames->step();
    ASSERT_EQ(director->getRunningScene(), village);
    village->onEnter();
    village->onEnterTransitionDidFinish();
    frames->step(2);
    ASSERT_EQ(notices(village), 1);
    frames->step(20);
    touches->tap(0, msgbox_layouts::kOk);
    frames->step(20);
    EXPECT_EQ(notices(village), 0);

    // Closed, it does not come back on the next scene.
    CCScene* next = CCScene::create();
    director->replaceScene(next);
    frames->step(5);
    EXPECT_EQ(notices(next), 0);
}

}  // namespace
