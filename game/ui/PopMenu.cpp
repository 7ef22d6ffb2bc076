/*
 * Creates the context menu node through the shared UI factory.
 */
#include "game/ui/PopMenu.h"

#include "game/ui/UIFactory.h"

PopMenu* PopMenu::create() {
    return UIFactory::createUninitialised<PopMenu>();
}
