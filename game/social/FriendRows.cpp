/*
 * Makes a friend circle row, initialised through the UI factory.
 */
#include "game/social/FriendRows.h"

#include "game/ui/UIFactory.h"

FriendGroupButton* FriendGroupButton::create() {
    return UIFactory::createInitialised<FriendGroupButton>();
}
