// The sample pack's screens as a player reads them. Every layout the game opens is read as the
// game reads it (the game's loaders, fitted to the screen) at 1024 x 768 and at the desktop's
// 1280 x 800 (whose visible area shows 1024 x 640 design points), in Chinese and in English,
// with its labels given the texts they show: the layout's own text or its English stand-in, and
// the widest number the tables allow in a number label the screen fills. Nothing is drawn: the
// boxes of the nodes are measured where they stand. A player cannot read
// - two texts over each other (a picture with words counts as a text: a button's picture
//   that carries a word is the button's title, and a label over it a second one);
// - a text that runs outside the panel, button or plate that holds it (the last picture drawn
//   under its middle, else the picture it hangs from), or a picture drawn over it;
// - a picture with words drawn smaller than its own size (its words squeezed);
// - a picture laid over a button that spreads past the button;
// - a text outside the visible screen, a button cut by its edge, a row cut by the edge of its
//   scroll view.
// Where a screen shows parts of a layout one at a time (pages, a button and its alternative),
// each way it shows it is measured on its own (kStates). Tints and glows hide nothing.
// With LEGIBILITY_SHOTS set to a folder, each layout is also drawn there for a person to see.
// Each fault names the layout, the language, the screen and the nodes, by their text, class and
// child path (child numbers from 1, as the label texts of the pack index them).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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
#include "game/ui/CoverButton.h"
#include "game/ui/InputLayer.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/nodeRectInWorld.h"
#include "game/ui/readCCBIFitted.h"
#include "tests/app/GameLoaderLibrary.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TestGLView.h"
#include "tools/ccb_writer/LayoutText.h"
#include "tools/pack/ArtText.h"

namespace {

namespace legibility {

namespace fs = std::filesystem;

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
// How far a box may pass another's edge, in points, before it counts: the labels' boxes carry
// the font's blank above and below its letters.
constexpr float kSlack = 1;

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

// The characters of a UTF-8 text.
size_t characters(const std::string& text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    {"sz", {{{"mfankui", "mptbt"}, std::nullopt}, {{"mkefu", "mptbt"}, std::nullopt}}},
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
        const std::string text = fileText(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), row);
             it != std::sregex_iterator(); ++it)
            found.emplace((*it)[1], (*it)[2]);
    }
    return found;
}

// The words a picture carries and the size of their box, as the pack's painter lays them in
// the middle of the picture.
struct Words {
    std::string text;
    CCSize size;
};

// The pictures of the pack that carry words, by their file or frame name. A single character
// (a digit, a letter, "+", "X") marks an icon and is no title.
std::map<std::string, Words> wordedPictures() {
    std::map<std::string, Words> found;
    for (const auto& entry : fs::recursive_directory_iterator(DATA_SOURCE_DIR)) {
        if (entry.path().extension() != ".art") continue;
        const art::Description description = art::parse(fileText(entry.path()));
        auto add = [&found](const art::Picture& picture) {
            if (picture.label.size <= 0 || picture.path.rfind("local/", 0) == 0 ||
                characters(picture.label.text) < 2)
                return;
            const std::unique_ptr<CCFont> font = CCFont::boldSystemFontOfSize(picture.label.size);
            found[picture.path] = {
                picture.label.text,
                font->sizeWithFont(picture.label.text, CCSize(picture.width, picture.height))};
        };
        for (const art::Picture& picture : description.pictures) add(picture);
        for (const art::Atlas& atlas : description.atlases)
            for (const art::Picture& frame : atlas.frames) add(frame);
    }
    return found;
}

// Below this alpha a picture is a tint or a glow that the texts under it show through.
constexpr uint8_t kSeeThroughAlpha = 0xc0;

