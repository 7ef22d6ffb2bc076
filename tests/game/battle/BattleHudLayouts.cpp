/*
 * Writes the layouts, pictures and bitmap font that the battle screen needs in a test, reduced to
 * named nodes of simple sizes. Small helpers produce layout text for labels, plain nodes,
 * portraits and buttons; the writer joins these pieces, compiles each finished text and hands path
 * and bytes to the caller's function. It touches no folder itself, so the caller decides where the
 * files go. A node's name after "root" or "owner" ties it to a member of the class that reads the
 * layout, so these names must match that class.
 */
#include "tests/game/battle/BattleHudLayouts.h"

#include <vector>

#include "tests/support/RgbaImage.h"
#include "tools/ccb_writer/LayoutText.h"

namespace battle_hud_layouts {

namespace {

// Makes an empty text label bound to a member of the root. The text ends with a line break and is
// indented for use inside a child node, so pieces can be joined as they are.
std::string label(const std::string& name, int x, int y) {
    return "    node CCLabelTTF root " + name + " { position position " + std::to_string(x) + " " +
           std::to_string(y) + " 0 fontName fontName \"DejaVu Sans\" scaledFloat fontSize 8 0 " +
           "text string \"\" }\n";
}

std::string node(const std::string& cls, const std::string& name) {
    return "    node " + cls + " root " + name + " { size contentSize 10 10 0 }\n";
}

// Portraits are 10 wide and stand 12 apart, so they do not overlap: numbers 1 to 3 are at x 52, 64
// and 76. The tags on the inner nodes are part of the layout and have to stay as they are.
std::string portrait(int i) {
    return "    node HeroShortcut root mHeroSC" + std::to_string(i) +
           " {\n      size contentSize 10 10 0\n      position position " +
           std::to_string(40 + 12 * i) +
           " 45 0\n      node CCSprite { integer tag 2000 }\n"
           "      node CCScale9Sprite { integer tag 1000 spriteFrame spriteFrame \"\" "
           "\"layout/layoutpic/c_zd_lv.png\" }\n      node CCNode { integer tag 3000 }\n    }\n";
}

// A 10 x 10 control over the button with its cover holding the members.
std::string button(const std::string& cls, const std::string& control, const std::string& cover) {
    // The control text goes straight after the class name: "root button" binds the control to a
    // member, and an empty text leaves it unbound. The cover has to be complete lines, because the
    // closing braces follow directly.
    return "node " + cls + " {\n  size contentSize 10 10 0\n  node CCControlButton " + control +
           " {\n    integer tag 1000\n    position position 5 5 0\n    size preferedSize 10 10 0\n"
           "  }\n  node CCNode {\n    integer tag 2000\n    size contentSize 10 10 0\n" +
           cover + "  }\n}\n";
}

// Pictures that the layouts name or the screens load by path. box.png is listed twice: the hero
// button uses the one at the top, while the font names its page relative to its own folder and
// needs the one under fonts.
const char* const kPictures[] = {"layout/layoutpic/c_zd_zs.png",
                                 "layout/layoutpic/c_zd_lv.png",
                                 "layout/layoutpic/c_zd_lanban.png",
                                 "layout/layoutpic/c_zd_zi.png",
                                 "layout/layoutpic/c_bk_jukuang1.png",
                                 "layout/layoutpic/c_dj0.png",
                                 "layout/layoutpic/c_dj0_1.png",
                                 "layout/layoutpic/c_dj0_2.png",
                                 "layout/layoutpic/c_dj0_3.png",
                                 "layout/layoutpic/c_mubei1.png",
                                 "layout/layoutpic/c_sjt_huang.png",
                                 "layout/layoutpic/c_sjt_zong.png",
                                 "layout/layoutpic/c_sjt_hong.png",
                                 "layout/layoutpic/c_zuan3.png",
                                 "layout/layoutpic/c_jinbi3.png",
                                 "layout/layoutpic/lhqy_lan1.png",
                                 "layout/layoutpic/lhqy_zi1.png",
                                 "hero_knight0.png",
                                 "hero_knight1.png",
                                 "hero_archer0.png",
                                 "hero_archer1.png",
                                 "soldier_axe1.png",
                                 "soldier_bow1.png",
                                 "box.png",
                                 "fonts/box.png"};

}  // namespace

// Compiles each layout and passes it on. The soldier marks are optional, so that a test can also
// have a soldier button whose layout lacks that node.
void writeBattleHudLayouts(const std::function<void(const std::string&, const std::string&)>& write,
                           bool withSoldierMarks) {
    // The text starts with the root and one inner node, both left open. The loops below add
    // children to the inner node, and the last piece closes both, so anything added must come
    // before that piece.
    std::string hud =
        "node BattleZeroLayer {\n  size contentSize 100 100 1\n"
        "  node CCLayerColor root mSwallow { size contentSize 96 30 0 }\n"
        "  node CCNode {\n";
    for (const char* name :
         {"mName",      "mLevel",   "mInstanceName",   "mRobScore", "mLoseScore", "mRobGold",
          "mRobWood",   "mRobMeat", "mGold",           "mWood",     "mMeat",      "mMaxGold",
          "mMaxWood",   "mMaxMeat", "mDiamond",        "mPro",      "mTime",      "mCDTitle",
          "mBtnString", "mCost",    "battleSkillText", "mTitle",    "mXSD",       "mScore"})
        hud += label(name, 50, 40);
    for (const char* name :
         {"mNameBack",    "mWinAchieve",  "mLoseAchieve", "mGoldRoot", "mWoodRoot",
          "mMeatRoot",    "mStar1",       "mStar2",       "mStar3",    "mStarBG",
          "mEndBtn",      "mCB",          "xkts2",        "xkts3",     "mAchieveNotice",
          "mAchiStar1",   "mAchiStar2",   "mAchiStar3",   "mHuiSiDai", "mHongSiDai",
          "mBattleNode1", "mBattleNode2", "mGoldBarRoot", "mSoulNode", "mWeightPad",
          "mWeights"})
        hud += node("CCNode", name);
    for (const char* name :
         {"mGoldIcon", "mWoodIcon", "mMeatIcon", "mDiamIcon", "mAchiv", "mSoulIcon"})
        hud += node("CCSprite", name);
    for (int i = 1; i <= 3; ++i) hud += portrait(i);
    // The two lists lie one above the other, from 2 to 14 and from 16 to 28, so a tap falls in one
    // of them. Their containers are named with .ccb, while the files written below end in .ccbi,
    // which is the ending the layout reader puts in its place.
    hud +=
        "    node CCScrollView root msv { position position 0 2 0 size contentSize 60 12 0 "
        "check clipsToBounds 0 ccbFile container \"layout/interface/zd_sv.ccb\" }\n"
        "    node CCScrollView root msv_ex { position position 0 16 0 size contentSize 60 12 0 "
        "check clipsToBounds 0 ccbFile container \"layout/interface/zd_sv_ex.ccb\" }\n"
        "  }\n}\n";
    write("layout/interface/zd_xg.ccbi", ccbwriter::compileLayoutText(hud));

    std::string places = "node CCLayer {\n  size contentSize 60 12 0\n";
    // Four tagged places stand 12 apart, at x 0, 12, 24 and 36. That leaves a gap of 2 between
    // buttons 10 wide and fits into the 60 of the list.
    for (int t = 1; t <= 4; ++t)
        places += "  node CCNode { integer tag " + std::to_string(t) + " position position " +
                  std::to_string(12 * (t - 1)) + " 0 0 }\n";
    write("layout/interface/zd_sv.ccbi", ccbwriter::compileLayoutText(places + "}\n"));
    write("layout/interface/zd_sv_ex.ccbi",
          ccbwriter::compileLayoutText("node CCLayer { size contentSize 60 12 0 }\n"));

    // The label is bound to the owner, not to the root, and the buttons name their callbacks.
    // Whoever reads this layout must therefore supply the label's member and both handlers.
    const std::string panel =
        "node CCNode {\n  size contentSize 96 64 0\n"
        "  node CCLabelTTF owner mMBCost { fontName fontName \"DejaVu Sans\" "
        "scaledFloat fontSize 8 0 text string \"\" }\n"
        "  node CCControlButton { position position 20 55 0 size preferedSize 10 10 0 "
        "controlCallback ccControl \"onClickedOK\" 2 32 }\n"
        "  node CCControlButton { position position 40 55 0 size preferedSize 10 10 0 "
        "controlCallback ccControl \"onMBCancel\" 2 32 }\n}\n";
    write("layout/interface/hyg01.ccbi", ccbwriter::compileLayoutText(panel));

    std::string heroCover =
        "    node CCLabelTTF root mLevel { fontName fontName \"DejaVu Sans\" "
        "scaledFloat fontSize 8 0 text string \"\" }\n";
    heroCover += "    node CCSprite root mIcon { }\n    node CCSprite root mPad { }\n";
    for (const char* name : {"mStarRoot", "mElite", "mSel", "back_line", "wk"})
        heroCover += node("CCNode", name);
    // The four pips have a picture from the start, unlike the icon and the pad, which are laid out
    // empty.
    for (const char* pip : {"1", "2", "3", "4"})
        heroCover += "    node CCSprite root " + std::string(pip) +
                     " { spriteFrame displayFrame \"\" \"box.png\" }\n";
    write("layout/common/zd_yxBat_xg.ccbi",
          ccbwriter::compileLayoutText(button("HeroBtn", "root button", heroCover)));

    // The number and the level are bitmap labels here, so this layout depends on the font written
    // further down. The order of writing does not matter as long as the font is there before the
    // layout is read.
    std::string soldierCover =
        "    node CCLabelBMFont root mNum { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n"
        "    node CCLabelBMFont root mLevel { fntFile fntFile \"fonts/box.fnt\" text string \"\" "
        "}\n"
        "    node CCSprite root mIcon { }\n    node CCSprite root hp { }\n" +
        node("CCNode", "mSel");
    if (withSoldierMarks) soldierCover += "    node CCSprite root mp { }\n";
    write("layout/common/zd_sbBat_xg.ccbi",
          ccbwriter::compileLayoutText(button("SoldierBtn", "", soldierCover)));

    std::string dispatchCover = "    node CCSprite root mIcon { }\n";
    for (const char* name : {"mNum", "mLevel", "mCost"}) dispatchCover += label(name, 5, 5);
    for (const char* name : {"mSel", "mAtkStren", "mHPStren", "mCostBG"})
        dispatchCover += node("CCNode", name);
    write("layout/common/zdfb_sbBat_xg.ccbi",
          ccbwriter::compileLayoutText(button("DispatchBtn", "", dispatchCover)));

    // The star layouts need no content, just a node that can be read.
    for (const char* star : {"layout/interface/zd_xx01.ccbi", "layout/interface/zd_xx02.ccbi",
                             "layout/interface/zd_xx03.ccbi"})
        write(star, ccbwriter::compileLayoutText("node CCNode { size contentSize 5 5 0 }\n"));

    // The printable characters from 32 to 126 share one cell of 4 by 8 points. Text width is then
    // simple to work out: each character advances by 4, so "12" is 8 wide.
    std::string font =
        "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
        "page id=0 file=\"box.png\"\n";
    for (int c = 32; c < 127; ++c)
        font += "char id=" + std::to_string(c) +
                " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    write("fonts/box.fnt", font);
    // Ten by ten pixels of four bytes, each 255, make an opaque white square that serves for all
    // the pictures.
    const std::vector<uint8_t> white(10 * 10 * 4, 255);
    for (const char* picture : kPictures) write(picture, RgbaImage(10, 10, white).pngBytes());
}

}  // namespace battle_hud_layouts
