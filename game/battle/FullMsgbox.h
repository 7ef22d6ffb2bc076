#pragma once
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The box of a full replay list ("layout/interface/kinescope_clew.ccbi"), opened over the attack
// screen when no further replay can be saved: "onGotoDel" opens the run's record list over the
// same screen in delete mode, "onClose" only closes.
class FullMsgbox : public PopLayer, public LayoutBindings<FullMsgbox> {
public:
    static constexpr char kLayout[] = "layout/interface/kinescope_clew.ccbi";

    static FullMsgbox* create();
    // Opens the box under the attack screen and shows it; null when its layout cannot be read.
    static FullMsgbox* open(CCNode* attackScreen);

    void onClose(CCObject* sender, CCControlEvent event);
    // The record list joins the box's parent at z-order 2 when it is not on stage.
    void onGotoDel(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<FullMsgbox>;
    template <class F>
    static void forEachMember(FullMsgbox&, F&&) {}
    static const LayoutButton<FullMsgbox> kButtons[];
};

class FullMsgboxLoader : public UILoader<FullMsgbox, CCLayerLoader, FullMsgboxLoader> {};
