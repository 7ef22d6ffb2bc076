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

// A 500 x 110 conversation row: the delete node's parent, the touch area, covers the row. The
// last message starts at x 100; the 30 x 30 badge stands from 455 to 485.
inline std::string conversationRow() {
    return "node FriendInfoButton {\n  size contentSize 500 110 0\n" + label("name") +
           "  node CCLabelTTF root sign { position position 100 40 0 point anchorPoint 0 0.5 "
           "fontName fontName \"DejaVuSans\" text string \"\" }\n" +
           label("achieve") + label("info_num", "7") +
           "  node CCScale9Sprite root info_back { position position 470 30 0 spriteFrame "
           "spriteFrame \"\" \"dot.png\" size preferedSize 30 30 0 }\n" +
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

// The social panel as the benchmarks stage it: its four pages' 500 x 300 lists, the settings
// page and the chat page with its input root.
inline std::string socialPanel() {
    return R"(
node SocialMainLayer {
  size contentSize 100 100 1
  node CCNode root friend_node { node CCScrollView root friend_sv_all { size contentSize 500 300 0 } }
  node CCNode root info_node { node CCScrollView root info_sv { size contentSize 500 300 0 } }
  node CCNode root clock_node { node CCScrollView root group_sv { size contentSize 500 300 0 } }
  node CCNode root setting_node { }
  node CCNode root chat_node {
    node CCScrollView root chat_sv { size contentSize 500 300 0 }
    node CCNode root chat_input { size contentSize 400 30 0 }
  }
}
)";
}

// The add-friend popup: a full-screen panel holding the 300 x 40 name box's root at (50, 600)
// and the 600 x 300 list at (20, 100), and the search, home and close buttons.
inline std::string addFriendPopup() {
    std::string buttons;
    const char* const names[][2] = {
        {"ok", "700"}, {"mOnClickedHome", "800"}, {"onClickedClose", "900"}};
    for (const auto& b : names)
        buttons += std::string("    node CCControlButton { position position ") + b[1] +
                   " 700 0 size preferedSize 80 40 0 controlCallback ccControl \"" + b[0] +
                   "\" 1 32 }\n";
    return "node AddFriendLayer {\n  size contentSize 100 100 1\n"
           "  node CCNode {\n    integer tag 9999\n    size contentSize 100 100 1\n"
           "    node CCNode root input_root { position position 50 600 0 "
           "size contentSize 300 40 0 }\n"
           "    node CCScrollView root sv { position position 20 100 0 size contentSize 600 300 0 "
           "check clipsToBounds 1 integerChoice direction 1 }\n" +
           buttons + "  }\n}\n";
}

// A 580 x 110 player found, placed by its anchor: the card, name, signature, "achieve" and the
// add button on the right.
inline std::string addFriendRow() {
    return "node AddFriendButton {\n  size contentSize 580 110 0\n"
           "  check ignoreAnchorPointForPosition 0\n" +
           label("name", "layout name") + label("sign", "layout sign") +
           label("achieve", "achieve") + heroCard("star", "icon", "hero_level_back") +
           "  node CCControlButton root add_friend { position position 520 55 0 "
           "size preferedSize 100 60 0 controlCallback ccControl \"onClicked\" 1 32 }\n}\n";
}

// The request list: the 500 x 400 list view at (100, 100) on a full-screen layer, and the home
// and close buttons.
inline std::string requestList() {
    return "node NewFriendLayer {\n  size contentSize 100 100 1\n"
           "  node CCScrollView root mSV { position position 100 100 0 size contentSize 500 400 0 "
           "check clipsToBounds 1 integerChoice direction 1 }\n"
           "  node CCControlButton { position position 800 700 0 size preferedSize 80 40 0 "
           "controlCallback ccControl \"mOnClickedHome\" 1 32 }\n"
           "  node CCControlButton { position position 900 700 0 size preferedSize 80 40 0 "
           "controlCallback ccControl \"onClickedClose\" 1 32 }\n}\n";
}

// A 500 x 110 request: the add node's parent covers the row; the add and delete buttons sit at
// its right end.
inline std::string requestRow() {
    return "node NewFriendButton {\n  size contentSize 500 110 0\n" + label("name", "layout name") +
           label("sign", "wants to be friends") +
           "  node CCScale9Sprite root info_back { spriteFrame spriteFrame \"\" \"dot.png\" }\n" +
           heroCard("star", "icon", "hero_level_back") +
           "  node CCNode {\n    position position 250 55 0\n    size contentSize 500 110 0\n"
           "    node CCNode root add { position position 200 0 0\n"
           "      node CCControlButton { size preferedSize 80 60 0 "
           "controlCallback ccControl \"click_add\" 1 32 }\n    }\n"
           "    node CCNode root delete { position position 200 0 0\n"
           "      node CCControlButton root delete_button { size preferedSize 80 60 0 "
           "controlCallback ccControl \"click_delete\" 1 32 }\n    }\n  }\n}\n";
}

// A 500 x 185 circle entry: the card, the three labels, the subject's frame, icon and glow and
// the see button.
inline std::string circleRow() {
    return "node FriendGroupButton {\n  size contentSize 500 185 0\n" +
           label("name", "layout name") + label("sign", "layout sign") +
           label("achieve", "layout time") + heroCard("star", "icon", "hero_level_back") +
           "  node CCScale9Sprite root mQtPad { spriteFrame spriteFrame \"\" \"dot.png\" "
           "size preferedSize 90 90 0 }\n"
           "  node CCSprite root mItemIcon { spriteFrame displayFrame \"\" \"dot.png\" }\n"
           "  node CCSprite root item_back { spriteFrame displayFrame \"\" \"dot.png\" }\n"
           "  node CCNode root see_button { }\n}\n";
}

// A 100 x 100 hero head of the signature carousel.
inline std::string heroHead() {
    return "node HeroHeadPic {\n  size contentSize 100 100 0\n"
           "  node CCSprite root mSel { spriteFrame displayFrame \"\" \"dot.png\" }\n"
           "  node CCSprite root mQtBG { spriteFrame displayFrame \"\" \"dot.png\" }\n"
           "  node CCSprite root mIcon { spriteFrame displayFrame \"\" \"dot.png\" }\n"
           "  node CCSprite root mElite { spriteFrame displayFrame \"\" \"dot.png\" }\n"
           "  node CCLabelBMFont root mStar { fntFile fntFile \"fonts/box.fnt\" text string \"\" "
           "}\n"
           "}\n";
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
