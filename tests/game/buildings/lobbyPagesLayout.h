#pragma once
#include <string>

#include "game/buildings/LobbyUpgradeSuccessLayer.h"

// The lobby's level pages as the tests write them: per page item its node (holding its
// picture), first and second line, in that order; then "level", "before" and "next".
namespace lobby_pages {

inline std::string layout() {
    std::string text = "node LobbyUpgradeSuccessLayer {\n size contentSize 100 100 1\n";
    const std::string label =
        " { fontName fontName \"DejaVu Sans\" scaledFloat fontSize 6 0 text string \"\" }\n";
    for (int i = 1; i <= LobbyUpgradeSuccessLayer::kItems; ++i) {
        const std::string n = std::to_string(i);
        text += " node CCNode root node" + n + " {\n  node CCSprite root pic" + n + " { }\n }\n";
        text += " node CCLabelTTF root descone" + n + label;
        text += " node CCLabelTTF root desctwo" + n + label;
    }
    text += " node CCLabelTTF root level" + label;
    text +=
        " node CCControlButton root before { size preferedSize 4 4 0 controlCallback ccControl "
        "\"Before\" 1 32 }\n";
    text +=
        " node CCControlButton root next { size preferedSize 4 4 0 controlCallback ccControl "
        "\"Next\" 1 32 }\n";
    return text + "}\n";
}

}  // namespace lobby_pages
