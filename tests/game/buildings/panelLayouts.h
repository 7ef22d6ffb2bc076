#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FileSandbox.h"
#include "tests/support/RgbaImage.h"

// The building panels' layouts, font and pictures as the tests write them.
namespace panel_layouts {

// Every glyph of the printable ASCII range, each a white 4 x 8 cell of "fonts/box.png".
inline std::string bitmapFont() {
    std::string fnt =
        "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
        "page id=0 file=\"box.png\"\n";
    for (int c = 32; c < 127; ++c)
        fnt += "char id=" + std::to_string(c) +
               " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    return fnt;
}

// The node a panel binds under the name, of the kind its name says: "mDesc" a TTF label;
// pictures a sprite; bar backgrounds ("…BG", "mHPBack") 50 x 4 at (20, 40), (20, 30), ... in
// turn; "mBtn" inside a cover button; strips ("mNB", "mSV") 400 x 100 scroll views; "mHeroIcon"
// a nine-slice sprite 30 x 20; block holders plain nodes; any other a bitmap-font label.
inline std::string panelNode(const std::string& name, int& bars) {
    const auto endsWith = [&name](const char* tail) {
        const std::string t = tail;
        return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
    };
    if (name == "mDesc")
        return " node CCLabelTTF root mDesc { fontName fontName \"DejaVu Sans\" "
               "scaledFloat fontSize 8 0 text string \"\" }\n";
    if (name == "mIcon" || name == "mCostType" || name == "mMeatIcon" || name == "mImage" ||
        name == "mElite")
        return " node CCSprite root " + name + " { }\n";
    if (endsWith("BG") || name == "mHPBack")
        return " node CCNode root " + name + " { size contentSize 50 4 0 position position 20 " +
               std::to_string(40 - 10 * bars++) + " 0 }\n";
    if (name == "mBtn")
        return " node CoverButton {\n  node CCControlButton root mBtn { integer tag 1000 "
               "size preferedSize 10 10 0 spriteFrame backgroundSpriteFrame|1 \"\" "
               "\"layout/layoutpic/c_btn_xinbaise1.png\" }\n  node CCNode { integer tag 2000 }\n "
               "}\n";
    if (name == "mNB" || name == "mSV")
        return " node CCScrollView root " + name +
               " { size contentSize 400 100 0 integerChoice direction 0 }\n";
    if (name == "mHeroIcon")
        return " node CCScale9Sprite root mHeroIcon { spriteFrame spriteFrame \"\" "
               "\"layout/layoutpic/c_btn_xinbaise1.png\" size preferedSize 30 20 0 }\n";
    if (name == "mCloseRoot" || name == "mMeatBar" || name == "yxsm")
        return " node CCNode root " + name + " { }\n";
    return " node CCLabelBMFont root " + name +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n";
}

// A panel layout binding the names, and the two handlers on buttons tagged 1 and 2.
inline std::string panelLayout(const std::string& className, const std::vector<std::string>& names,
                               const std::string& closeHandler, const std::string& upgradeHandler) {
    std::string nodes;
    int bars = 0;
    for (const std::string& name : names) nodes += panelNode(name, bars);
    auto handlerButton = [](int tag, const std::string& handler) {
        return handler.empty() ? std::string()
                               : " node CCControlButton { integer tag " + std::to_string(tag) +
                                     " size preferedSize 4 4 0 controlCallback ccControl \"" +
                                     handler + "\" 1 32 }\n";
    };
    return "node " + className + " {\n size contentSize 100 100 1\n" + nodes +
           handlerButton(1, closeHandler) + handlerButton(2, upgradeHandler) + "}\n";
}

// A picture of one colour under the bundle's data directory.
inline void writePicture(FileSandbox& sandbox, const std::string& path, int w, int h, Rgba colour) {
    sandbox.bundle().write("data/" + path, "");  // its folder
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, 255});
    RgbaImage(w, h, pixels).writePng(sandbox.bundle().file("data/" + path));
}

}  // namespace panel_layouts
