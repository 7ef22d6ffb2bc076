/*
 * Creates each popup through UIFactory::createInitialised, so both are made the same way.
 */
#include "game/social/SocialPopups.h"

#include "game/ui/UIFactory.h"

AddFriendLayer* AddFriendLayer::create() {
    return UIFactory::createInitialised<AddFriendLayer>();
}

NewFriendLayer* NewFriendLayer::create() {
    return UIFactory::createInitialised<NewFriendLayer>();
}
