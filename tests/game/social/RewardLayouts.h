#pragma once
#include <string>

#include "engine/core/CCGeometry.h"
#include "tests/game/account/LoginLayouts.h"

// The reward popups' layouts on the 96 x 64 test window, in the manner of the login screens:
// each popup has a panel (tag 9999) over the left 80 points, each button is a 10 x 10 control
// centred on its point, labels use "fonts/box.fnt" and pictures kPicture (which the tests
// write).
namespace reward_layouts {

using login_layouts::controlButton;
using login_layouts::kPanel;

inline const std::string kPicture = "layout/layoutpic/c_logo.png";

inline std::string font(const std::string& member) {
    return "node CCLabelBMFont root " + member +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"-\" }\n";
}
inline std::string sprite(const std::string& member) {
    return "node CCSprite root " + member + " { spriteFrame displayFrame \"\" \"" + kPicture +
           "\" }\n";
}
inline std::string box(const std::string& member) {
    return "node CCScale9Sprite root " + member + " { spriteFrame spriteFrame \"\" \"" + kPicture +
           "\" size preferedSize 20 20 0 }\n";
}
inline std::string ttf(const std::string& member) {
    return "node CCLabelTTF root " + member +
           " { fontName fontName \"DejaVuSans\" text string \"-\" }\n";
}

// The seven days: day d's claim button at (6 + 12 (d - 1), 10) and its information button 20
// points higher, each in a holder of its own; close at (88, 58).
inline const CCPoint kPrizeClose(88, 58);
inline CCPoint claimButton(int day) {
    return CCPoint(6 + 12 * (day - 1), 10);
}
inline CCPoint infoButton(int day) {
    return CCPoint(6 + 12 * (day - 1), 30);
}
inline std::string enterPrize() {
    std::string days;
    for (int d = 1; d <= 7; ++d) {
        const std::string n = std::to_string(d);
        const CCPoint claim = claimButton(d);
        const CCPoint info = infoButton(d);
        days += sprite("pic1" + n) + font("desc1" + n) + font("desc2" + n) + font("pic3" + n) +
                font("pic4" + n) + "node CCNode {\n" +
                controlButton(("root get" + n).c_str(), static_cast<int>(claim.x),
                              static_cast<int>(claim.y), ("g" + n).c_str()) +
                "}\nnode CCNode {\n" +
                controlButton(("root hget" + n).c_str(), static_cast<int>(info.x),
                              static_cast<int>(info.y), ("h" + n).c_str()) +
                "}\n";
    }
    return "node EnterPrizeLayer {\n size contentSize 96 64 0\n" + kPanel + days +
           controlButton("", 88, 58, "mOnClickedClose") + "}\n";
}
inline const std::string kGlow = "node CCNode { size contentSize 4 4 0 }\n";

// The got-hero and got-item popups: OK at (50, 10), the item's cell holder at (40, 40).
inline const CCPoint kGainOk(50, 10);
inline const std::string kGainHero = "node GainHeroLayer {\n size contentSize 96 64 0\n" + kPanel +
                                     ttf("mItemName") + "node CCNode root mNodeItem { }\n" +
                                     sprite("mImage") + box("mHeroIcon") +
                                     controlButton("", 50, 10, "onClickedOK") + "}\n";
inline const std::string kGainItem =
    "node GainItemLayer {\n size contentSize 96 64 0\n" + kPanel + ttf("mItemName") +
    "node CCNode root mNodeItem { position position 40 40 0 size contentSize 20 20 0 }\n" +
    controlButton("", 50, 10, "onClickedOK") + "}\n";
// The bag cell: its control (tag 1000) is "mBtn".
inline const std::string kItemCell =
    "node ItemButton {\n size contentSize 20 20 0\n"
    "node CCControlButton root mBtn { integer tag 1000 size preferedSize 10 10 0 }\n"
    "node CCNode { integer tag 2000 }\n" +
    sprite("mIcon") + font("mNum") + sprite("mCover") + "node CCNode root mSpark { }\n" +
    "node CCNode root mSlash { }\nnode CCNode root mNotice { }\n" + box("mdk") + "}\n";

// The gift-code popup: the pad holds the box's frame (40 x 10 at (10, 40)) and OK (50, 10);
// close (70, 10). The gift popup: three slots, OK (50, 10).
inline const CCPoint kGiftOk(50, 10);
inline const CCPoint kGiftClose(70, 10);
inline const std::string kGetGiftBag =
    "node GetGiftBagLayer {\n size contentSize 96 64 0\n" + kPanel +
    "node CCNode root mShowPad {\n" + login_layouts::field("mTextBoxRoot", 10, 40) +
    controlButton("", 50, 10, "onClickedOK") + "}\n" + controlButton("", 70, 10, "hongbtn") + "}\n";
inline std::string giftBag() {
    std::string slots;
    for (int s = 1; s <= 3; ++s) {
        const std::string n = std::to_string(s);
        slots += "node CCNode root mNodeItem" + n + " {\n" + box("mQtPad" + n) +
                 sprite("mItemIcon" + n) + sprite("mCover" + n) + font("mNum" + n) + "}\n";
    }
    return "node GiftBagLayer {\n size contentSize 96 64 0\n" + kPanel + ttf("mItemName") + slots +
           controlButton("", 50, 10, "onClickedOK") + "}\n";
}

// The lucky-draw page (its web area 60 x 40 at (10, 20), close (70, 10)) and its notice
// (back to the page (30, 10), leave (50, 10)).
inline const CCPoint kPageClose(70, 10);
inline const CCPoint kNoticeBack(30, 10);
inline const CCPoint kNoticeLeave(50, 10);
inline const std::string kLuckyPage =
    "node GoodLuckPrizeLayer {\n size contentSize 96 64 0\n" + kPanel +
    "node CCNode root m_web_view_node { position position 10 20 0 size contentSize 60 40 0 }\n" +
    controlButton("", 70, 10, "onClickedClose") + "}\n";
inline const std::string kLuckyNotice = "node GoodLuckPrizeNotice {\n size contentSize 96 64 0\n" +
                                        kPanel + controlButton("", 30, 10, "onClickedClose") +
                                        controlButton("", 50, 10, "onClickedOK") + "}\n";

}  // namespace reward_layouts
