// The settings panel as a player reaches it: the sample pack's HUD over the village, its
// settings button tapped, the pack's panel read by the opener the account screens install.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/GameSettingLayer.h"
#include "game/account/installAccountScreens.h"
#include "game/data/LanguageSetting.h"
#include "game/data/StringTable.h"
#include "game/data/TexturePackIndex.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/openPopup.h"
#include "game/village/GameView.h"
#include "game/village/ZeroLayer.h"
#include "tests/game/village/VillageEditTest.h"
#include "tests/support/ControlFinder.h"

namespace {

namespace fs = std::filesystem;
using controlFinder::centreOf;
using controlFinder::controlCalling;

// Frames of 10 ms in which a popup has popped in and takes taps.
constexpr int kPopInFrames = 30;
constexpr uint32_t kLoginPlayerId = 2002;
constexpr int16_t kHudSettingsLobbyKind = 1;

// The village with the pack's HUD, panel, texts and sounds; the account screens' openers
// installed as the program installs them.
class HudSettings : public VillageEditTest {
protected:
    void SetUp() override {
        VillageEditTest::SetUp();
        useDesignArea();
        // The pack's texts in place of the village fixture's, which share some keys.
        fs::remove_all(sandbox.bundle().path() + "/data/config/string");
        fs::copy(SAMPLE_PACK_DIR "/data", sandbox.bundle().path() + "/data",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        registerTexturePacks();
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
        installAccountScreens();
        sounds->load("config/audios.xml");
        state->loginPlayerId = kLoginPlayerId;
    }
    void TearDown() override {
        LanguageSetting::instance()->setScreens({});
        setAccountFormLoaders({});
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        defaults()->setBoolForKey("ZVAccountSaved", false);
        StringTable::shared().clear();
        VillageEditTest::TearDown();
        Audio::SimpleAudioEngine::end();
    }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // A lobby and a hero: without one, the hero choice would cover the HUD.
    void enterVillageWithAHero() {
        enterVillage({at(1, kHudSettingsLobbyKind, 2, 20, 20)}, {tagHero::make(kHeroType)});
    }

    // Taps the HUD's settings button; the panel it opened, popped in.
    GameSettingLayer* tapSettings() {
        auto* hud = dynamic_cast<ZeroLayer*>(
            village->getChildByTag(static_cast<int>(hashName("ZeroLayer"))));
        if (!hud) return nullptr;
        CCControl* button = controlCalling(hud, hud, "onClickedGameSetting");
        if (!button) return nullptr;
        touches->tap(0, centreOf(button));
        GameSettingLayer* panel = nullptr;
        frames->stepUntil([&] {
            panel = dynamic_cast<GameSettingLayer*>(findPopup("GameSettingLayer", getUIRoot()));
            return panel != nullptr;
        });
        frames->step(kPopInFrames);
        return panel;
    }
    // Taps the panel's button that calls the handler.
    void tapPanel(GameSettingLayer* panel, const char* handler) {
        CCControl* button = controlCalling(panel, panel, handler);
        ASSERT_NE(button, nullptr) << handler;
        touches->tap(0, centreOf(button));
        frames->step();
    }
    static bool musicPlaying() {
        return CDAudioManager::sharedManagerState() == CDAudioManager::kStateInitialised &&
               CDAudioManager::sharedManager()->isBackgroundMusicPlaying();
    }
    // The settings file as it stands on disk.
    std::string savedSettings() const {
        std::ifstream in(sandbox.writable().file("UserDefault.xml"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The player's number, the channel's platform and forum marks, and the quick-play bind button
// only while the own platform's account is not saved.
TEST_F(HudSettings, TheHudsButtonOpensThePanelOnTheChannelsAccountArea) {
    enterVillageWithAHero();
    struct Case {
        int32_t channel;
        bool saved;
        bool platformArea, bindButton;
    };
    const Case cases[] = {
        {12, false, true, false}, {0, false, false, true}, {0, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " saved " << c.saved);
        AccountPlatform::instance()->setChannelId(c.channel);
        defaults()->setBoolForKey("ZVAccountSaved", c.saved);
        GameSettingLayer* panel = tapSettings();
        ASSERT_NE(panel, nullptr);
        EXPECT_STREQ(panel->playerIdLabel()->getString(), "1002002");
        EXPECT_EQ(panel->platformArea()->isVisible(), c.platformArea);
        EXPECT_TRUE(panel->defaultForumMark()->isVisible());
        EXPECT_FALSE(panel->firstForumMark()->isVisible());
        EXPECT_EQ(panel->bindButton()->isVisible(), c.bindButton);
        if (c.platformArea) {
            EXPECT_TRUE(panel->defaultPlatformMark()->isVisible());
            EXPECT_FALSE(panel->firstPlatformMark()->isVisible());
            EXPECT_STREQ(panel->defaultPlatformLabel()->getString(),
                         StringTable::shared().get("ept_show_platform"));
        }
        tapPanel(panel, "mOnClickedClose");
        frames->step(kPopInFrames);
        EXPECT_EQ(findPopup("GameSettingLayer", getUIRoot()), nullptr);
    }
}

// The village's music pauses at the switch, whose mark shows at once, and the choice is on disk
// before any other frame; switched on again, the music resumes.
TEST_F(HudSettings, MusicOffPausesTheVillagesMusicAndIsSavedAtOnce) {
    enterVillageWithAHero();
    ASSERT_TRUE(musicPlaying()) << "the village's music";
    GameSettingLayer* panel = tapSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->musicOffMark()->isVisible());
    EXPECT_TRUE(panel->musicOnMark()->isVisible());

    tapPanel(panel, "onMusicTwo");
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(sounds->isMusicEnabled());
    EXPECT_TRUE(panel->musicOffMark()->isVisible());
    EXPECT_FALSE(panel->musicOnMark()->isVisible());
    EXPECT_NE(savedSettings().find("<enable_music>false</enable_music>"), std::string::npos)
        << savedSettings();
    EXPECT_NE(savedSettings().find("<enable_sfx>true</enable_sfx>"), std::string::npos);

    tapPanel(panel, "onMusicOne");
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(panel->musicOnMark()->isVisible());
    EXPECT_NE(savedSettings().find("<enable_music>true</enable_music>"), std::string::npos);
}

// The sound-effect switches show their state as the music's do: switched off, the panel draws
// its off mark; switched on again, the mark goes.
TEST_F(HudSettings, EffectsOffDrawsTheOffMarkAndOnTakesItAway) {
    enterVillageWithAHero();
    GameSettingLayer* panel = tapSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->effectsOffMark()->isVisible());

    tapPanel(panel, "onMusicFour");
    EXPECT_FALSE(sounds->isEffectsEnabled());
    auto* mark = dynamic_cast<CCSprite*>(panel->effectsOffMark());
    ASSERT_NE(mark, nullptr) << "the off mark is a picture";
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FALSE(panel->effectsOnMark()->isVisible());
    EXPECT_GT(mark->getContentSize().width, 0) << "the off mark draws its picture";
    EXPECT_NE(savedSettings().find("<enable_sfx>false</enable_sfx>"), std::string::npos);

    tapPanel(panel, "onMusicThree");
    EXPECT_TRUE(sounds->isEffectsEnabled());
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(panel->effectsOnMark()->isVisible());
}

}  // namespace
