// The sample pack's screens as a player reads them. Every layout the game opens is read as the
// game reads it (the game's loaders, fitted to the screen) at 1024 x 768 and at the desktop's
// 1280 x 800 (whose visible area shows 1024 x 640 design points), in Chinese and in English,
// with its labels given the texts they show: the layout's own text or its English stand-in, and
// the widest number the tables allow in a number label the screen fills, and measured with the
// legibility rules (LiveLegibility.h); the texts of a layout that fills the screen must lie in
// it, and no button may reach past the painted shape of the panel it stands on (PanelOverhang.h).
// Where a screen shows parts of a layout one at a time (pages, a button and its alternative),
// each way it shows it is measured on its own (kStates).
// An account form lifted over the keyboard shows whole in its popup; the switch form lies under
// no button beside the popup's scroll view and keeps clear of its panel's top edge.
// With LEGIBILITY_SHOTS set to a folder, each layout is also drawn there for a person to see.
// Each fault names the layout, the language, the screen and the nodes, by their text, class and
// child path (child numbers from 1, as the label texts of the pack index them).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCLayer.h"
#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/platform/CCFont.h"
#include "engine/platform/EAGLView.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/account/installAccountScreens.h"
#include "game/battle/sharedBattleHub.h"
#include "game/data/InstanceManager.h"
#include "game/data/ItemManager.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/StringTable.h"
#include "game/foundation/DataTableSet.h"
#include "game/foundation/IFS.h"
#include "game/foundation/f_std_fs.h"
#include "game/ui/InputLayer.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/nodeRectInWorld.h"
#include "game/ui/readCCBIFitted.h"
#include "tests/app/GameLoaderLibrary.h"
#include "tests/app/LiveLegibility.h"
#include "tests/app/PanelOverhang.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TestGLView.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

