/*
 * Builds the battle hub's layouts as text, compiles them and hands the bytes to the caller's write
 * function, along with a bitmap font and plain white pictures. The small helpers return the text
 * of single nodes; pages() joins those of the door pages, and writeHubLayouts sets them into the
 * hub's panel before it goes on to the chapter, stage, reward and prompt layouts. Layouts refer to
 * one another by path, ending in .ccb where the written file ends in .ccbi, so a rename has to be
 * made in both places.
 */
#include "tests/game/battle/HubLayouts.h"

#include <vector>

#include "game/battle/BattleSearchLayer.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/ui/TouchesSwallower.h"
#include "tests/support/RgbaImage.h"
#include "tools/ccb_writer/LayoutText.h"

namespace hub_layouts {

namespace {

// The trailing space matters, because callers append the next property directly. Coordinates
// passed from a CCPoint are cut to whole numbers, so 8.0 becomes "8" and a fraction would be lost.
std::string at(int x, int y) {
    return "position position " + std::to_string(x) + " " + std::to_string(y) + " 0 ";
}

// The text starts empty and is drawn with the font written at the end of writeHubLayouts, which
// has glyphs for the codes 32 to 126 only.
std::string bitmapLabel(const std::string& name) {
    return "    node CCLabelBMFont root " + name +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n";
}

std::string textLabel(const std::string& name) {
    return "    node CCLabelTTF root " + name +
           " { fontName fontName \"DejaVu Sans\" scaledFloat fontSize 6 0 text string \"\" }\n";
}

// The assign text is either "root" with a member's name or empty; an empty one leaves the control
// bound to no member, so that only its selector ties it to the code. The position is the button's
// middle, so a test can tap the same point.
std::string control(const std::string& assign, const std::string& selector, int x, int y,
                    int size = 8) {
    return "    node CCControlButton " + assign + " { " + at(x, y) + "size preferedSize " +
           std::to_string(size) + " " + std::to_string(size) + " 0 controlCallback ccControl \"" +
           selector + "\" 1 32 }\n";
}

// A control with a picture, so that it can turn grey.
std::string pictured(const std::string& assign, const std::string& selector, int x, int y) {
    return "    node CCControlButton " + assign + " { " + at(x, y) +
           "size preferedSize 8 8 0 spriteFrame backgroundSpriteFrame|1 \"\" \"box.png\" "
           "controlCallback ccControl \"" +
           selector + "\" 1 32 }\n";
}

// A cover button: its control (tag 1000) over all of it and the cover (tag 2000).
std::string coverButton(const std::string& cls, const std::string& selector,
                        const std::string& cover) {
    // The cover text is pasted in whole between the braces of the second node, so it must consist
    // of complete nodes and end with a line break.
    return "node " + cls + " {\n  size contentSize 8 8 0\n" +
           "  node CCControlButton { integer tag 1000 position position 4 4 0 "
           "size preferedSize 8 8 0 controlCallback ccControl \"" +
           selector + "\" 1 32 }\n  node CCNode {\n    integer tag 2000\n" + cover + "  }\n}\n";
}

// The picture "box.png" is listed twice, at the root for the layouts' sprites and under fonts/
// beside the font that names it as its page.
const char* const kPictures[] = {"layout/layoutpic/c_zdss_yuanhuang.png",
                                 "layout/layoutpic/c_zdss_yuanhuang1.png",
                                 "layout/layoutpic/zdss_baoxiang1.png",
                                 "layout/layoutpic/zdss_baoxiang2.png",
                                 "layout/layoutpic/zdss_baoxiang3.png",
                                 "keep.png",
                                 "box.png",
                                 "fonts/box.png"};

// The door pages: the hunt's buttons in the second row, the doors of yinglingdian and contest
// in the first; the contest's cards, own card, ranking and detail; the soul button and the cue.
std::string pages() {
    // The buttons are 8 points wide and high. The rows at y 6 and y 14 therefore meet at y 10
    // without overlapping, and a step of 16 along a row leaves 8 points free between neighbours.
    std::string page;
    page += pictured("root mRoshan", "onClickedRoshan", kHunt.x, kHunt.y);
    page +=
        control("root mRoshanRefresh", "onClickedRoshanRefresh", kHuntRefresh.x, kHuntRefresh.y);
    page += control("root mRoshanOpen", "onClickedRoshanOpen", kHuntOpen.x, kHuntOpen.y);
    // A second control with the selector of mRoshanRefresh, bound to another member. It stands in
    // the column at x 88, where the steps of 10 between y 20 and y 50 keep the controls apart.
    page += control("root mRefreshRoshanBtn", "onClickedRoshanRefresh", 88, 30);
    page += pictured("root mScourge", "onLanchScourge", kScourge.x, kScourge.y);
    page += pictured("root mSentine", "onLanchSentine", kSentinel.x, kSentinel.y);
    // The holder has no position, so its child's coordinates remain those of the panel and the tap
    // constant stays valid; moving the holder would move the door away from it. The same goes for
    // the contest's door below.
    page +=
        "    node CCNode root mSPDoor {\n" +
        pictured("root mSPEnterBtn", "onClickedOpenSP", kYinglingdianDoor.x, kYinglingdianDoor.y) +
        "    }\n";
    page += "    node CCNode root mMatchDoor {\n" +
            pictured("root mMatchEnterBtn", "onClickedOpenMatch", kContestDoor.x, kContestDoor.y) +
            "    }\n";
    page += pictured("root mMatchRefresh", "onClickedRefreshMatch", kChange.x, kChange.y);
    page += pictured("root mImpact1", "onPlayer1", 88, 40);
    // The first card is a plain node with its control written in place, while cards 2 to 5 below
    // are read from a layout of their own.
    page += "    node CCNode root mMatchNode1 {\n" + control("", "onClickedPlayer1", 88, 50) +
            "    }\n";
    for (const char* name : {"mStar1", "mStar2", "mStar3", "mPlayerIcon1", "mPerfectPic1"})
        page += "    node CCSprite root " + std::string(name) + " { }\n";
    // The cards stand at x 32, 48, 64 and 80.
    for (int k = 2; k <= 5; ++k)
        page += "    node CCBFile root mMatchNode" + std::to_string(k) + " { " + at(16 * k, 44) +
                "ccbFile ccbFile \"layout/common/match_card.ccb\" }\n";
    for (const char* name : {"mRefreshCost", "mOpenCost", "mRoshanMeat", "mWorldRanking",
                             "mMatchGold", "mMatchWood", "mMatchRefreshCost"})
        page += bitmapLabel(name);
    for (const char* name : {"mSPTitle", "mSPNotice", "mPlayerName1"}) page += textLabel(name);
    for (const char* name : {"mBtnEffectRoot", "mRoshanShadow", "meat_hill_reward", "mSPEftRoot",
                             "mMatchPad", "mMatchEftRoot"})
        page += "    node CCNode root " + std::string(name) + " { }\n";
    // The soul button's control sits at 4, 4 with a side of 8 and so fills its holder exactly.
    page += "    node CCNode root mSoulNode { size contentSize 8 8 0\n" +
            control("", "onSoulBtn", 4, 4) + "      node CCSprite root mSoulIcon { }\n    }\n";
    page += control("", "on_show_cue", 88, 20);
    return page;
}

}  // namespace

// Nothing is read back here, and the hub is compiled before the chapter and stage files it names
// have been written, so the order of the writes is free.
void writeHubLayouts(const std::function<void(const std::string&, const std::string&)>& write) {
    // The panel opened here stays open through all the appends that follow, each of which becomes
    // its child. It is closed by the last braces after the stage map's scroll view, so new nodes
    // must go in before those.
    std::string hub =
        "node BattleSearchLayer {\n  size contentSize 100 100 1\n"
        "  node CCNode {\n    integer tag 9999\n    size contentSize 96 64 0\n";
    hub += control("root mPVPBtn", "onClickedSearch", kSearch.x, kSearch.y);
    hub += "    node CCNode root mDoorRoot {\n" +
           pictured("root mDoorBtn", "onClickedOpen", kDoor.x, kDoor.y) + "    }\n";
    hub += pages();
    hub += control("", "onClickedExit", kExit.x, kExit.y);
    for (const char* name : {"qiang", "mBattleBMFont", "mRep", "mReWood", "mReGold", "mRepNow",
                             "mRewardNum0", "mItemNum", "mLeftCnt", "mLeftSec"})
        hub += bitmapLabel(name);
    for (const char* name : {"mWarning", "mNoticeTitle", "mNotice"}) hub += textLabel(name);
    for (const char* name : {"mRewardIcon0", "mItemIcon", "mItemCover", "mItemBG"})
        hub += "    node CCSprite root " + std::string(name) + " { }\n";
    for (const char* name : {"mPad", "mPad0", "mPad1", "mPad2", "mItemRoot", "mRoshanBG",
                             "mNoticeRoot", "mSPBG", "mSPPad", "mMatchBG"})
        hub += "    node CCNode root " + std::string(name) + " { }\n";
    for (const char* name : {"mfr", "show_effect"})
        hub += "    node CCNode root " + std::string(name) + " { }\n";
    hub += "    node CCNode root mRoshanPic { node CCParticleSystemQuad { } }\n";
    for (const char* name : {"mLeftDoor", "mRightDoor"})
        hub += "    node TouchesSwallower root " + std::string(name) +
               " { position position 48 40 0 size contentSize 96 40 0 }\n";
    // The chapter list and the stage map share a holder, which the hub puts away under a page.
    hub +=
        "    node CCNode {\n"
        "    node CCScrollView root mChapterSV { position position 0 20 0 size contentSize 96 40 0 "
        "check clipsToBounds 0 integerChoice direction 1 ccbFile container "
        "\"layout/interface/zdss_chapters.ccb\" }\n"
        "    node CCScrollView root mInstSV { position position 0 20 0 size contentSize 96 40 0 "
        "check clipsToBounds 0 integerChoice direction 0 ccbFile container "
        "\"layout/interface/zdss_stages.ccb\" }\n    }\n  }\n}\n";
    write("layout/interface/zdss_xg01.ccbi", ccbwriter::compileLayoutText(hub));

    // The list is 60 high in a view of 40, which leaves 20 points to scroll.
    std::string chapters = "node InstChapterNode {\n  size contentSize 96 60 0\n";
    // Cells run downwards as their tags rise: tag 1 at (10, 45), tag 2 at (20, 30) and tag 3 at
    // (30, 15).
    for (int tag = 1; tag <= 3; ++tag)
        chapters += "  node CCBFile { integer tag " + std::to_string(tag) + " " +
                    at(10 * tag, 60 - 15 * tag) +
                    "ccbFile ccbFile \"layout/interface/zdss_chapter.ccb\" }\n";
    write("layout/interface/zdss_chapters.ccbi", ccbwriter::compileLayoutText(chapters + "}\n"));
    write("layout/interface/zdss_chapter.ccbi",
          ccbwriter::compileLayoutText(coverButton(
              "ChapterItem", "onEnter",
              "    node CCSprite root mIcon { }\n" + textLabel("mName") + textLabel("mStars"))));

    // The stages and the plain nodes after them are children of the node tagged 999, not of the
    // map's root.
    std::string stages =
        "node InstEntranceNode {\n  size contentSize 96 40 0\n"
        "  node CCNode root mRewardRoot { position position 90 30 0 }\n"
        "  node CCNode {\n    integer tag 999\n";
    // Stage k stands at x 8k, from 8 to 80. The step of 8 is wider than the stage's own 6 points,
    // so neighbours do not cover each other.
    for (int k = 1; k <= 10; ++k)
        stages += "    node CCBFile { integer tag " + std::to_string(k) + " " + at(8 * k, 10) +
                  "ccbFile ccbFile \"layout/interface/zdss_stage.ccb\" }\n";
    // Eleven nodes, tagged 100 to 110, clear of the stages' tags 1 to 10; a lookup by tag among
    // these siblings would otherwise find the wrong node.
    for (int k = 0; k <= 10; ++k)
        stages += "    node CCNode { integer tag " + std::to_string(100 + k) + " }\n";
    // The first brace closes the node tagged 999, which makes the exit control a child of the
    // map's root.
    stages += "  }\n" + control("", "onExit", 90, 4) + "}\n";
    write("layout/interface/zdss_stages.ccbi", ccbwriter::compileLayoutText(stages));

    std::string stage = "node InstEnterItem {\n  size contentSize 6 6 0\n";
    stage += "  node CCNode root mRootNode { }\n";
    // Fills the whole cell of 6 by 6. The enter button further down lies below it, from y -6 to
    // -2, so a tap meets one or the other.
    stage += control("root mSelBtn", "onClickedSel", 3, 3, 6);
    stage += "    node CCNode root mStarRoot { position position 3 8 0\n";
    for (int tag = 1; tag <= 3; ++tag)
        stage += "      node CCSprite { integer tag " + std::to_string(tag) +
                 " spriteFrame displayFrame \"\" \"box.png\" }\n";
    stage += "    }\n" + textLabel("mTitle");
    stage += "    node CCNode root mEnterPad { position position 3 -4 0\n" +
             control("root mEnterBtn", "onClickedEnter", 0, 0, 4) +
             "      node CCNode { }\n    }\n}\n";
    write("layout/interface/zdss_stage.ccbi", ccbwriter::compileLayoutText(stage));

    // The cover holds a control of its own with the selector onGetReward, besides the one that
    // coverButton lays over the cell for onClickedThis.
    write("layout/common/zdss_storehouse.ccbi",
          ccbwriter::compileLayoutText(
              coverButton("RewardBtn", "onClickedThis",
                          "    node CCSprite root mIcon { }\n    node CCNode root mSfx { }\n" +
                              control("root mEnter", "onGetReward", 0, 0, 4))));

    std::string prompt =
        "node TranscriptPrompt {\n  size contentSize 100 100 1\n"
        "  node CCNode {\n    integer tag 9999\n    size contentSize 48 32 0\n";
    prompt += bitmapLabel("mTitle") + bitmapLabel("mCost") + textLabel("mTTF");
    prompt += control("root mBtn", "onClickedOK", 36, 32) + control("", "onClickedCancel", 60, 32) +
              "  }\n}\n";
    write("layout/interface/jrfb.ccbi", ccbwriter::compileLayoutText(prompt));

    // All glyphs share one cell of 4 by 8 and advance by 4, so a text's width is four times its
    // length: "x 20" is 16 points wide.
    std::string font =
        "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
        "page id=0 file=\"box.png\"\n";
    for (int c = 32; c < 127; ++c)
        font += "char id=" + std::to_string(c) +
                " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    write("fonts/box.fnt", font);
    // Four bytes of 255 for each of the 100 pixels, that is opaque white; the length has to agree
    // with the 10 by 10 given to RgbaImage.
    const std::vector<uint8_t> white(10 * 10 * 4, 255);
    for (const char* picture : kPictures) write(picture, RgbaImage(10, 10, white).pngBytes());
}

// The layouts must have been written before this call. The hub comes back autoreleased, so a
// caller that runs frames before giving it a parent has to retain it.
BattleSearchLayer* readHub(CCBAnimationManager** animations) {
    return BattleSearchLayer::read(nullptr, animations);
}

}  // namespace hub_layouts
