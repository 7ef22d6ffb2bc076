/*
 * Builds layout text for the battle result, the record list, its rows and its message boxes, and
 * hands each one over as compiled bytes. The helpers each return complete, indented lines ending
 * in a newline, so they can be joined in any order inside a node's braces. The joined body goes
 * into a root node of a named class, is compiled by ccbwriter::compileLayoutText and reaches the
 * caller's write function with its path. No state outlives the call.
 */
#include "tests/game/battle/RecordLayouts.h"

#include "tools/ccb_writer/LayoutText.h"

namespace record_layouts {

namespace {

std::string number(const std::string& name) {
    return "  node CCLabelBMFont root " + name +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n";
}

// The name is pasted in as it stands, here and in the other helpers, so it must be one word
// without quotes or braces or the layout text breaks.
std::string text(const std::string& name) {
    return "  node CCLabelTTF root " + name +
           " { fontName fontName \"DejaVu Sans\" scaledFloat fontSize 8 0 text string \"\" }\n";
}

std::string sprite(const std::string& name) {
    return "  node CCSprite root " + name + " {}\n";
}

// Unlike the other helpers this node carries no member name; the selector is the only thing that
// tells one such button from another.
std::string control(const std::string& selector) {
    return "  node CCControlButton { size preferedSize 10 10 0 controlCallback ccControl \"" +
           selector + "\" 1 32 }\n";
}

// Nests a tagged button and a tagged cover node in one named node. The cover text is placed inside
// the node with tag 2000 and the closing brace follows at once, so it must end in a newline or be
// empty. With x "20" the position reads 20 0 0, which keeps a 10 wide button clear of one left at
// 0.
std::string coverButton(const std::string& name, const std::string& selector,
                        const std::string& cover = "", const std::string& x = "0") {
    return "  node CoverButton root " + name + " {\n    position position " + x +
           " 0 0\n    node CCControlButton { integer tag 1000 size preferedSize 10 10 0 "
           "controlCallback ccControl \"" +
           selector + "\" 1 32 }\n    node CCNode { integer tag 2000\n" + cover + "    }\n  }\n";
}

// The width is fixed at 96 and the direction at 1; only the height varies. The container is named
// with .ccb, while the layout it refers to is written below as .ccbi.
std::string scrollView(const std::string& name, const std::string& container, int height) {
    return "  node CCScrollView root " + name + " { size contentSize 96 " + std::to_string(height) +
           " 0 integerChoice direction 1 ccbFile container \"" + container + "\" }\n";
}

// The closing brace is added straight after the body, so the body's last line must end in a
// newline.
std::string popup(const std::string& cls, const std::string& body) {
    return "node " + cls + " {\n  size contentSize 100 100 1\n" + body + "}\n";
}

}  // namespace

// Calls write once per layout, in the order below, before it returns. Paths start at layout/ and
// the caller adds its own folder in front.
void writeRecordLayouts(const std::function<void(const std::string&, const std::string&)>& write) {
    const auto compile = [&write](const std::string& path, const std::string& layout) {
        write(path, ccbwriter::compileLayoutText(layout));
    };
    std::string result;
    for (const char* name : {"mHeroLoopItem1", "mHeroLoopItem2", "mHeroLoopItem3"})
        result += "  node CCNode root " + std::string(name) + " { size contentSize 20 20 0 }\n";
    for (const char* name : {"mGold", "mWood", "mMeat", "mScore", "sz", "mFUCK"})
        result += number(name);
    for (const char* name : {"mStar1", "mStar2", "mStar3", "mDan", "mRepIcon"})
        result += sprite(name);
    result += text("mResultNotice");
    result += "  node CCNode root mResultRes1 {}\n  node CCNode root mWait {}\n";
    result += coverButton("mOKBtn", "c_Btn_xinglvse1");
    // The label is passed as the cover, so mBtnText becomes a child of the node with tag 2000 and
    // not of the popup itself.
    result += coverButton("mSaveBtn", "onSave",
                          "      node CCLabelBMFont root mBtnText { fntFile fntFile "
                          "\"fonts/box.fnt\" text string \"\" }\n");
    compile("layout/interface/zdjs_new.ccbi", popup("BattleResultLayer", result));

    compile("layout/common/gainres.ccbi", "node HeroLoopItem {\n  size contentSize 20 20 0\n" +
                                              sprite("mItemIcon") + sprite("mQuanlityBG") +
                                              sprite("mCover") + "}\n");
    compile("layout/common/zdjs_sbBat_xg.ccbi", "node SoldierIcon {\n  size contentSize 12 12 0\n" +
                                                    number("mLevel") + number("mNum") +
                                                    sprite("mIcon") + "}\n");
    // The scale-9 background is spelled out because no helper writes that node type; it stands
    // between the icons and labels that do come from helpers.
    compile("layout/common/yxyd_btn_xg.ccbi",
            "node SmallHeroHead {\n  size contentSize 14 14 0\n" + sprite("mIcon") +
                number("mLevel") +
                "  node CCScale9Sprite root mQtBG { spriteFrame spriteFrame \"\" "
                "\"layout/layoutpic/c_zd_lv.png\" }\n" +
                sprite("mElite") + sprite("mPad") + "}\n");

    // These two container pages have the sizes of the scroll views that name them: 96 by 40 for
    // both lists and 90 by 14 for the strip in a row. Change a page and its view together.
    compile("layout/interface/kinescope_list.ccbi", "node CCLayer { size contentSize 96 40 0 }\n");
    compile("layout/interface/kinescope_01_list.ccbi",
            "node CCLayer { size contentSize 90 14 0 }\n");
    // mAtkNum sits in a node of its own, so its parent is that unnamed node and not the popup. The
    // extra two spaces only line up the text.
    std::string list = coverButton("mDefendBtn", "onDefendPage") +
                       coverButton("mAttackBtn", "onAttackPage", "", "20") +
                       "  node CCNode root mDfdBG {}\n  node CCNode root mAtkBG {}\n" +
                       "  node CCNode root mDfdNotice {}\n  node CCNode root mAtkNotice {}\n" +
                       "  node CCNode {\n  " + number("mAtkNum") + "  }\n" +
                       scrollView("mDfdSV", "layout/interface/kinescope_list.ccb", 40) +
                       scrollView("mAtkSV", "layout/interface/kinescope_list.ccb", 40) +
                       control("onClickedClose");
    compile("layout/interface/kinescope.ccbi", popup("BattleRecordLayer", list));

    std::string row;
    for (const char* name : {"mName", "mLeague"}) row += text(name);
    for (const char* name : {"mRep", "mGold", "mWood", "mMeat", "mTime", "mDmg", "mGainRep"})
        row += number(name);
    for (const char* name : {"mScoreIcon", "mGainIcon", "mStar1", "mStar2", "mStar3"})
        row += sprite(name);
    row +=
        "  node CCNode root mLosePad {}\n  node CCNode root mWinPad {}\n"
        "  node CCNode root mNormalPad {}\n";
    row += coverButton("mRevenge", "onClickedRevenge") + coverButton("mDelBtn", "onDel") +
           coverButton("mShareBtn", "onShare") + coverButton("mPlayBtn", "onClickedPlay");
    // Written out because scrollView fixes the width at 96 and the direction at 1, while this
    // strip is 90 wide with direction 0.
    row +=
        "  node CCScrollView root mSV { size contentSize 90 14 0 integerChoice direction 0 "
        "ccbFile container \"layout/interface/kinescope_01_list.ccb\" }\n";
    // popup would force a 100 by 100 root, so the row writes its own, as wide as the list's scroll
    // views.
    compile("layout/interface/kinescope_01.ccbi",
            "node RecordSlot {\n  size contentSize 96 207 0\n" + row + "}\n");

    compile("layout/interface/kinescope_amputate.ccbi",
            popup("DelRecordMsgbox", control("onConfirmDel") + control("onClose")));
    compile("layout/interface/kinescope_clew.ccbi",
            popup("FullMsgbox", control("onGotoDel") + control("onClose")));
}

}  // namespace record_layouts
