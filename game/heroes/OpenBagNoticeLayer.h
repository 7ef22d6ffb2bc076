#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The notice that the bag lacks the item the hero manager's noticeItem names
// ("layout/interface/lookres.ccbi"): closing forgets the item, opening the bag leads to the
// item's source and keeps it.
class OpenBagNoticeLayer : public PopLayer, public LayoutBindings<OpenBagNoticeLayer> {
public:
    static OpenBagNoticeLayer* create();
    // Opens the notice under the UI root and shows it; null when it cannot be read.
    static OpenBagNoticeLayer* open();

    void onClose(CCObject* sender, CCControlEvent event);
    void onOpenBag(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<OpenBagNoticeLayer>;
    // The layout binds no member.
    template <class F>
    static void forEachMember(OpenBagNoticeLayer&, F&&) {}
    static const LayoutButton<OpenBagNoticeLayer> kButtons[];
};

class OpenBagNoticeLayerLoader
    : public UILoader<OpenBagNoticeLayer, CCLayerLoader, OpenBagNoticeLayerLoader> {};
