#include "game/social/FriendRows.h"

#include "game/ui/UIFactory.h"

FriendButton* FriendButton::create() {
    return UIFactory::createInitialised<FriendButton>();
}

FriendInfoButton* FriendInfoButton::create() {
    return UIFactory::createInitialised<FriendInfoButton>();
}

FriendGroupButton* FriendGroupButton::create() {
    return UIFactory::createInitialised<FriendGroupButton>();
}
