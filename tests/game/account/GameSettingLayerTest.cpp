/*
 * Opens the settings panel from layouts the tests write themselves and calls its handlers
 * directly, checking what reaches the platform, the browser hook, the user defaults and the
 * player's notices. The fixture puts a counting delegate behind the platform and a recorder behind
 * the URL hook, then withdraws both. Tests write and load their configuration or language table
 * first and open the panel afterwards, because these and the channel live in process-wide
 * singletons. A test that loads a client configuration also clears it.
 */
#include "game/account/GameSettingLayer.h"

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/platform/CCOpenURL.h"
#include "game/account/LanguageList.h"
#include "game/data/ClientConfig.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/SoundManager.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AccountPlatformActionDelegate.h"
#include "game/ui/PopLayer.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/AccountScreenTest.h"
#include "tests/game/account/LoginLayouts.h"

using namespace login_layouts;

namespace {

// panelLayout() writes one empty CCNode for each of these names, bound to the root, so the members
// exist without any look or content of their own.
const char* const kPlainMembers[] = {
    "mm1",          "mm2",       "mm3",       "mm4",        "mPlatformNode", "mp1",
    "mp2",          "mp5",       "mptbt",     "mpuc",       "mpdl",          "mpit",
    "mppps",        "mp3",       "mp4",       "mpluntanuc", "mpluntandl",    "mpitlt",
    "mpppslt",      "mModifyPW", "mBindAcct", "mOpenNode",  "mNodeSV",       "mHome",
    "mGiftBagNode", "mFacebook"};

// Builds the panel's layout as text: root and size, the shared kPanel part, the generated nodes,
// the two buttons and the scroll view. The scroll view's height of 60 is used again by the
// stacking test, which works out the scrolled position from it.
std::string panelLayout() {
    std::string nodes;
    for (const char* name : kPlainMembers)
        nodes += std::string(" node CCNode root ") + name + " { }\n";
    // These labels start with an empty text, so a test can tell a label the panel filled from one
    // it left as laid out.
    for (const char* name : {"mTBTPT", "mkefu", "mfankui", "mLanguageName"})
        nodes += std::string(" node CCLabelBMFont root ") + name +
                 " { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n";
    return "node GameSettingLayer {\n size contentSize 96 64 0\n" + kPanel + nodes +
           " node CCLabelTTF root player_id { }\n" +
           controlButton("root mLanguagePic", 10, 50, "onLanguageSet") +
           coverButton("root mZVBtn", 30, 50, "onZVBind") +
           " node CCScrollView root mSV {\n  size contentSize 80 60 0\n  integerChoice direction "
           "1\n }\n}\n";
}

// The cell is 47 points high. The stacking test counts on that: its rows lie 57 points apart, 47
// of cell and 10 of gap.
const std::string kCellLayout =
    "node LanguageList {\n size contentSize 60 47 0\n node CCControlButton root mLanguagePic {\n"
    "  integer tag 1000\n  position position 30 23 0\n" +
    kGreyable +
    "  size preferedSize 60 47 0\n  controlCallback ccControl \"onClickedLanguage\" 1 32\n }\n"
    " node CCNode {\n  integer tag 2000\n  node CCLabelBMFont root mLanguageName { fntFile fntFile "
    "\"fonts/box.fnt\" text string \"\" }\n }\n}\n";

// Counts the calls that reach the platform. openForum() counts even when it answers false, so a
// test can tell a platform that was asked and has no forum from one that was never asked.
struct PlatformLog : AccountPlatformActionDelegate {
    void login() override {}
    void buy(int32_t) override {}
    void openUserCenter() override { ++userCentre; }
    bool openForum() override {
        ++forum;
        return hasForum;
    }
    int userCentre = 0;
    int forum = 0;
    bool hasForum = true;
};

// The settings panel opened on the village's UI root, the platform answering through a log.
class SettingsPanel : public AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        writeLayout(GameSettingLayer::kLayout, panelLayout());
        writeLayout(GameSettingLayer::kLanguageCellLayout, kCellLayout);
        // Both the delegate and the hook refer to this fixture, the first by the address of a
        // member and the second by a captured pointer, so they must not outlive it.
        AccountPlatform::instance()->setDelegate(&platform);
        setOpenURLHook([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // The hook and the delegate go first, while the members they refer to still exist. The
        // channel, the saved flag and the language table outlast a test too, and would carry over
        // into the next one.
        setOpenURLHook({});
        AccountPlatform::instance()->setDelegate(nullptr);
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        CCUserDefault::sharedUserDefault()->setBoolForKey("ZVAccountSaved", false);
        LanguageData::instance()->clear();
        AccountScreenTest::TearDown();
    }
    // Sets the channel before the panel opens, since the channel decides where the panel's links
    // lead, and then runs one frame. The pointer returned is not retained.
    GameSettingLayer* open(int32_t channel) {
        AccountPlatform::instance()->setChannelId(channel);
        GameSettingLayer* panel = GameSettingLayer::open(nullptr);
        frames->step();
        return panel;
    }

    PlatformLog platform;
    // Addresses handed to the browser hook, in the order they were opened; an address refused
    // earlier leaves no entry.
    std::vector<std::string> opened;
};

// Without audio the switches change no flag, yet redraw the marks and write both settings
// again from the flags.
TEST_F(SettingsPanel, WithoutAudioTheSwitchesKeepTheFlagsAndWriteBothSettings) {
    // The configuration has to be loaded before the sound manager loads; the assertion below
    // confirms that audio then reads as off.
    resources.write("config/client.xml",
                    "<client><row name=\"enable_audio\" value=\"0\"/></client>");
    loadClientConfig();
    SoundManager silent;  // the instance while it lives
    silent.load("config/audios.xml");
    ASSERT_FALSE(silent.isAudioEnabled());
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Both settings are stored as false after the manager has loaded, while its own flags are on.
    // Reading true at the end therefore shows that the handlers wrote the flags out.
    defaults->setBoolForKey("enable_music", false);
    defaults->setBoolForKey("enable_sfx", false);
    GameSettingLayer* panel = open(3);
    // The off mark is forced into the wrong state, so finding it hidden later proves a redraw and
    // not merely an untouched mark.
    panel->musicOffMark()->setVisible(true);
    panel->onMusicTwo(nullptr, 0);
    panel->onMusicFour(nullptr, 0);
    EXPECT_TRUE(silent.isMusicEnabled());
    EXPECT_TRUE(silent.isEffectsEnabled());
    EXPECT_FALSE(panel->musicOffMark()->isVisible()) << "the marks are drawn again";
    EXPECT_TRUE(panel->musicOnMark()->isVisible());
    EXPECT_TRUE(defaults->getBoolForKey("enable_music", false));
    EXPECT_TRUE(defaults->getBoolForKey("enable_sfx", false));
    clientConfig().clear();
}

// Tries the forum and recall links on channel 3 twice, first with no address configured and then
// with one. Without an address the forum goes to the platform's delegate and the recall to the
// built-in address; with one, both go to the browser hook.
TEST_F(SettingsPanel, LinksFallBackToThePlatformOrTheBuiltInAddresses) {
    open(3)->onForum(nullptr, 0);
    EXPECT_EQ(platform.forum, 1) << "no forum address: the platform's forum";
    open(3)->onRecall(nullptr, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GameSettingLayer::kDefaultRecallUrl);
    // The channel's own addresses open in the browser.
    resources.write("config/client.xml",
                    "<client><row name=\"forum_url_yq\" value=\"http://127.0.0.1:1/forum\"/>"
                    "<row name=\"recall_url_yq\" value=\"https://127.0.0.1:1/help\"/></client>");
    loadClientConfig();
    open(3)->onForum(nullptr, 0);
    open(3)->onRecall(nullptr, 0);
    clientConfig().clear();
    // The count stays at 1 from the first round: a configured forum address takes the place of the
    // platform's forum and is not opened in addition to it.
    EXPECT_EQ(platform.forum, 1);
    // The list still begins with the built-in address from the first round, followed by the two
    // configured ones in the order of the calls.
    EXPECT_EQ(opened,
              (std::vector<std::string>{GameSettingLayer::kDefaultRecallUrl,
                                        "http://127.0.0.1:1/forum", "https://127.0.0.1:1/help"}));
    // Channel 3 hands the platform button to the delegate's user centre, while channels 0 and 4
    // swap the panel for the game's own account menu.
    open(3)->onPlatform(nullptr, 0);
    EXPECT_EQ(platform.userCentre, 1);
    for (int32_t channel : {0, 4}) {
        SCOPED_TRACE(channel);
        open(channel)->onPlatform(nullptr, 0);
        frames->step();
        CCNode* menu = findPopup("AccoutMenuLayer", nullptr);
        ASSERT_NE(menu, nullptr) << "the account menu of the channels with accounts";
        EXPECT_EQ(findPopup("GameSettingLayer", nullptr), nullptr) << "the panel closed";
        // The menu is closed and a frame run before the next channel, so that the next search
        // cannot find the menu left by this round.
        static_cast<PopLayer*>(menu)->close();
        frames->step();
    }
    // Still 1 after channels 0 and 4, so neither of them asked the platform for its user centre.
    EXPECT_EQ(platform.userCentre, 1);
    EXPECT_TRUE(notices.empty()) << "every page was shown";
}

// A page that nothing shows closes the panel all the same, and the player reads why: the
// platform without a forum page, and an address no browser takes (here one that is no web
// page, as when no browser could be started).
TEST_F(SettingsPanel, APageThatNothingShowsIsToldToThePlayer) {
    // The delegate is still called, as the count of 1 shows, but its answer of false makes the
    // panel put up the notice.
    platform.hasForum = false;
    open(3)->onForum(nullptr, 0);
    EXPECT_EQ(platform.forum, 1);
    EXPECT_TRUE(lastNoticeIs("forum_not_available"));
    EXPECT_EQ(findPopup("GameSettingLayer", nullptr), nullptr) << "the panel closed";
    AccountPlatform::instance()->setDelegate(nullptr);
    // The next attempt expects the same notice, so the old one is removed first; otherwise it
    // would satisfy the check by itself.
    notices.clear();
    open(3)->onForum(nullptr, 0);
    EXPECT_TRUE(lastNoticeIs("forum_not_available")) << "no platform at all";

    // The hook records whatever address gets as far as it. An empty list after both links
    // therefore means that the ftp addresses were turned down before the hook was called.
    resources.write("config/client.xml",
                    "<client><row name=\"forum_url_yq\" value=\"ftp://127.0.0.1:1/forum\"/>"
                    "<row name=\"recall_url_yq\" value=\"ftp://127.0.0.1:1/help\"/></client>");
    loadClientConfig();
    notices.clear();
    open(3)->onForum(nullptr, 0);
    open(3)->onRecall(nullptr, 0);
    clientConfig().clear();
    EXPECT_TRUE(opened.empty());
    // One notice for each link: the forum's first, then the recall's.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("page_not_opened"), std::string::npos);
    EXPECT_NE(notices[1].find("page_not_opened"), std::string::npos);
    EXPECT_EQ(findPopup("GameSettingLayer", nullptr), nullptr);
}

// The language comes from the user defaults: one the language table lacks leaves the name and
// picture the layout has.
TEST_F(SettingsPanel, ALanguageWithoutARowKeepsTheLaidOutNameAndPicture) {
    // The table holds a single row under an id other than the language in force. The assertion on
    // find() makes sure of this, as the test would mean nothing if the ids matched.
    resources.write("config/LanguageListClient.xml",
                    "<l><row id=\"9\" language_name=\"B\" pic_name=\"b.png\"/></l>");
    LanguageData::instance()->load();
    ASSERT_EQ(LanguageData::instance()->find(LanguageSetting::instance()->current()), nullptr);
    GameSettingLayer* panel = open(3);
    ASSERT_NE(panel, nullptr);
    // The empty text is the layout's own. A panel that fell back to the first row of the table
    // would show "B" here.
    EXPECT_STREQ(panel->languageLabel()->getString(), "");
}

// A build that offers only its first language names the language in force all the same, saved
// by a build that offers them all; its language page still lists the first alone.
TEST_F(SettingsPanel, TheLanguageInForceIsNamedThoughThisBuildDoesNotOfferIt) {
    resources.write("config/LanguageListClient.xml",
                    "<l><row id=\"1\" language_name=\"A\" pic_name=\"a.png\"/>"
                    "<row id=\"2\" language_name=\"B\" pic_name=\"b.png\"/></l>");
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setIntegerForKey(LanguageSetting::kLanguageIdKey, 2);
    ASSERT_EQ(LanguageSetting::load(), 2);
    // The channel must be set before LanguageData loads, because the number of languages offered
    // depends on it: one for this build's channel, four in the stacking test on
    // kAllLanguagesChannel.
    AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
    LanguageData::instance()->load();
    GameSettingLayer* panel = open(AccountPlatform::kBuildChannelId);
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->languageLabel()->getString(), "B");
    EXPECT_EQ(LanguageData::instance()->languages().size(), 1u);

