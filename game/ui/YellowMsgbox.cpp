/*
 * Makes the popup through the factory the other popups use.
 */
#include "game/ui/YellowMsgbox.h"

#include "game/ui/UIFactory.h"

YellowMsgbox* YellowMsgbox::create() {
    return UIFactory::createInitialised<YellowMsgbox>();
}
