#pragma once
#include "game/data/SocialStore.h"

// What the social store has the social views do, each under the UI root: the cue box's text,
// the chat window's lines and its opening, the friend request list's rebuild, the add-friend
// popup's players and the box that confirms a friend's deletion. The program installs them on
// its store (SocialStore::setScreens), as do the tests of these views on theirs.
SocialStore::Screens socialStoreScreens();
