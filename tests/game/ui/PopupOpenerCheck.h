#pragma once
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/CCNode.h"
#include "game/foundation/hashName.h"

// A popup opener of another screen, what it reads and where it puts the popup.
struct PopupOpener {
    PopupOpener(const char* path, const char* name, int zOrder,
                std::function<CCNode*(CCNode*)> opener, std::string layoutText = std::string())
        : layout(path),
          className(name),
          z(zOrder),
          open(std::move(opener)),
          description(std::move(layoutText)) {}

    const char* layout;
    const char* className;
    int z;
    std::function<CCNode*(CCNode*)> open;
    // The layout's description; empty: a plain full-screen root of the class.
    std::string description;
};

// What every such opener promises on a parent: without its layout, null and nothing added; with
// it, the popup under its class's tag at its z-order; opened again, that same popup and no
// second one; without a parent, null. writeLayout(path, description) puts the layout in place.
inline void expectOpensOnePopup(
    const PopupOpener& opener, CCNode* parent,
    const std::function<void(const std::string&, const std::string&)>& writeLayout) {
    SCOPED_TRACE(opener.className);
    const unsigned int children = parent->getChildrenCount();
    EXPECT_EQ(opener.open(parent), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), children);

    writeLayout(opener.layout,
                opener.description.empty()
                    ? std::string("node ") + opener.className + " { size contentSize 100 100 1 }"
                    : opener.description);
    CCNode* popup = opener.open(parent);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), parent);
    EXPECT_EQ(popup->getTag(), static_cast<int>(hashName(opener.className)));
    EXPECT_EQ(popup->getZOrder(), opener.z);
    EXPECT_EQ(opener.open(parent), popup);
    EXPECT_EQ(parent->getChildrenCount(), children + 1);
    EXPECT_EQ(opener.open(nullptr), nullptr);
}
