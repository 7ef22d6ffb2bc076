#pragma once
#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

// The small context menu of list screens: a layout node that starts hidden; its screen moves it
// next to the entry that was touched and shows it.
class PopMenu : public CCNode, public CCNodeLoaderListener {
public:
    // A new autoreleased node.
    static PopMenu* create();

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override { setVisible(false); }
};

class PopMenuLoader : public UILoader<PopMenu, CCNodeLoader, PopMenuLoader> {};
