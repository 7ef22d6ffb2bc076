#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The popups the social panel opens, until the friend screens are built: each is its layout
// alone (a tap outside closes it and leaves the panel hidden).

// The add-friend popup.
class AddFriendLayer : public PopLayer {
public:
    static AddFriendLayer* create();
};

// The friend request list.
class NewFriendLayer : public PopLayer {
public:
    static NewFriendLayer* create();
};

class AddFriendLayerLoader : public UILoader<AddFriendLayer, CCLayerLoader, AddFriendLayerLoader> {
};
class NewFriendLayerLoader : public UILoader<NewFriendLayer, CCLayerLoader, NewFriendLayerLoader> {
};
