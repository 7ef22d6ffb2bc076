/*
 * Generates a small game world on disk, opens one popup in it and times the opening and the frames
 * drawn with it. The stage's constructor writes the font, pictures, layouts and tables, loads the
 * tables from them, fills the managers and starts a bare scene; its destructor takes all of this
 * down again. Each benchmark builds its own stage ahead of its timed loop and must ask whether the
 * stage is usable before it opens the console or steps a frame. The layouts, the tables and the
 * held heroes have to agree on class names and ids, because the console is put together from all
 * three.
 */
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/foundation/hashName.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SlideControl.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

// The hero console over a 1024 x 768 offscreen surface (llvmpipe), its layouts plain ones of
// every node it binds, every hero owned. Each figure has its baseline in the same process, so
// that runs compare as ratios:
// - the console read, its carousels built and closed, with 1 hero type against 60 (a card
//   layout read and filled for each);
// - a frame of 1/60 s, drawn to the end, with the 60-card console open and still, and with its
//   cards scrolling 12 points a frame, against the same frame without the console.
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFrame = 1.0f / 60;
// The card layout is 172 points wide, so the list moves by one card's width in about 14 frames.
constexpr float kScrollPerFrame = 12.0f;

// One label node as layout text. The position is passed as text with its third number included, as
// in "512 720 0", and the leading space lets the pieces be joined without separators.
std::string label(const char* name, const char* at) {
    return std::string(" node CCLabelBMFont root ") + name + " { position position " + at +
           " fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n";
}

// Like label(), but with a font given by name and a size of 18, so it does not use the box font
// that writeStage makes.
std::string ttf(const char* name, const char* at) {
    return std::string(" node CCLabelTTF root ") + name + " { position position " + at +
           " fontName fontName \"DejaVu Sans\" scaledFloat fontSize 18 0 text string \"\" }\n";
}

// A cover button is two children told apart by tag: 1000 is the control that takes the press, 2000
// the node holding whatever `cover` describes. `control` is pasted between the control's class and
// its brace, so "" leaves it unnamed while "root mGetHeroBtn" names it on the root. The position
// is fixed, so both buttons of the console lie at the same place.
std::string coverButton(const char* name, const char* control, const char* selector,
                        const std::string& cover) {
    return std::string(" node CoverButton root ") + name +
           " {\n  position position 700 330 0\n  node CCControlButton " + control +
           " { integer tag 1000 spriteFrame backgroundSpriteFrame|1 \"\" "
           "\"layout/layoutpic/c_ok.png\" size preferedSize 200 60 0 controlCallback ccControl \"" +
           selector + "\" 1 32 }\n  node CCNode { integer tag 2000\n" + cover + "  }\n }\n";
}