namespace pack_legibility {

using legibility::kSlack;
using legibility::within;

namespace fs = std::filesystem;

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;

struct Screen {
    float width, height;
};
// The design size, which the offscreen road shows at a quarter, and the desktop road's window.
const Screen kScreens[] = {{1024, 768}, {1280, 800}};
constexpr int32_t kChinese = 1;
constexpr int32_t kEnglish = 2;

// The widest number a screen writes into a number label, by what the label's member shows:
// a cost, a price or an amount of a resource runs to five digits in the tables, a level to
// two, any other count to four.
std::string widestNumber(const std::string& member) {
    static const std::regex amount("cost|price|gold|wood|meat|diam|money|coin|num|reward",
                                   std::regex::icase);
    static const std::regex level("lv|level", std::regex::icase);
    if (std::regex_search(member, amount)) return "99999";
    if (std::regex_search(member, level)) return "99";
    return "9999";
}
constexpr char kNumberFont[] = "fonts/number.fnt";

// A way a screen shows a layout: the members it hides (where the layout holds parts that never
// show together), the account form it carries (the text-input popup carries one at a time).
struct State {
    std::vector<std::string> hidden;
    std::optional<AccountForm> form;
};
const std::map<std::string, std::vector<State>> kStates = {
    {"resraffle_01", {{{"mBigPanel"}, std::nullopt}, {{"mPanel"}, std::nullopt}}},
    {"takeoutaward_01", {{{"mBigPanel"}, std::nullopt}, {{"mPanel"}, std::nullopt}}},
    {"zdss_xg01",
     {{{"mRoshanBG", "mSPBG", "mSPPad", "mMatchBG"}, std::nullopt},
      {{"mPad", "mSPBG", "mSPPad", "mMatchBG", "mRoshanOpen"}, std::nullopt},
      {{"mPad", "mRoshanBG", "mMatchBG"}, std::nullopt},
      {{"mPad", "mRoshanBG", "mSPBG", "mSPPad"}, std::nullopt}}},
    {"award_btn",
     {{{"mMonthlyPad", "mMonthCard", "mNotGet"}, std::nullopt},
      {{"mDailyTitle", "mMonthCard", "mGet"}, std::nullopt},
      {{"mDailyTitle", "mMonthlyPad", "mGet", "mNotGet"}, std::nullopt}}},
    {"baptize", {{{"mHSkillNode"}, std::nullopt}, {{"mSkillNode"}, std::nullopt}}},
    {"landhortation",
     {{{"get1", "get2", "get3", "get4", "get5", "get6", "get7"}, std::nullopt},
      {{"hget1", "hget2", "hget3", "hget4", "hget5", "hget6", "hget7"}, std::nullopt}}},
    {"sz",
     {{{"mfankui", "mptbt", "mHome", "mNodeSV"}, std::nullopt},
      {{"mkefu", "mptbt", "mHome", "mNodeSV"}, std::nullopt},
      {{"mOpenNode"}, std::nullopt}}},
    {"refurbish", {{{"mBtn"}, std::nullopt}, {{"mFreeBtn"}, std::nullopt}}},
    {"kinescope", {{{"mAtkNotice"}, std::nullopt}, {{"mDfdNotice"}, std::nullopt}}},
    {"heroconsole", {{{"mGetBtn"}, std::nullopt}, {{"mCostBtn", "mItemPad"}, std::nullopt}}},
    {"cj_01", {{{"mReach"}, std::nullopt}, {{"mBtn"}, std::nullopt}}},
    {"charge", {{{"mOk"}, std::nullopt}, {{"mCost", "mCostType"}, std::nullopt}}},
    {"kinescope_01",
     {{{"mLosePad", "mDelBtn"}, std::nullopt}, {{"mWinPad", "mRevenge"}, std::nullopt}}},
    {"glideinterface",
     {{{}, AccountForm::ChangePassword}, {{}, AccountForm::Bind}, {{}, AccountForm::Switch}}},
    {"sbsx_01",
     {{{"mImmePad", "mAfter"}, std::nullopt}, {{"mBefore", "mSelNotice"}, std::nullopt}}},
};

// Layers the game moves once they are read, by how far from the tap that opens them: the friend
// menu's buttons stand around the layer's origin, which the social panel puts beside the finger
// that tapped a friend row. They are measured as opened by a tap in the middle of the screen.
const std::map<std::string, CCPoint> kBesideTap = {
    {"amigo_btn", CCPoint(56, -110)},
};

// The texts a screen writes into labels of its layouts from its string tables, by layout and
// member: the widest of the keys' strings in the language shown.
struct Fill {
    const char* layout;
    const char* member;
    std::vector<const char*> keys;
};
const Fill kFills[] = {
    {"zd_xg", "mBtnString", {"battle_surrender", "battle_quit"}},
    {"zdss_xg01",
     "mNoticeTitle",
     {"roshan_notice_open_title", "roshan_notice_free_open_title", "roshan_notice_close_title"}},
    {"zdss_xg01",
     "mNotice",
     {"roshan_notice_open", "roshan_notice_close", "roshan_notice_time_less",
      "roshan_notice_time"}},
    {"zdss_xg01", "mSPTitle", {"roshan_notice_open_title", "roshan_notice_close_title"}},
    {"zdss_xg01",
     "mSPNotice",
     {"roshan_notice_open", "roshan_notice_close", "roshan_notice_time_less",
      "roshan_notice_time"}},
};

// The strings of a language's string tables, by key.
std::map<std::string, std::string> stringsOf(const fs::path& folder) {
    std::map<std::string, std::string> found;
    const std::regex row("<string name=\"([^\"]*)\" value=\"([^\"]*)\"");
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string text = legibility::fileText(entry.path().string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), row);
             it != std::sregex_iterator(); ++it)
            found.emplace((*it)[1], (*it)[2]);
    }
    return found;
}

// The child paths of the members a layout assigns ("root NAME"), by name.
void collectMembers(const ccbwriter::Node& node, const std::string& path,
                    std::map<std::string, std::string>& out) {
    if (!node.memberName.empty()) out[node.memberName] = path;
    for (size_t i = 0; i < node.children.size(); ++i)
        collectMembers(node.children[i], path + "/" + std::to_string(i + 1), out);
}