// The pictures of the pack that the texts under them show through, by file name.
std::set<std::string> seeThroughPictures() {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(DATA_SOURCE_DIR)) {
        if (entry.path().extension() != ".art") continue;
        for (const art::Picture& picture : art::parse(fileText(entry.path())).pictures)
            if (picture.colour.a < kSeeThroughAlpha || picture.shape == art::Shape::Clear)
                found.insert(picture.path);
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

bool within(const CCRect& inner, const CCRect& outer);

// Something drawn, in drawing order.
struct Item {
    std::string name;  // for the messages
    CCRect box;
    bool text = false;     // a label, or a picture with words
    bool button = false;   // a control button's picture
    bool clipped = false;  // inside a scroll view, which cuts it to its own area
    int hanger = -1;       // the item of the nearest picture it hangs from
    CCRect clip;           // the scroll view's area
};

class Measure {
public:
    Measure(const std::map<const CCTexture2D*, Words>& words,
            const std::set<const CCTexture2D*>& seeThrough)
        : m_words(words), m_seeThrough(seeThrough) {}

    std::vector<Item> items;
    std::vector<std::string> faults;

    void walk(CCNode* node, const std::string& path, std::optional<CCRect> clip, int hanger) {
        if (!node->isVisible()) return;
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node); rgba && rgba->getOpacity() == 0)
            return;
        std::vector<CCNode*> children;
        std::map<CCNode*, std::string> paths;
        if (CCArray* list = node->getChildren()) {
            int number = 0;
            for (CCObject* child : *list) {
                auto* c = static_cast<CCNode*>(child);
                children.push_back(c);
                paths[c] = path + "/" + std::to_string(++number);
            }
        }
        std::stable_sort(children.begin(), children.end(),
                         [](CCNode* a, CCNode* b) { return a->getZOrder() < b->getZOrder(); });
        auto behind = std::find_if(children.begin(), children.end(),
                                   [](CCNode* c) { return c->getZOrder() >= 0; });
        std::optional<CCRect> inner = clip;
        if (auto* scroll = dynamic_cast<CCScrollView*>(node)) {
            const CCSize size = scroll->getViewSize();
            inner = CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                               node->nodeToWorldTransform());
        }
        for (auto it = children.begin(); it != behind; ++it) walk(*it, paths[*it], inner, hanger);
        const int self = classify(node, path, clip, hanger);
        if (self >= 0 && !items[self].text) hanger = self;
        // A label's letters and a plate's pieces are not pictures of their own.
        if (dynamic_cast<CCScale9Sprite*>(node) || dynamic_cast<CCLabelBMFont*>(node) ||
            dynamic_cast<CCLabelTTF*>(node))
            return;
        for (auto it = behind; it != children.end(); ++it) {
            if (auto* button = dynamic_cast<CCControlButton*>(node);
                button && *it == button->getBackgroundSprite())
                continue;
            walk(*it, paths[*it], inner, hanger);
        }
        if (auto* button = dynamic_cast<CoverButton*>(node)) checkCover(button, path);
    }

