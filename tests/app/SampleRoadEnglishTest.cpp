// The sample game on the regional channel, whose builds offer every language: its quick start
// signs in through the one login server the client options name, and the switch to English
// reads every screen again in English, the words of the layouts' labels and of the pictures
// alike.
//
// The stored pictures of the screens are in tests/app/screens/; after a change that moves them
// on purpose, VS_REWRITE_SCREENS=1 rewrites them (look at them before committing).
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppController.h"
#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "engine/platform/CCEGLView.h"
#include "engine/render/CCTextureCache.h"
#include "game/account/GameSettingLayer.h"
#include "game/account/LanguageList.h"
#include "game/account/LanguageSettingLayer.h"
#include "game/account/LoginLayerForVietnam.h"
#include "game/account/LoginVietnamScene.h"
#include "game/account/SelelctServerScene.h"
#include "game/account/SynScene.h"
#include "game/data/ChangeLangScene.h"
#include "game/data/LanguageSetting.h"
#include "game/foundation/AccountPlatform.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/ChineseText.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace {

namespace english_road {

using namespace sample_road;
using controlFinder::centreOf;
using controlFinder::controlCalling;

// The channel whose builds list every language, and the two languages of the pack.
constexpr int32_t kRegionalChannel = 19;
constexpr int32_t kChinese = 1;
constexpr int32_t kEnglish = 2;
// Frames for a popup to open or close.
constexpr int kPopupFrames = 30;

// The texts of the shown labels of the tree that a player of English could not read.
void collectChineseTexts(CCNode* node, std::vector<std::string>& found) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node)) {
        const char* text = label->getString();
        if (text && hasChinese(text)) found.emplace_back(text);
    }
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren())
        collectChineseTexts(static_cast<CCNode*>(child), found);
}

// The shown sprites of the tree that draw one of the textures.
void collectSpritesOf(CCNode* node, const std::set<CCTexture2D*>& textures, int& found) {
    if (!node->isVisible()) return;
    if (auto* sprite = dynamic_cast<CCSprite*>(node))
        if (textures.count(sprite->getTexture())) ++found;
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren())
        collectSpritesOf(static_cast<CCNode*>(child), textures, found);
}

class SampleRoadEnglish : public SampleRoad {
protected:
    void SetUp() override {
        SampleRoad::SetUp();
        // The pack names the regional login server by the port ./run gives it; the test's
        // server listens where it can.
        const fs::path options = fs::path(sandbox.bundle().path()) / "data/config/client.xml";
        sandbox.bundle().write(
            "data/config/client.xml",
            std::regex_replace(
                readText(options), std::regex("name=\"server_port\" value=\"[0-9]*\""),
                "name=\"server_port\" value=\"" + std::to_string(login.port()) + "\""));
        AccountPlatform::instance()->setChannelId(kRegionalChannel);
    }
    void TearDown() override {
        // The platform's token outlives the game: the next regional login would enter with it
        // at once, without its button.
        AccountPlatform::instance()->setToken("");
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        SampleRoad::TearDown();
    }

    // From the launch through the regional login's quick start into the village.
    void quickStartToTheVillage() {
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        followTestDirector(director);
        ASSERT_TRUE(frames->stepUntil([this] {
            return findInTree<LoginLayerForVietnam>(director->getRunningScene()) != nullptr;
        }));
        frames->step(kPopupFrames);
        auto* layer = findInTree<LoginLayerForVietnam>(director->getRunningScene());
        ASSERT_NE(layer, nullptr);
        TouchInjector touches(glView);
        touches.tap(1, centreOf(layer->quickButton()));
        ASSERT_TRUE(frames->stepUntil(
            [this] { return showing<SynScene>() || showing<SelelctServerScene>(); }));
        ASSERT_FALSE(showing<SelelctServerScene>()) << "the quick start was refused";
        enterSeeded<GameScene>();
    }

    GameSettingLayer* openSettings() {
        auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
        if (!hud) return nullptr;
        TouchInjector touches(glView);
        touches.tap(2, centreOf(controlCalling(hud, hud, "onClickedGameSetting")));
        auto* panel = awaitPopup<GameSettingLayer>(*frames, "GameSettingLayer");
        frames->step(kPopupFrames);
        return panel;
    }

    // The settings' language page and its row of the language.
    LanguageList* languageRow(GameSettingLayer* panel, int32_t id) {
        TouchInjector touches(glView);
        touches.tap(3, centreOf(controlCalling(panel, panel, "onLanguageSet")));
        frames->step(kPopupFrames);
        for (CCObject* child : *panel->languageList()->getContainer()->getChildren())
            if (auto* row = dynamic_cast<LanguageList*>(child))
                if (row->languageId() == id) return row;
        return nullptr;
    }

    LanguageSettingLayer* confirm(LanguageList* row) {
        TouchInjector touches(glView);
        touches.tap(4, centreOf(row->button()));
        auto* box = awaitPopup<LanguageSettingLayer>(*frames, "LanguageSettingLayer");
        frames->step(kPopupFrames);
        return box;
    }