CCNode* nodeAt(CCNode* root, const std::string& path) {
    std::istringstream steps(path);
    std::string step;
    CCNode* node = root;
    while (node && std::getline(steps, step, '/')) {
        if (step.empty()) continue;
        CCArray* children = node->getChildren();
        const unsigned index = static_cast<unsigned>(std::stoul(step)) - 1;
        node = children && index < children->count()
                   ? static_cast<CCNode*>(children->objectAtIndex(index))
                   : nullptr;
    }
    return node;
}

class SamplePackLegibility : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(gl.ok()) << gl.error();
        director = CCDirector::sharedDirector();
        view = new TestGLView(kDesignWidth, kDesignHeight);
        director->setOpenGLView(view);
        director->setProjection(kCCDirectorProjection2D);
        // Only read: the pack's own files serve.
        fs::create_directory_symlink(SAMPLE_PACK_DIR "/data",
                                     fs::path(sandbox.bundle().path()) / "data");
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        setDefaultFileSystem(f_std_fs::instance());
        installAccountScreens();
    }
    void TearDown() override {
        setLanguageDirectory(std::nullopt);
        setAccountFormLoaders({});
        LanguageSetting::instance()->setScreens({});
        StringTable::shared().clear();
        CCBReader::setNodeTextMap({});
        forgetScreenFit();
        releaseSharedBattleHub();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCLabelBMFont::purgeCachedData();
        EngineTest::TearDown();
    }

    // Each account form of kinds, lifted over the keyboard as the platform reports it (a band
    // across the lowest share of the view) in the text-input popup, on each screen; check sees the
    // popup with the keyboard up. The trace names the screen and the form.
    template <class Check>
    void liftEachForm(std::initializer_list<AccountForm> kinds, Check&& check) {
        for (const Screen& screen : kScreens) {
            showOn(screen);
            speak(kChinese);
            const CCPoint origin = director->getVisibleOrigin();
            const CCSize visible = director->getVisibleSize();
            CCIMEKeyboardNotificationInfo keyboard;
            keyboard.end = CCRect(origin.x, 0, visible.width,
                                  origin.y + visible.height * EAGLView::kKeyboardHeightShare);
            for (const AccountForm form : kinds) {
                SCOPED_TRACE(std::to_string(int(screen.width)) + "x" +
                             std::to_string(int(screen.height)) + ", form " +
                             std::to_string(static_cast<int>(form)));
                auto* reader = new CCBReader(gameLoaderLibrary());
                auto* layer = dynamic_cast<InputLayer*>(
                    readCCBIFitted(reader, InputLayer::kLayout, nullptr, 1, 1, 0));
                reader->release();
                ASSERT_NE(layer, nullptr);
                layer->retain();
                createAccountNodes(layer, form);
                layer->keyboardWillShow(keyboard);
                check(layer, keyboard.end);
                layer->cleanup();
                layer->release();
            }
        }
    }

    // The view shows the design area on a window of that size, with no border, as the game's.
    void showOn(const Screen& screen) {
        view->setFrameSize(screen.width, screen.height);
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, kResolutionNoBorder);
        forgetScreenFit();
    }

    // The language in force, its file aliases and label texts with it; no picture of the last
    // language stays cached.
    void speak(int32_t language) {
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             language);
        testing::internal::CaptureStdout();
        LanguageSetting::load();
        // The tables in the language, as the game reloads them at a language change: the
        // screens fill some labels from them (hero names, a research's requirement).
        if (DataTableSet::instance()->tables().empty()) buildDataTables();
        DataTableSet::instance()->reloadAll();
        ItemManager::instance()->refreshRows();
        InstanceManager::instance()->refreshRows();
        StringTable::shared().clear();
        StringTable::shared().load();
        testing::internal::GetCapturedStdout();
        strings = stringsOf(language == kChinese
                                ? fs::path(DATA_SOURCE_DIR) / "config/string"
                                : fs::path(DATA_SOURCE_DIR) / "local/enus/config/string");
    }

    // The texture of a picture that is a file of its own (a frame of an atlas shares its
    // texture with the atlas' other frames), as the language shows it; null for a frame.
    CCTexture2D* textureOf(const std::string& path) {
        if (fs::path(path).extension() != ".png" ||
            !fs::exists(fs::path(sandbox.bundle().path()) / "data" / path))
            return nullptr;
        return CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    }

    // The faults of one layout read on the screen in force, in each of its states.
    std::vector<std::string> faultsOf(const std::string& layout,
                                      const legibility::Pictures& pictures,
                                      PanelOverhang& overhang) {
        const std::string base = fs::path(layout).stem();
        std::map<std::string, std::string> members;
        collectMembers(ccbwriter::parseLayoutText(
                           legibility::fileText((fs::path(DATA_SOURCE_DIR) /
                                                 fs::path(layout).replace_extension(".layout"))
                                                    .string()))
                           .root,
                       "", members);
        std::vector<State> states = {State()};
        if (auto found = kStates.find(base); found != kStates.end()) states = found->second;
        std::vector<std::string> faults;
        for (const State& state : states) {
            auto* reader = new CCBReader(gameLoaderLibrary());
            testing::internal::CaptureStdout();
            CCNode* root = readCCBIFitted(reader, layout.c_str(), nullptr, 1, 1, 0);
            if (auto* layer = dynamic_cast<InputLayer*>(root); layer && state.form)
                createAccountNodes(layer, *state.form);
            testing::internal::GetCapturedStdout();
            if (!root) {
                faults.push_back("cannot be read");
                reader->release();
                continue;
            }
            root->retain();
            // Some layers hide themselves once read, until they are opened.
            root->setVisible(true);
            if (auto beside = kBesideTap.find(base); beside != kBesideTap.end()) {
                const CCPoint origin = director->getVisibleOrigin();
                const CCSize size = director->getVisibleSize();
                root->setPosition(CCPoint(origin.x + size.width / 2 + beside->second.x,
                                          origin.y + size.height / 2 + beside->second.y));
            }
            for (const std::string& member : state.hidden) {
                auto path = members.find(member);
                CCNode* node = path == members.end() ? nullptr : nodeAt(root, path->second);
                if (node)
                    node->setVisible(false);
                else
                    faults.push_back("has no member " + member + " to hide");
            }
            for (const Fill& fill : kFills) {
                if (base != fill.layout) continue;
                auto path = members.find(fill.member);
                auto* label = dynamic_cast<CCLabelProtocol*>(
                    path == members.end() ? nullptr : nodeAt(root, path->second));
                if (!label) {
                    faults.push_back(std::string("has no label ") + fill.member + " to fill");
                    continue;
                }
                std::string widest;
                for (const char* key : fill.keys)
                    if (auto text = strings.find(key);
                        text != strings.end() && text->second.size() > widest.size())
                        widest = text->second;
                label->setString(widest.c_str());
            }
            std::map<std::string, std::string> names;
            for (const auto& [name, path] : members) names[path] = name;
            fill(root, "", names);
            const auto index = &state - states.data();
            shoot(root, index == 0 ? base : base + "-" + std::to_string(index));
            const CCPoint origin = director->getVisibleOrigin();
            const CCSize size = director->getVisibleSize();
            legibility::Rules rules;
            rules.visible = CCRect(origin.x, origin.y, size.width, size.height);
            rules.wholeScreen = fullScreen(root);
            std::vector<std::string> found = legibility::readingFaults(root, pictures, rules);
            for (std::string& fault : overhang.faults(root)) found.push_back(std::move(fault));
            std::string shown;
            for (const std::string& member : state.hidden) shown += " without " + member;
            if (state.form) shown += " with form " + std::to_string(static_cast<int>(*state.form));
            for (const std::string& fault : found) faults.push_back(fault + shown);
            root->cleanup();
            root->release();
            reader->release();
        }
        return faults;
    }

    // With LEGIBILITY_SHOTS set to a folder, each layout on the design-size screen is drawn into
    // it as it is measured, for a person to look at ("zh-NAME.png", "en-NAME.png").
    void shoot(CCNode* root, const std::string& base) {
        const char* folder = std::getenv("LEGIBILITY_SHOTS");
        if (!folder || view->getFrameSize().width != kDesignWidth) return;
        director->setProjection(kCCDirectorProjection2D);
        glViewport(0, 0, static_cast<GLsizei>(kDesignWidth), static_cast<GLsizei>(kDesignHeight));
        glClearColor(0.3f, 0.3f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        root->visit();
        glFinish();
        const char* language = LanguageSetting::instance()->current() == kChinese ? "zh-" : "en-";
        gl.readFrame().writePng((fs::path(folder) / (language + base + ".png")).string());
    }

    // Whether the layout's root is a layer over the whole visible area, as the game reads it.
    bool fullScreen(CCNode* root) const {
        const CCSize size = root->getContentSize();
        const CCSize visible = director->getVisibleSize();
        return dynamic_cast<CCLayer*>(root) && std::fabs(size.width - visible.width) <= 2 &&
               std::fabs(size.height - visible.height) <= 2;
    }

    // The texts the screens write into the layout's empty labels: the widest number in a
    // number label, by the member it is.
    static void fill(CCNode* node, const std::string& path,
                     const std::map<std::string, std::string>& names) {
        if (auto* label = dynamic_cast<CCLabelBMFont*>(node);
            label && !*label->getString() &&
            std::string(label->getFntFile()).find(kNumberFont) != std::string::npos) {
            auto name = names.find(path);
            label->setString(widestNumber(name == names.end() ? "" : name->second).c_str());
        }
        if (CCArray* children = node->getChildren()) {
            int number = 0;
            for (CCObject* child : *children)
                fill(static_cast<CCNode*>(child), path + "/" + std::to_string(++number), names);
        }
    }

    GLTestContext gl{static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)};
    CCDirector* director = nullptr;
    TestGLView* view = nullptr;
    FileSandbox sandbox;
    std::map<std::string, std::string> strings;  // of the language shown, by key
};

