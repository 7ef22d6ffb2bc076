#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The question on leaving the lucky-draw page ("layout/interface/xycj_clew.ccbi"): back to the
// page, or leave the lucky draw for good and let the guide go on. A tap outside does not close
// it.
class GoodLuckPrizeNotice : public PopLayer, public LayoutBindings<GoodLuckPrizeNotice> {
public:
    static constexpr const char* kLayout = "layout/interface/xycj_clew.ccbi";

    // A new autoreleased popup, or null.
    static GoodLuckPrizeNotice* create();
    // Opens it under the UI root (or answers the one open) and shows it; null without a UI
    // root or a layout (logged).
    static GoodLuckPrizeNotice* open();

    void onTouchOutside() override {}

private:
    friend class LayoutBindings<GoodLuckPrizeNotice>;
    // The layout binds no member.
    template <class F>
    static void forEachMember(GoodLuckPrizeNotice&, F&&) {}
    static const LayoutButton<GoodLuckPrizeNotice> kButtons[];

    // Opens the page anew and closes the notice.
    void onClickedClose(CCObject* sender, CCControlEvent event);
    // Tells the guide, closes the page if one is open and the notice, and ends the lucky draw.
    void onClickedOK(CCObject* sender, CCControlEvent event);
};

class GoodLuckPrizeNoticeLoader
    : public UILoader<GoodLuckPrizeNotice, CCLayerLoader, GoodLuckPrizeNoticeLoader> {};