// Has to run before the tables are loaded and before the console is read, as both take their
// contents from these files.
void writeStage(WorldBenchStage& stage, int heroTypes) {
    std::string font =
        "common lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"box.png\"\n";
    // Characters 32 to 126 all show the same 8 x 8 square and advance by 8, so a text of 10 such
    // characters is 80 wide before scaling, whatever it says.
    for (int c = 32; c < 127; ++c)
        font += "char id=" + std::to_string(c) +
                " x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    stage.write("fonts/box.fnt", font);
    stage.writeImage("fonts/box.png");
    for (const char* picture : {"layout/layoutpic/c_ok.png", "layout/layoutpic/c_xs2.png",
                                "layout/layoutpic/c_BK_xianlan.png", "layout/layoutpic/c_dj1.png",
                                "layout/layoutpic/c_lh_lvzhao.png", "layout/layoutpic/c_zd_pip.png",
                                "hero2.png", "item.png"})
        stage.writeImage(picture);
    // The classes named here that are not plain engine nodes need a loader under the same name in
    // ConsoleStage::open(), so a new one has to be added in both places. The hero list is 960 wide
    // from x = 32, which leaves 32 on the right of the 1024 surface and shows between five and six
    // cards of 172 at a time.
    stage.writeLayout(
        HeroConsoleLayer::kLayout,
        "node HeroConsoleLayer {\n size contentSize 100 100 1\n"
        " node SlideControl root mHeroSV { position position 32 420 0 size contentSize 960 260 0 "
        "check clipsToBounds 1 integerChoice direction 0 }\n" +
            label("mTitle", "512 720 0") + label("mRechargeTime", "200 720 0") +
            " node CCNode root mItemPad {\n  position position 200 330 0\n"
            "  node SoulTip root mSoulTip {\n   node CCSprite { integer tag 1000 }\n"
            "   node CCSprite { integer tag 2000 }\n  }\n" +
            ttf("mItemNum", "90 0 0") + " }\n" +
            coverButton("mCostBtn", "", "onFunc",
                        label("mChange", "-40 0 0") + label("mCost", "60 0 0")) +
            coverButton("mGetBtn", "root mGetHeroBtn", "onGetBtn", "") +
            " node CCNode root mCloseBtn { }\n" + ttf("mSkillDesc", "512 290 0") +
            " node SlideControl root mInfoPageSV { position position 32 20 0 size contentSize "
            "960 250 0 integerChoice direction 0 }\n"
            " node CCNode root mTurner { }\n node CCNode root mInfoPage { }\n"
            " node CCNode root mItemPage { }\n}\n");
    // Four marks, mEnergy1 to mEnergy4, at x = 30, 60, 90 and 120, placed inside the card's
    // mChargeShow node.
    std::string marks;
    for (int i = 1; i <= 4; ++i)
        marks += "   node CCSprite root mEnergy" + std::to_string(i) + " { position position " +
                 std::to_string(30 * i) +
                 " 0 0 spriteFrame displayFrame \"\" "
                 "\"layout/layoutpic/c_zd_pip.png\" }\n";
    // The card has the same two tags as a cover button: the control under 1000 fills the whole 172
    // x 220 card, and the node under 2000 holds what the card shows.
    stage.writeLayout(HeroConsoleLayer::kCardLayout,
                      "node HeroTip {\n size contentSize 172 220 0\n"
                      " node CCControlButton { integer tag 1000 position position 86 110 0 "
                      "spriteFrame backgroundSpriteFrame|1 \"\" \"layout/layoutpic/c_xs2.png\" "
                      "size preferedSize 172 220 0 controlCallback ccControl \"onSel\" 2 32 }\n"
                      " node CCNode {\n  integer tag 2000\n"
                      "  node CCSprite root mQtBG { position position 86 120 0 }\n"
                      "  node CCSprite root mIcon { position position 86 120 0 }\n"
                      "  node CCNode root mElite { }\n  node CCNode root mSel { }\n" +
                          label("mStar", "30 196 0") + ttf("mHeroGetNotice", "86 30 0") +
                          "  node CCNode root mChargeShow {\n" + marks + "  }\n }\n}\n");
    // Both tables get one row for each id from 1 to heroTypes, the same range the stage adds as
    // held heroes. Each star row refers to item 1, which the two item tables below define.
    std::string heroes = "<HeroClient>";
    std::string stars = "<HeroUpstar>";
    for (int type = 1; type <= heroTypes; ++type) {
        heroes += "<row id='" + std::to_string(type) + "' name='Hero " + std::to_string(type) +
                  "' pic_name='hero'/>";
        stars += "<row id='" + std::to_string(type) + "' item1='1' num1='2' cost1='100'/>";
    }
    stage.write("config/HeroClient.xml", heroes + "</HeroClient>");
    stage.write("config/table/HeroUpstar.xml", stars + "</HeroUpstar>");
    stage.write("config/table/ItemInfo.xml", "<ItemInfo><row id='1'/></ItemInfo>");
    stage.write("config/ItemData.xml",
                "<ItemData><row id='1' icon='item.png' item_type='2' color='1'/></ItemData>");
}

// The scene the console opens on: a village scene with nothing but its popups' root.
class ConsoleScene : public CCScene, public VillageScene {
public:
    static ConsoleScene* create() { return UIFactory::createInitialised<ConsoleScene>(); }
    bool init() override {
        if (!CCScene::init()) return false;
        m_root = CCLayer::create();
        addChild(m_root);
        return true;
    }
    // Null until init() has made the layer.
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;  // a child of the scene
};