// The layouts of the pack, as the game names them.
std::vector<std::string> packLayouts() {
    std::vector<std::string> found;
    const fs::path root = fs::path(SAMPLE_PACK_DIR) / "data";
    for (const auto& entry : fs::recursive_directory_iterator(root / "layout"))
        if (entry.path().extension() == ".ccbi")
            found.push_back(fs::relative(entry.path(), root).string());
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(SamplePackLegibility, EveryLayoutReadsOnEveryScreenInEveryLanguage) {
    const std::map<std::string, legibility::Words> worded =
        legibility::wordedPictures(DATA_SOURCE_DIR);
    const std::set<std::string> seeThrough = legibility::seeThroughPictures(DATA_SOURCE_DIR);
    const std::map<std::string, std::string> marks = legibility::markedPictures(DATA_SOURCE_DIR);
    ASSERT_FALSE(worded.empty());
    const std::vector<std::string> layouts = packLayouts();
    ASSERT_FALSE(layouts.empty());
    std::set<std::string> faults;
    for (const int32_t language : {kChinese, kEnglish}) {
        for (const Screen& screen : kScreens) {
            showOn(screen);
            speak(language);
            const legibility::Pictures pictures = legibility::texturesOf(
                worded, seeThrough, [this](const std::string& path) { return textureOf(path); }, {},
                {}, marks);
            PanelOverhang overhang;
            const std::string where = std::string(language == kChinese ? " [zh " : " [en ") +
                                      std::to_string(int(screen.width)) + "x" +
                                      std::to_string(int(screen.height)) + "]";
            for (const std::string& layout : layouts)
                for (const std::string& fault : faultsOf(layout, pictures, overhang))
                    faults.insert(fs::path(layout).stem().string() + ": " + fault + where);
        }
    }
    std::string found;
    for (const std::string& fault : faults) found += fault + "\n";
    EXPECT_EQ(found, "") << "faults:\n" << found;
}

// A button stands on the painted shape of the panel it hangs from. The settings panel (640 x 420,
// its corners rounded 105 points wide) held its 56-point close button at (610, 392), over the
// corner the panel leaves out; the hero console (960 x 640, corners of 160 points) holds its
// 48-point one at (815, 614), where the button's disc lies on the panel though its box's corner
// passes the corner's curve, and held it at (920, 614), past the curve. The manual's panel held
// its close button at (610, 430), on the panel's top edge, its middle above it; the battle hub's
// doors stand wholly beside its panel.
TEST_F(SamplePackLegibility, AButtonMustStandOnThePaintedShapeOfItsPanel) {
    const std::string overhangs =
        "button 1/1 reaches past the painted shape of picture 1, the panel it stands on";
    const std::string outside =
        "button 1/1 stands on the edge of picture 1, the panel it hangs from, its middle off it";
    struct Case {
        const char* what;
        const char* panel;
        CCPoint at;
        float side;
        const std::string* fault;  // null: none
    };
    const Case cases[] = {
        {"the settings' close button as it stood",
         "layout/layoutpic/c_panel.png",
         {610, 392},
         56,
         &overhangs},
        {"the settings' close button", "layout/layoutpic/c_panel.png", {600, 330}, 56, nullptr},
        {"the manual's close button as it stood",
         "layout/layoutpic/c_panel.png",
         {610, 430},
         56,
         &outside},
        {"a door beside the panel", "layout/layoutpic/c_panel.png", {-60, 320}, 56, nullptr},
        {"the hero console's close button",
         "layout/layoutpic/c_heroconsole_bg.png",
         {815, 614},
         48,
         nullptr},
        {"the hero console's close button as it stood",
         "layout/layoutpic/c_heroconsole_bg.png",
         {920, 614},
         48,
         &overhangs},
    };
    for (const Case& c : cases) {
        CCNode* root = CCNode::create();
        CCSprite* panel = CCSprite::create(c.panel);
        ASSERT_NE(panel, nullptr) << c.panel;
        panel->setPosition(CCPoint(512, 384));
        root->addChild(panel);
        auto* picture = new CCScale9Sprite();
        ASSERT_TRUE(picture->initWithFile("layout/layoutpic/c_close.png"));
        picture->autorelease();
        CCControlButton* close = CCControlButton::create(picture);
        close->setPreferredSize(CCSize(c.side, c.side));
        close->setPosition(c.at);
        panel->addChild(close);
        PanelOverhang overhang;
        EXPECT_EQ(overhang.faults(root),
                  c.fault ? std::vector<std::string>{*c.fault} : std::vector<std::string>())
            << c.what;
    }
}

// The controls and shown texts of a form, as "what: box" lines for the parts that a scroll
// view's box does not hold whole.
void partsOutside(CCNode* node, const CCRect& view, std::vector<std::string>& outside) {
    if (!node->isVisible()) return;
    std::string what;
    if (auto* label = dynamic_cast<CCLabelTTF*>(node); label && *label->getString())
        what = std::string("\"") + label->getString() + "\"";
    if (dynamic_cast<CCControl*>(node)) what = "a button";
    const CCRect box = nodeBoxes::worldBox(node);
    if (!what.empty() && !within(box, view))
        outside.push_back(what + " at " + std::to_string(int(box.getMinY())) + ".." +
                          std::to_string(int(box.getMaxY())));
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) partsOutside(static_cast<CCNode*>(child), view, outside);
}

