#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The notice that the bag lacks the item the hero manager's noticeItem names
// ("layout/interface/lookres.ccbi"). So far it opens and closes; its buttons come with the item
// widgets.
class OpenBagNoticeLayer : public PopLayer {
public:
    static OpenBagNoticeLayer* create() {
        return UIFactory::createInitialised<OpenBagNoticeLayer>();
    }
    // Opens the notice under the UI root and shows it; null when it cannot be read.
    static OpenBagNoticeLayer* open();
};

class OpenBagNoticeLayerLoader
    : public UILoader<OpenBagNoticeLayer, CCLayerLoader, OpenBagNoticeLayerLoader> {};