private:
    // A picture laid over a button lies within the button: one that spreads past it covers
    // what stands beside the button, a neighbour's label or another button.
    void checkCover(CoverButton* button, const std::string& path) {
        CCNode* cover = button->getCover();
        if (!button->getControl() || !cover || !cover->isVisible()) return;
        const CCRect control = nodeBoxes::worldBox(button->getControl());
        std::vector<CCNode*> pictures = {cover};
        if (CCArray* children = cover->getChildren())
            for (CCObject* child : *children) pictures.push_back(static_cast<CCNode*>(child));
        for (CCNode* picture : pictures) {
            auto* sprite = dynamic_cast<CCSprite*>(picture);
            if (!sprite || dynamic_cast<CCLabelTTF*>(sprite) || !sprite->isVisible() ||
                !sprite->getTexture() || m_seeThrough.count(sprite->getTexture()))
                continue;
            if (!within(nodeBoxes::worldBox(sprite), control))
                faults.push_back("the picture over button " +
                                 (path.empty() ? std::string("root") : path.substr(1)) +
                                 " spreads past the button");
        }
    }

    const Words* wordsOf(const CCTexture2D* texture) const {
        auto found = m_words.find(texture);
        return found == m_words.end() ? nullptr : &found->second;
    }

    // The box of the words in the middle of a node of that content size, in world space.
    static CCRect wordBox(CCNode* node, const CCSize& content, const Words& words) {
        return CCRectApplyAffineTransform(
            CCRect((content.width - words.size.width) / 2, (content.height - words.size.height) / 2,
                   words.size.width, words.size.height),
            node->nodeToWorldTransform());
    }

    int add(Item item) {
        if (item.clipped) item.clip = *m_clip;
        items.push_back(std::move(item));
        return static_cast<int>(items.size()) - 1;
    }

    int classify(CCNode* node, const std::string& path, const std::optional<CCRect>& clip,
                 int hanger) {
        const bool clipped = clip.has_value();
        m_clip = clip;
        const std::string where = path.empty() ? "root" : path.substr(1);
        const CCRect box = nodeBoxes::worldBox(node);
        std::string text;
        if (auto* label = dynamic_cast<CCLabelBMFont*>(node)) text = label->getString();
        if (auto* label = dynamic_cast<CCLabelTTF*>(node)) text = label->getString();
        if (dynamic_cast<CCLabelBMFont*>(node) || dynamic_cast<CCLabelTTF*>(node)) {
            if (text.find_first_not_of(" ") == std::string::npos) return -1;
            return add({"\"" + text + "\" (label " + where + ")", box, true, false, clipped, hanger,
                        CCRect()});
        }
        if (auto* button = dynamic_cast<CCControlButton*>(node)) {
            CCScale9Sprite* picture = button->getBackgroundSprite();
            if (!picture || !picture->isVisible() || !picture->getBatchNode()) return -1;
            const Words* words = wordsOf(picture->getBatchNode()->getTexture());
            const std::string name =
                "button " + where + (words ? " (its picture's \"" + words->text + "\")" : "");
            const CCSize image = picture->getImageSize();
            if (words &&
                (box.size.width + kSlack < image.width || box.size.height + kSlack < image.height))
                faults.push_back(name + " is drawn at " + std::to_string(int(box.size.width)) +
                                 " x " + std::to_string(int(box.size.height)) + ", its picture " +
                                 std::to_string(int(image.width)) + " x " +
                                 std::to_string(int(image.height)) + ": its words are squeezed");
            const int self = add({name, box, false, true, clipped, hanger, CCRect()});
            if (words)
                add({name, wordBox(node, node->getContentSize(), *words), true, true, clipped, self,
                     CCRect()});
            return self;
        }
        if (auto* picture = dynamic_cast<CCScale9Sprite*>(node)) {
            if (!picture->getBatchNode()) return -1;
            const Words* words = wordsOf(picture->getBatchNode()->getTexture());
            const std::string name = "plate " + where + (words ? " (\"" + words->text + "\")" : "");
            const int self = add({name, box, false, false, clipped, hanger, CCRect()});
            if (words)
                add({name, wordBox(node, node->getContentSize(), *words), true, false, clipped,
                     self, CCRect()});
            return self;
        }
        if (auto* sprite = dynamic_cast<CCSprite*>(node)) {
            if (!sprite->getTexture() || box.size.width <= 0 || box.size.height <= 0 ||
                m_seeThrough.count(sprite->getTexture()))
                return -1;
            const Words* words = wordsOf(sprite->getTexture());
            const std::string name =
                "picture " + where + (words ? " (\"" + words->text + "\")" : "");
            const int self = add({name, box, false, false, clipped, hanger, CCRect()});
            if (words)
                add({name, wordBox(node, node->getContentSize(), *words), true, false, clipped,
                     self, CCRect()});
            return self;
        }
        return -1;
    }

    const std::map<const CCTexture2D*, Words>& m_words;
    const std::set<const CCTexture2D*>& m_seeThrough;
    std::optional<CCRect> m_clip;  // of the node being classified
};