// Each account form, lifted over the keyboard, shows whole in the text-input popup's scroll view
// on each screen: its last row and its commit button need no scrolling.
TEST_F(SamplePackLegibility, EveryAccountFormShowsWholeOverTheKeyboard) {
    liftEachForm({AccountForm::ChangePassword, AccountForm::Bind, AccountForm::Switch},
                 [](InputLayer* layer, const CCRect& keyboard) {
                     const CCRect view = nodeRectInWorld(layer->scrollView());
                     EXPECT_GE(view.getMinY() + kSlack, keyboard.getMaxY())
                         << "the keyboard covers it";
                     std::vector<std::string> outside;
                     partsOutside(layer->content(), view, outside);
                     EXPECT_EQ(outside, std::vector<std::string>())
                         << "the view shows " << view.getMinY() << ".." << view.getMaxY();
                 });
}

// What a form shows in its scroll view: its shown texts, pictures and buttons, each as "what"
// and the part of its box that the view's box holds.
void partsShown(CCNode* node, const CCRect& view, std::vector<nodeBoxes::ShownText>& parts) {
    if (!node->isVisible()) return;
    std::string what;
    if (auto* label = dynamic_cast<CCLabelTTF*>(node); label && *label->getString())
        what = std::string("\"") + label->getString() + "\"";
    else if (dynamic_cast<CCControl*>(node))
        what = "a button";
    else if (auto* sprite = dynamic_cast<CCSprite*>(node); sprite && sprite->getTexture())
        what = "a picture";
    const CCRect box = nodeBoxes::worldBox(node);
    if (!what.empty() && nodeBoxes::overlap(box, view)) {
        const float left = std::max(box.getMinX(), view.getMinX());
        const float bottom = std::max(box.getMinY(), view.getMinY());
        parts.push_back({what, CCRect(left, bottom, std::min(box.getMaxX(), view.getMaxX()) - left,
                                      std::min(box.getMaxY(), view.getMaxY()) - bottom)});
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) partsShown(static_cast<CCNode*>(child), view, parts);
}

