/*
 * Creates the marquee strip through the UI factory, already initialised.
 */
#include "game/ui/ScrollTextFrame.h"

#include "engine/extension/CCScrollView.h"
#include "game/ui/UIFactory.h"

ScrollTextFrame* ScrollTextFrame::create() {
    return UIFactory::createInitialised<ScrollTextFrame>();
}