    // The full paths of the pictures that carry Simplified Chinese words, the files that the
    // languages' file aliases name, as the game finds them while it plays Chinese.
    std::vector<std::string> chineseWordPicturePaths() {
        const std::string list =
            readText(fs::path(sandbox.bundle().path()) / "data/config/file_mapping.xml");
        std::vector<std::string> paths;
        const std::regex name("name=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(list.begin(), list.end(), name);
             it != std::sregex_iterator(); ++it) {
            // The aliases name tables and scripts too, which are no pictures.
            const std::string extension = fs::path((*it)[1].str()).extension().string();
            if (extension != ".png" && extension != ".jpg") continue;
            paths.push_back(CCFileUtils::sharedFileUtils()->fullPathFromRelativePath((*it)[1]));
        }
        return paths;
    }
    static std::set<CCTexture2D*> texturesOf(const std::vector<std::string>& paths) {
        std::set<CCTexture2D*> textures;
        for (const std::string& path : paths)
            if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str()))
                textures.insert(texture);
        return textures;
    }

    // Neither a label nor a picture of the tree shows Simplified Chinese.
    void expectEnglish(CCNode* tree, const std::set<CCTexture2D*>& chinese, const char* what) {
        std::vector<std::string> texts;
        collectChineseTexts(tree, texts);
        EXPECT_EQ(texts, std::vector<std::string>()) << what;
        int pictures = 0;
        collectSpritesOf(tree, chinese, pictures);
        EXPECT_EQ(pictures, 0) << what << ": pictures with Chinese words";
    }
};

// The regional login has no server list: its quick start takes the client options' login
// server, at once on the first press. The settings' account centre then shows the platform's
// user centre, which names the signed-in user in the game's words, its button too; closing it
// leaves the player in the village.
TEST_F(SampleRoadEnglish, TheQuickStartEntersTheVillageWhoseAccountCentreNamesThePlayer) {
    quickStartToTheVillage();
    EXPECT_TRUE(showing<GameScene>());
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("default_login_server_ip", ""),
              "127.0.0.1");

    GameSettingLayer* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    CCControl* centre = controlCalling(panel, panel, "onPlatform");
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(nodeBoxes::shown(centre));
    const size_t alerts = sandbox.alerts().size();
    TouchInjector touches(glView);
    touches.tap(6, centreOf(centre));
    frames->step(kPopupFrames);
    ASSERT_EQ(sandbox.alerts().size(), alerts + 1) << "the user centre shows nothing";
    const FileSandbox::Alert& shown = sandbox.alerts().back();
    EXPECT_EQ(shown.title, AppController::kChineseAlerts.userCenterTitle);
    EXPECT_EQ(shown.message, std::string(AppController::kChineseAlerts.signedInAs) + "Loopback (" +
                                 kPlatformUser + ")");
    EXPECT_EQ(shown.button, AppController::kChineseAlerts.okButton);
    EXPECT_EQ(findPopup("GameSettingLayer", getUIRoot()), nullptr);
    expectLegible("the account centre's box");
    EXPECT_TRUE(showing<GameScene>()) << "leaving the user centre logged the player in again";
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The language page lists both languages; English, confirmed, reloads the game, and the village,
// the settings panel and the language box then show English words only, in their labels and
// their pictures.
TEST_F(SampleRoadEnglish, EnglishReadsTheVillageTheSettingsAndTheBoxAgain) {
    quickStartToTheVillage();
    const std::vector<std::string> chinesePictures = chineseWordPicturePaths();
    GameSettingLayer* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(languageRow(panel, kChinese), nullptr) << "the language page lists Chinese";
    LanguageList* english = languageRow(panel, kEnglish);
    ASSERT_NE(english, nullptr) << "the language page lists English";
    LanguageSettingLayer* box = confirm(english);
    ASSERT_NE(box, nullptr);
    TouchInjector touches(glView);
    touches.tap(5, centreOf(controlCalling(box, box, "onClickedOK")));
    ASSERT_TRUE(frames->stepUntil([this] { return showing<ChangeLangScene>(); }));
    ASSERT_TRUE(frames->stepUntil([this] { return showing<SynScene>(); }));
    enterSeeded<GameScene>();
    ASSERT_EQ(LanguageSetting::instance()->current(), kEnglish);

    const std::set<CCTexture2D*> chinese = texturesOf(chinesePictures);
    ASSERT_FALSE(chinese.empty()) << "the pack names its pictures that carry words";
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    expectEnglish(hud, chinese, "the village's HUD");
    expectScreen("english_village");

    panel = openSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->languageLabel()->getString(), "English");
    expectEnglish(panel, chinese, "the settings panel");
    expectScreen("english_settings");

    LanguageList* chineseRow = languageRow(panel, kChinese);
    ASSERT_NE(chineseRow, nullptr);
    box = confirm(chineseRow);
    ASSERT_NE(box, nullptr);
    expectEnglish(box, chinese, "the language box");
    expectScreen("english_language_box");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

}  // namespace english_road

}  // namespace
