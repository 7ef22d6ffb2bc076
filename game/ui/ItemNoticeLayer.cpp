/*
 * Hands the creation of the popup to the shared UI factory.
 */
#include "game/ui/ItemNoticeLayer.h"

#include "game/ui/UIFactory.h"

ItemNoticeLayer* ItemNoticeLayer::create() {
    return UIFactory::createInitialised<ItemNoticeLayer>();
}