// The shown buttons of a popup outside its scroll view (the view's own tree is skipped).
void buttonsBeside(CCNode* node, const CCNode* view, std::vector<CCRect>& buttons) {
    if (node == view || !node->isVisible()) return;
    if (dynamic_cast<CCControl*>(node)) buttons.push_back(nodeBoxes::worldBox(node));
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) buttonsBeside(static_cast<CCNode*>(child), view, buttons);
}

// The air a lifted form keeps between its first row and its panel's top edge, so that the row
// does not read as sitting on the edge.
constexpr float kPanelTopMargin = 12;

// Each account form lifted over the keyboard: the popup's close button, which stands beside the
// scroll view, covers no field, text or button of it (it lay over the right ends of the switch
// form's account and password fields), and the form's first row keeps clear of the panel's top
// edge (the switch form's top was 10 points under the edge on the 4:3 screen).
TEST_F(SamplePackLegibility, NothingCoversALiftedAccountFormAndItsFirstRowClearsThePanelsEdge) {
    liftEachForm(
        {AccountForm::ChangePassword, AccountForm::Bind, AccountForm::Switch},
        [](InputLayer* layer, const CCRect&) {
            CCScrollView* scroll = layer->scrollView();
            const CCRect view = nodeRectInWorld(scroll);
            std::vector<nodeBoxes::ShownText> parts;
            partsShown(layer->content(), view, parts);
            ASSERT_FALSE(parts.empty());
            std::vector<CCRect> buttons;
            buttonsBeside(layer, scroll, buttons);
            std::vector<std::string> covered;
            for (const CCRect& button : buttons)
                for (const nodeBoxes::ShownText& part : parts)
                    if (nodeBoxes::overlap(button, part.box))
                        covered.push_back(part.text + " at " +
                                          std::to_string(int(part.box.getMinX())) + "," +
                                          std::to_string(int(part.box.getMinY())));
            EXPECT_EQ(covered, std::vector<std::string>()) << "under a button beside the view";
            const float panelTop = nodeRectInWorld(scroll->getParent()).getMaxY();
            float top = 0;
            for (const nodeBoxes::ShownText& part : parts) top = std::max(top, part.box.getMaxY());
            EXPECT_LE(top, panelTop - kPanelTopMargin) << "the panel's top is at " << panelTop;
        });
}

}  // namespace pack_legibility

}  // namespace
