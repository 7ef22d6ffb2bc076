#pragma once
#include <string>

// The friend screens' layouts as the tests and benchmarks write them. Pictures: "dot.png" for
// every sprite; the star labels use the bitmap font "fonts/box.fnt" (bitmapFont, over
// "fonts/box.png").
namespace friend_layouts {

// The hero card's five nodes under the names the row binds; the quality background 60 x 60.
inline std::string heroCard(const char* stars, const char* icon, const char* back) {
    return std::string("  node CCLabelBMFont root ") + stars +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"9\" }\n"
           "  node CCSprite root " +
           icon +
           " { spriteFrame displayFrame \"\" \"dot.png\" }\n"
           "  node CCScale9Sprite root " +
           back +
           " { spriteFrame spriteFrame \"\" \"dot.png\" size preferedSize 60 60 0 }\n"
           "  node CCSprite root mPad { spriteFrame displayFrame \"\" \"dot.png\" }\n"
           "  node CCSprite root mElite { spriteFrame displayFrame \"\" \"dot.png\" }\n";
}

inline std::string label(const char* member, const char* text = "") {
    return std::string("  node CCLabelTTF root ") + member +
           " { fontName fontName \"DejaVuSans\" text string \"" + text + "\" }\n";
}

// A 500 x 110 friend row: its main button covers it, the delete node (with the button of
// "onClickedMinus") is its right 100 points.
inline std::string friendRow() {
    return "node FriendButton {\n  size contentSize 500 110 0\n"
           "  node CCControlButton root main_button { position position 250 55 0 "
           "size preferedSize 500 110 0 controlCallback ccControl \"onClicked\" 1 32 }\n" +
           label("name", "layout name") + label("sign", "layout sign") + label("achieve") +
           label("info_num", "7") +
           "  node CCScale9Sprite root info_back { spriteFrame spriteFrame \"\" \"dot.png\" }\n" +
           heroCard("star", "icon", "hb") +
           "  node CCNode root delete_friend {\n    position position 450 55 0\n"
           "    size contentSize 100 110 0\n"
           "    node CCControlButton { position position 50 55 0 size preferedSize 100 110 0 "
           "controlCallback ccControl \"onClickedMinus\" 1 32 }\n  }\n}\n";
}

// A 500 x 110 conversation row: the delete node's parent, the touch area, covers the row.
inline std::string conversationRow() {
    return "node FriendInfoButton {\n  size contentSize 500 110 0\n" + label("name") +
           label("sign") + label("achieve") + label("info_num", "7") +
           "  node CCScale9Sprite root info_back { spriteFrame spriteFrame \"\" \"dot.png\" }\n" +
           heroCard("star", "icon", "hero_level_back") +
           "  node CCNode {\n    position position 250 55 0\n    size contentSize 500 110 0\n"
           "    node CCNode root delete_back {\n      position position 450 55 0\n"
           "      size contentSize 100 110 0\n"
           "      node CCControlButton root delete { size preferedSize 100 110 0 "
           "controlCallback ccControl \"click_delete\" 1 32 }\n    }\n  }\n}\n";
}

// A bubble of the class, its background 200 x 60 at (100, 100) as laid out.
inline std::string bubble(const char* className) {
    return std::string("node ") + className + " {\n  size contentSize 500 110 0\n" + label("text") +
           label("time") +
           "  node CCScale9Sprite root text_back { position position 100 100 0 "
           "spriteFrame spriteFrame \"\" \"dot.png\" size preferedSize 200 60 0 }\n" +
           heroCard("mLevel", "mIcon", "hero_level_back") + "}\n";
}

// The chat window: a full-screen panel holding the message view of the height (600 wide at
// (20, 100)), the name and the 400 x 40 input bar at (50, 20).
inline std::string chatWindow(int viewHeight) {
    return "node FreindChatLayer {\n  size contentSize 100 100 1\n"
           "  node CCNode {\n    integer tag 9999\n    size contentSize 100 100 1\n"
           "    node CCScrollView root mSV { position position 20 100 0 size contentSize 600 " +
           std::to_string(viewHeight) +
           " 0 check clipsToBounds 1 integerChoice direction 1 }\n"
           "    node CCNode root input_root { position position 50 20 0 "
           "size contentSize 400 40 0 }\n" +
           label("name", "nobody") +
           "    node CCControlButton { size preferedSize 40 40 0 "
           "controlCallback ccControl \"onClickedClose\" 1 32 }\n  }\n}\n";
}

// The menu: a 120 x 150 panel with the three buttons.
inline std::string menu() {
    std::string buttons;
    const char* const names[][2] = {
        {"mSee", "onClickedSee"}, {"mAdd", "onClickedAdd"}, {"mPK", "onClickedPK"}};
    for (const auto& b : names)
        buttons += std::string("    node CCControlButton root ") + b[0] +
                   " { size preferedSize 100 40 0 controlCallback ccControl \"" + b[1] +
                   "\" 1 32 }\n";
    return "node FriendMenuLayer {\n  size contentSize 100 100 1\n"
           "  node CCNode {\n    integer tag 9999\n    size contentSize 120 150 0\n" +
           buttons + "  }\n}\n";
}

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

}  // namespace friend_layouts