    // load() itself sets the language directory, so the saved id is put back and loaded first and
    // the process-wide directory, aliases and label texts are emptied after it. In the other order
    // load() would set the directory again.
    defaults->setIntegerForKey(LanguageSetting::kLanguageIdKey, 0);
    LanguageSetting::load();
    setLanguageDirectory(std::nullopt);
    CCFileUtils::sharedFileUtils()->setFilenameAliasDictionary(nullptr);
    CCBReader::setNodeTextMap({});
}

// Four languages make a list taller than its view, which shows both the stacking order and the
// starting scroll position.
TEST_F(SettingsPanel, TheLanguagePageStacksTheRowsFromTheTop) {
    resources.write("config/LanguageListClient.xml",
                    "<l><row id=\"1\" language_name=\"A\" pic_name=\"a.png\"/>"
                    "<row id=\"2\" language_name=\"B\" pic_name=\"b.png\"/>"
                    "<row id=\"3\" language_name=\"C\" pic_name=\"c.png\"/>"
                    "<row id=\"4\" language_name=\"D\" pic_name=\"d.png\"/></l>");
    AccountPlatform::instance()->setChannelId(LanguageData::kAllLanguagesChannel);
    LanguageData::instance()->load();
    GameSettingLayer* panel = open(LanguageData::kAllLanguagesChannel);
    panel->onLanguageSet(nullptr, 0);
    EXPECT_TRUE(panel->languagePage()->isVisible());
    EXPECT_FALSE(panel->mainPage()->isVisible());
    const float height = panel->languageList()->getContentSize().height;
    // Four rows of 47 points with a gap of 10 above each need 4 * 57 = 228. The content may be
    // taller, so the checks below measure from the actual height.
    EXPECT_GE(height, 228.0f);
    CCNode* container = panel->languageList()->getContainer();
    // The view is 60 high, and an offset of 60 minus the height brings the content's top edge to
    // the view's top. For a height of 228 that is -168.
    EXPECT_FLOAT_EQ(container->getPositionY(), 60.0f - height) << "scrolled to the top";
    ASSERT_EQ(container->getChildrenCount(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        auto* row = dynamic_cast<LanguageList*>(container->getChildren()->objectAtIndex(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->languageId(), static_cast<int32_t>(i + 1));
        // With a height of 228 the top edges lie at 218, 161, 104 and 47, so the last row ends
        // exactly at 0.
        EXPECT_FLOAT_EQ(row->boundingBox().getMaxY(), height - 10.0f - i * 57.0f);
        EXPECT_TRUE(row->button()->isTapOnly()) << "a drag presses nothing";
    }
    // Reopening starts on the main page.
    open(LanguageData::kAllLanguagesChannel);
    // The state is read through the pointer from the first open, so this relies on opening an
    // already open panel bringing back the same object.
    EXPECT_TRUE(panel->mainPage()->isVisible());
    EXPECT_FALSE(panel->languagePage()->isVisible());
}

}  // namespace