bool within(const CCRect& inner, const CCRect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack &&
           inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack &&
           inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Whether two boxes share more than a sliver.
bool cross(const CCRect& a, const CCRect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > kSlack &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > kSlack;
}

bool contains(const CCRect& box, const CCPoint& point) {
    return point.x >= box.getMinX() && point.x <= box.getMaxX() && point.y >= box.getMinY() &&
           point.y <= box.getMaxY();
}

// What a player cannot read of the measured items; the texts of a full-screen layout must lie
// in the visible area too.
std::vector<std::string> readingFaults(const std::vector<Item>& items, const CCRect& visible,
                                       bool fullScreen) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& text = items[i];
        if (fullScreen && text.button && !text.text && !text.clipped && !within(text.box, visible))
            faults.push_back(text.name + " is cut by the edge of the screen");
        if (!text.text) continue;
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& other = items[j];
            if (!cross(text.box, other.box) || text.clipped != other.clipped) continue;
            if (other.text && (text.button || other.button))
                faults.push_back(
                    (text.button ? text.name : other.name) +
                    " shows a second title: " + (text.button ? other.name : text.name));
            else if (other.text)
                faults.push_back(text.name + " and " + other.name + " overlap");
            else if (!text.clipped)
                faults.push_back(text.name + " is covered by " + other.name);
        }
        // A row of a list that scrolls may lie wholly outside the list's area, hidden until it
        // is scrolled in; one that its edge cuts cannot be read.
        if (text.clipped && cross(text.box, text.clip) && !within(text.box, text.clip))
            faults.push_back(text.name + " is cut by the edge of its scroll view");
        if (text.clipped) continue;
        if (fullScreen && !within(text.box, visible))
            faults.push_back(text.name + " lies outside the screen");
        int holder = -1;
        const CCPoint middle(text.box.getMidX(), text.box.getMidY());
        for (size_t j = 0; j < i; ++j)
            if (!items[j].text && contains(items[j].box, middle)) holder = static_cast<int>(j);
        if (holder < 0) holder = text.hanger;
        if (holder >= 0 && !within(text.box, items[holder].box))
            faults.push_back(text.name + " runs outside " + items[holder].name);
    }
    return faults;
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

    // The textures of the pictures with words that are files of their own.
    std::map<const CCTexture2D*, Words> wordedTextures(
        const std::map<std::string, Words>& pictures) {
        std::map<const CCTexture2D*, Words> found;
        for (const auto& [path, words] : pictures)
            if (CCTexture2D* texture = textureOf(path)) found[texture] = words;
        return found;
    }

    // The faults of one layout read on the screen in force, in each of its states.
    std::vector<std::string> faultsOf(const std::string& layout,
                                      const std::map<const CCTexture2D*, Words>& words,
                                      const std::set<const CCTexture2D*>& seeThrough) {
        const std::string base = fs::path(layout).stem();
        std::map<std::string, std::string> members;
        collectMembers(
            ccbwriter::parseLayoutText(
                fileText(fs::path(DATA_SOURCE_DIR) / fs::path(layout).replace_extension(".layout")))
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
            Measure measure(words, seeThrough);
            measure.walk(root, "", std::nullopt, -1);
            const CCPoint origin = director->getVisibleOrigin();
            const CCSize size = director->getVisibleSize();
            std::vector<std::string> found =
                readingFaults(measure.items, CCRect(origin.x, origin.y, size.width, size.height),
                              fullScreen(root));
            found.insert(found.end(), measure.faults.begin(), measure.faults.end());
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
    const std::map<std::string, Words> pictures = wordedPictures();
    const std::set<std::string> seeThroughPaths = seeThroughPictures();
    ASSERT_FALSE(pictures.empty());
    const std::vector<std::string> layouts = packLayouts();
    ASSERT_FALSE(layouts.empty());
    std::set<std::string> faults;
    for (const int32_t language : {kChinese, kEnglish}) {
        for (const Screen& screen : kScreens) {
            showOn(screen);
            speak(language);
            const auto words = wordedTextures(pictures);
            std::set<const CCTexture2D*> seeThrough;
            for (const std::string& path : seeThroughPaths)
                if (CCTexture2D* texture = textureOf(path)) seeThrough.insert(texture);
            const std::string where = std::string(language == kChinese ? " [zh " : " [en ") +
                                      std::to_string(int(screen.width)) + "x" +
                                      std::to_string(int(screen.height)) + "]";
            for (const std::string& layout : layouts)
                for (const std::string& fault : faultsOf(layout, words, seeThrough))
                    faults.insert(fs::path(layout).stem().string() + ": " + fault + where);
        }
    }
    std::string found;
    for (const std::string& fault : faults) found += fault + "\n";
    EXPECT_EQ(found, "") << "faults:\n" << found;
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

// Each account form, lifted over the keyboard as the platform reports it (a band across the
// lowest share of the view), shows whole in the text-input popup's scroll view on each screen:
// its last row and its commit button need no scrolling.
TEST_F(SamplePackLegibility, EveryAccountFormShowsWholeOverTheKeyboard) {
    for (const Screen& screen : kScreens) {
        showOn(screen);
        speak(kChinese);
        const CCPoint origin = director->getVisibleOrigin();
        const CCSize visible = director->getVisibleSize();
        CCIMEKeyboardNotificationInfo keyboard;
        keyboard.end = CCRect(origin.x, 0, visible.width,
                              origin.y + visible.height * EAGLView::kKeyboardHeightShare);
        for (const AccountForm form :
             {AccountForm::ChangePassword, AccountForm::Bind, AccountForm::Switch}) {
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
            const CCRect view = nodeRectInWorld(layer->scrollView());
            EXPECT_GE(view.getMinY() + kSlack, keyboard.end.getMaxY()) << "the keyboard covers it";
            std::vector<std::string> outside;
            partsOutside(layer->content(), view, outside);
            EXPECT_EQ(outside, std::vector<std::string>())
                << "the view shows " << view.getMinY() << ".." << view.getMaxY();
            layer->cleanup();
            layer->release();
        }
    }
}

}  // namespace legibility

}  // namespace
