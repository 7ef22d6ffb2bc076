/*
 * Follows a change of language from the saved id to the reloaded game: file aliases, replaced
 * label texts, the language directory, the string table and the transition scene. The fixture
 * writes one string in a base and an English version, so the text read back tells which file was
 * used. Some tests call the single loaders of LanguageSetting directly, while the last two go
 * through set(). Loading a language leaves process-wide state behind, which TearDown() empties.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "game/account/installAccountScreens.h"
#include "game/data/ChangeLangScene.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/ui/createAccountNodes.h"
#include "tests/game/ui/UITest.h"

namespace {

// The language switch over a resource directory whose English copy of the string file
// overrides the base one.
class LanguageSwitch : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The index names the string files by their base name, so "ui" stands for ui.xml. Both
        // copies define the same key.
        resources.write("config/string/_index.xml", "<files><file name=\"ui\"/></files>");
        resources.write("config/string/ui.xml",
                        "<strings><string name=\"notice\" value=\"公告\"/></strings>");
        resources.write("local/enus/config/string/ui.xml",
                        "<strings><string name=\"notice\" value=\"Notice\"/></strings>");
        installAccountScreens();
    }
    // Takes back the screens and form loaders that installAccountScreens() registered, then the
    // saved id, then what loading a language has set. The id is flushed because set() writes the
    // settings to disk, where the last choice would otherwise remain.
    void TearDown() override {
        LanguageSetting::instance()->setScreens({});
        setAccountFormLoaders({});
        defaults()->setIntegerForKey(LanguageSetting::kLanguageIdKey, 0);
        defaults()->flush();
        setLanguageDirectory(std::nullopt);
        CCFileUtils::sharedFileUtils()->setFilenameAliasDictionary(nullptr);
        CCBReader::setNodeTextMap({});
        StringTable::shared().clear();
        UITest::TearDown();
    }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // A name without an alias comes back unchanged, which is how the tests recognise that a row
    // was not applied.
    static std::string alias(const char* name) {
        return CCFileUtils::sharedFileUtils()->resolveFilenameAlias(name);
    }
    // The aliases read on a screen of the size.
    void mapOn(float width, float height) {
        // The frame size is changed just for the loading, as the screen's shape at that moment
        // decides which rows apply. The aliases stay as loaded after the old size is back.
        CCEGLViewProtocol* glView = director->getOpenGLView();
        const CCSize before = glView->getFrameSize();
        glView->setFrameSize(width, height);
        LanguageSetting::loadFileMapping();
        glView->setFrameSize(before.width, before.height);
    }
};

TEST_F(LanguageSwitch, WideAliasesApplyOnlyOnWideScreens) {
    resources.write(LanguageSetting::kFileMappingPath,
                    "<map><row name=\"a.png\" value=\"a2.png\"/>"
                    "<row name=\"w.png\" value=\"w2.png\" wide=\"1\"/>"
                    "<row name=\"s.png\" value=\"s2.png\" super_wide=\"1\"/>"
                    "<row name=\"n.png\"/></map>");
    struct Case {
        float width, height;
        const char* wide;
        const char* superWide;
    };
    // 1024 by 768 has a ratio of about 1.33 and takes neither marked row. 1136 by 640 has about
    // 1.78 and takes both the wide and the super_wide one.
    for (const Case& c : {Case{1024, 768, "w.png", "s.png"}, Case{1136, 640, "w2.png", "s2.png"}}) {
        SCOPED_TRACE(c.width);
        mapOn(c.width, c.height);
        EXPECT_EQ(alias("a.png"), "a2.png");
        EXPECT_EQ(alias("w.png"), c.wide);
        EXPECT_EQ(alias("s.png"), c.superWide);
        EXPECT_EQ(alias("n.png"), "n.png") << "a row without value passes over";
    }
}

// Three files that yield no alias end differently: one without rows leaves the old aliases in
// force, one whose row lacks a value replaces them with none, and a missing file empties them.
TEST_F(LanguageSwitch, AFileWithoutRowsKeepsTheAliasesAndRowsWithoutValuesEmptyThem) {
    resources.write(LanguageSetting::kFileMappingPath,
                    "<map><row name=\"a.png\" value=\"a2.png\"/></map>");
    mapOn(1024, 768);
    resources.write(LanguageSetting::kFileMappingPath, "<map></map>");
    mapOn(1024, 768);
    EXPECT_EQ(alias("a.png"), "a2.png") << "no rows: the aliases in force stay";
    resources.write(LanguageSetting::kFileMappingPath, "<map><row name=\"a.png\"/></map>");
    mapOn(1024, 768);
    EXPECT_EQ(alias("a.png"), "a.png");
    // The alias is loaded once more so that the missing file has something to empty; without this
    // the last check would pass on the state left by the step before.
    resources.write(LanguageSetting::kFileMappingPath,
                    "<map><row name=\"a.png\" value=\"a2.png\"/></map>");
    mapOn(1024, 768);
    std::remove(resources.path(LanguageSetting::kFileMappingPath).c_str());
    mapOn(1024, 768);
    EXPECT_EQ(alias("a.png"), "a.png") << "a missing file empties them";
}

TEST_F(LanguageSwitch, LabelTextsReplaceOnlyInOtherLanguagesThanTheFirst) {
    resources.write(LanguageSetting::kLayoutTextPath,
                    "<texts><row index=\"1\" string=\"Close\"/><row index=\"1\" string=\"X\"/>"
                    "<row index=\"2\" string=\"\"/></texts>");
    LanguageSetting::loadLabelTexts(2);
    // Of the two rows with index 1 the first is kept and "X" is passed over. The row with an empty
    // string adds no entry, so index 2 is absent.
    EXPECT_EQ(CCBReader::getNodeTextMap(), (std::map<std::string, std::string>{{"1", "Close"}}));
    // The text file is still there, so the empty map comes from the language: loading for the
    // first one drops the texts that language 2 had put in.
    LanguageSetting::loadLabelTexts(1);
    EXPECT_TRUE(CCBReader::getNodeTextMap().empty());
}

// An id of 7 runs as language 1 with the directory of that language, but the saved 7 is not
// overwritten.
TEST_F(LanguageSwitch, ASavedIdOutsideTheRangeStartsTheFirstLanguageAndStays) {
    defaults()->setIntegerForKey(LanguageSetting::kLanguageIdKey, 7);
    EXPECT_EQ(LanguageSetting::load(), 1);
    EXPECT_EQ(*languageDirectory(), "local/zhcn/");
    EXPECT_EQ(defaults()->getIntegerForKey(LanguageSetting::kLanguageIdKey, 0), 7);
}

// A choice passes through the transition scene, which reloads after half a second and hands
// over to the re-synchronisation; a second choice in the same run reloads as well.
TEST_F(LanguageSwitch, AChoiceReloadsTheGameInTheNewLanguage) {
    LanguageSetting::load();
    // The table is filled before the first choice, so a changed notice afterwards can come only
    // from a reload.
    ASSERT_TRUE(StringTable::shared().load());
    struct Case {
        int32_t id;
        const char* notice;
    };
    // Going to 2 and back to 1 shows that the base text returns once the English copy no longer
    // applies.
    for (const Case& c : {Case{2, "Notice"}, Case{1, "公告"}}) {
        SCOPED_TRACE(c.id);
        // The counter runs on through both rounds, so each round compares it with the value at its
        // own start.
        const int resyncs = SynchronizationRequests::instance()->count();
        LanguageSetting::instance()->set(c.id);
        // The id is already saved here, before a frame has run and before the transition scene
        // appears.
        EXPECT_EQ(defaults()->getIntegerForKey(LanguageSetting::kLanguageIdKey, 0), c.id);
        frames->step(2);
        EXPECT_NE(dynamic_cast<ChangeLangScene*>(director->getRunningScene()), nullptr);
        // Together with the two frames above this makes 0.42 seconds, still short of the half
        // second after which the scene reloads.
        frames->step(40);  // 0.4 s
        EXPECT_EQ(SynchronizationRequests::instance()->count(), resyncs) << "not yet";
        ASSERT_TRUE(frames->stepUntil(
            [&] { return SynchronizationRequests::instance()->count() > resyncs; }));
        EXPECT_EQ(SynchronizationRequests::instance()->lastMode(), 2);
        // The strings are already the new ones when the re-synchronisation is asked for, so
        // whatever follows it reads the chosen language.
        EXPECT_STREQ(StringTable::shared().get("notice"), c.notice);
        EXPECT_EQ(LanguageSetting::instance()->current(), c.id);
    }
}

// The choice is on disk as soon as it is made: the next start reads it from the settings file,
// whatever ends this run.
TEST_F(LanguageSwitch, AChoiceIsInTheSettingsFileAtOnce) {
    LanguageSetting::load();
    LanguageSetting::instance()->set(2);
    // The file is read with no frame stepped and no flush called by the test, so the writing must
    // have happened inside set().
    std::ifstream file(CCFileUtils::sharedFileUtils()->getWriteablePath() +
                       CCUserDefault::kFileName);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("<languageid>2</languageid>"), std::string::npos) << text.str();
    // Lets the transition scene come on, as in the test above, so that the change of scene is not
    // left waiting when TearDown() begins.
    frames->step(2);
}

}  // namespace
