#pragma once
#include <string>

#include "engine/core/CCGeometry.h"

// The layouts of the login screens on the 96 x 64 test window. Each button is a 10 x 10 control
// centred on its point (with a cover of the same size for a CoverButton); input fields are
// 40 x 10 nodes. Popups have a panel (tag 9999) over the left 80 points, so that a tap at
// kOutside lands outside it.
namespace login_layouts {

inline const CCPoint kOutside(90, 60);

// Buttons show kButtonImage (which the tests write), so that they can turn grey.
inline const std::string kButtonImage = "layout/layoutpic/c_logo.png";
inline const std::string kGreyable =
    "    spriteFrame backgroundSpriteFrame|1 \"\" \"" + kButtonImage + "\"\n";

inline std::string coverButton(const char* member, int x, int y, const char* handler) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return std::string("node CoverButton ") + member + " {\n  node CCControlButton {\n" +
           "    integer tag 1000\n    position position " + at + " 0\n" + kGreyable +
           "    size preferedSize 10 10 0\n    controlCallback ccControl \"" + handler +
           "\" 1 32\n  }\n  node CCLayerColor { integer tag 2000 size contentSize 10 10 0 }\n}\n";
}

inline std::string controlButton(const char* member, int x, int y, const char* handler) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return std::string("node CCControlButton ") + member + " {\n    position position " + at +
           " 0\n" + kGreyable + "    size preferedSize 10 10 0\n    controlCallback ccControl \"" +
           handler + "\" 1 32\n}\n";
}

inline std::string field(const char* member, int x, int y) {
    return std::string("node CCNode root ") + member + " {\n  position position " +
           std::to_string(x) + " " + std::to_string(y) + " 0\n  size contentSize 40 10 0\n}\n";
}

inline const std::string kPanel = "node CCNode { integer tag 9999 size contentSize 80 64 0 }\n";

// The own channel's login: enter (10, 10), list (30, 10), account popup (50, 10), logout
// (70, 10).
inline const CCPoint kEnter(12, 12), kList(32, 12), kAccountPopup(52, 12), kLogout(72, 12);
inline const std::string kZVLoginLayout =
    "node ZVLoginLayer {\n size contentSize 96 64 0\n"
    " node CCLabelTTF root mRecommend { }\n node CCLabelTTF root mTips { }\n"
    " node CCLabelTTF root mVer { }\n node CCLabelTTF root mNotice { }\n"
    " node CCNode root mWarning { node CCLabelTTF { } }\n node CCNode root mEnterPad { }\n"
    " node CCSprite root mBackgroundIcon { }\n"
    " node CCNode root mAccountPad {\n  node CCLabelTTF root mAccountName { }\n }\n" +
    coverButton("root mEnterBtn", 10, 10, "onClickedMinus") +
    coverButton("root mSelBtn", 30, 10, "onSelServer") +
    coverButton("root mLoginBtn", 50, 10, "onOld") +
    coverButton("root mLogoutBtn", 70, 10, "onLogout") + "}\n";

// The account popup: name field at (10, 40), password at (10, 25); login (70, 10), close
// (70, 30), password recovery (70, 50).
inline const CCPoint kName(20, 45), kPassword(20, 30), kLogin(72, 12), kClose(72, 32);
inline const std::string kPopLoginLayout =
    "node PopLoginLayer {\n size contentSize 96 64 0\n" + kPanel +
    " node CCLabelTTF root mNotice { }\n node CCNode root mMainPad {\n" +
    field("mNameField", 10, 40) + field("mPWField", 10, 25) + " }\n" +
    coverButton("root mLoginBtn", 70, 10, "onLogin") + coverButton("", 70, 30, "onClose") +
    coverButton("", 70, 50, "onGetBack") + "}\n";

// The account login: fields as the popup's; login (70, 10), new start (70, 30).
inline const CCPoint kNewStart(72, 32);
inline const std::string kRelocateLayout =
    "node RelocateLayer {\n size contentSize 96 64 0\n"
    " node CCLabelTTF root mNotice { }\n node CCLabelTTF root mVer { }\n" +
    field("mNameField", 10, 40) + field("mPWField", 10, 25) +
    coverButton("root mLoginBtn", 70, 10, "onLogin") +
    coverButton("root mNew", 70, 30, "onNewStart") + "}\n";

// The quick-play bind: fields as the popup's; bind (70, 10), close (70, 30), register (70, 50).
inline const CCPoint kBind(72, 12);
inline const std::string kBindLayout =
    "node ZVBindAccountLayer {\n size contentSize 96 64 0\n" + kPanel +
    " node CCNode root mMainPad {\n" + field("mNameField", 10, 40) + field("mPWField", 10, 25) +
    " }\n" + coverButton("", 70, 10, "onBind") + coverButton("", 70, 30, "onClose") +
    coverButton("", 70, 50, "onRegister") + "}\n";

// The regional login: quick start (10, 10), Facebook (30, 10), partner (50, 10).
inline const CCPoint kQuick(12, 12), kFacebook(32, 12), kPartner(52, 12);
inline const std::string kVietnamLayout =
    "node LoginLayerForVietnam {\n size contentSize 96 64 0\n"
    " node CCLabelTTF root mVer { }\n node CCSprite root mBackgroundIcon { }\n" +
    controlButton("root mQuick", 10, 10, "onQuickStart") +
    controlButton("root mFacebook", 30, 10, "onFacebook") +
    controlButton("", 50, 10, "onPartnerIDLogin") + "}\n";

// The attack notice: retry (70, 10); the count-down in the bitmap font "fonts/box.fnt".
inline const CCPoint kRetry(72, 12);
inline const std::string kInBattleLayout =
    "node InBattleNoticeLayer {\n size contentSize 96 64 0\n" + kPanel +
    " node CCLabelTTF root mTime { }\n"
    " node CCLabelBMFont root mLeftSec { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n" +
    controlButton("root mBtn", 70, 10, "onClickedRetry") + "}\n";

// A bitmap font of the printable ASCII, each character 4 x 8 of "box.png".
inline std::string bitmapFont() {
    std::string fnt =
        "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
        "page id=0 file=\"box.png\"\n";
    for (int c = 32; c < 127; ++c)
        fnt += "char id=" + std::to_string(c) +
               " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    return fnt;
}

}  // namespace login_layouts