// The director over the surface, the tables and the player holding every hero type at one
// star, the console scene running.
class ConsoleStage {
public:
    // Without a graphics context this returns at once, leaving the tables, managers and frame
    // stepper empty; ok() then reports the error, and the other members must not be used.
    explicit ConsoleStage(int heroTypes) : m_stage(kWidth, kHeight) {
        if (!m_stage.context.ok()) return;
        writeStage(m_stage, heroTypes);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kWidth, kHeight));
        director->setProjection(kCCDirectorProjection2D);
        clock.emplace();
        // The clock is given the same moment on each call, so what is shown from it does not vary
        // with the time of the run.
        clock->setLocalClock([] { return tagDWORDTime(2013, 5, 10, 12, 0, 0); });
        itemTable.emplace();
        itemTable->load();
        heroTable.emplace();
        heroTable->load();
        player.emplace();
        items.emplace();
        heroes.emplace();
        for (int type = 1; type <= heroTypes; ++type) heroes->addHero(type);
        director->runWithScene(ConsoleScene::create());
        resources.emplace();
        frames = std::make_unique<FrameStepper>(kFrame);
        // Stepped here so that the scene's first frames stay out of the timed loops.
        frames->step(2);
    }
    // The engine is shut down while the managers and tables still exist, so nodes released by it
    // can still reach them; they then go in the reverse of the order they were made. Resetting an
    // empty member does nothing, so this also serves a stage whose constructor returned early.
    ~ConsoleStage() {
        frames.reset();
        CCEngineShutdown();
        // The fonts' pages name this stage's files, which go with it.
        CCLabelBMFont::purgeCachedData();
        resources.reset();
        heroes.reset();
        items.reset();
        player.reset();
        heroTable.reset();
        itemTable.reset();
        clock.reset();
    }
    // Marks the benchmark as skipped when it returns false; the caller still has to return by
    // itself.
    bool ok(benchmark::State& state) const {
        if (m_stage.context.ok()) return true;
        state.SkipWithError(m_stage.context.error().c_str());
        return false;
    }

    // The console as the HUD opens it; null when it cannot be read.
    HeroConsoleLayer* open() const {
        CCLayer* root = getUIRoot();
        CCBAnimationManager* animations = nullptr;
        // The cast gives null both when nothing was read and when the layout's root is of another
        // class, so one check covers both.
        auto* console = dynamic_cast<HeroConsoleLayer*>(
            readWithLoaders({{"HeroConsoleLayer", HeroConsoleLayerLoader::loader()},
                             {"CoverButton", CoverButtonLoader::loader()},
                             {"SoulTip", SoulTipLoader::loader()},
                             {"SlideControl", SlideControlLoader::loader()}},
                            HeroConsoleLayer::kLayout, root, 0, &animations));
        if (console == nullptr) return nullptr;
        // The tag is computed from the class name, so code that hashes the same name can find the
        // console among the root's children.
        root->addChild(console, 2, static_cast<int>(hashName("HeroConsoleLayer")));
        console->setClockAnimation(animations);
        return console;
    }

    // Declared first and so destroyed last: the surface and the files outlast every other member.
    WorldBenchStage m_stage;
    std::optional<ServerClock> clock;
    std::optional<ItemData> itemTable;
    std::optional<HeroData> heroTable;
    std::optional<PlayerState> player;
    std::optional<ItemManager> items;
    std::optional<HeroManager> heroes;
    std::optional<ResourceMgr> resources;
    std::unique_ptr<FrameStepper> frames;
};

// Items: consoles opened.
void BM_ConsoleOpened(benchmark::State& state) {
    // Serves as the number of heroes and, since ids start at 1, as the highest id, whose card is
    // asked for below.
    const int heroTypes = static_cast<int>(state.range(0));
    ConsoleStage stage(heroTypes);
    if (!stage.ok(state)) return;
    // An iteration is the read, the close and one stepped frame, so the figure for 1 hero carries
    // the same frame as the figure for 60.
    for (auto _ : state) {
        HeroConsoleLayer* console = stage.open();
        if (console == nullptr || console->cardFor(heroTypes) == nullptr) {
            state.SkipWithError("the console did not open with its cards");
            return;
        }
        console->close();
        stage.frames->step();  // the autorelease pool lets the closed console go
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConsoleOpened)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

// Mode 0: no console; 1: the 60-card console open and still; 2: open, its cards scrolling.
void BM_FrameWithConsole(benchmark::State& state) {
    // All three modes hold 60 heroes, mode 0 included, so they differ only in the console and its
    // scrolling.
    ConsoleStage stage(60);
    if (!stage.ok(state)) return;
    const int64_t mode = state.range(0);
    HeroConsoleLayer* console = mode == 0 ? nullptr : stage.open();
    if (mode != 0 && console == nullptr) {
        state.SkipWithError("the console did not open");
        return;
    }
    for (auto _ : state) {
        if (mode == 2) {
            // The offset is read back from the list on each pass rather than counted here, and it
            // is moved before the step so that this frame draws the new position.
            const CCPoint offset = console->heroList()->getContentOffset();
            console->heroList()->setContentOffset(CCPoint(offset.x - kScrollPerFrame, offset.y),
                                                  false);
        }
        stage.frames->step();
        glFinish();  // the frame drawn, not only queued
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithConsole)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
