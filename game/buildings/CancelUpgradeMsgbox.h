#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The box that asks whether to cancel a running building upgrade ("layout/interface/qxsj.ccbi").
// OK and Cancel answer CancelUpgradeResultEvent {ok 1 or 0, the box's tag} and close it; a tap
// outside closes it without an answer. It never touches the building: whoever opened it acts
// on the answer. Hidden after loading until shown.
class CancelUpgradeMsgbox : public PopLayer, public LayoutBindings<CancelUpgradeMsgbox> {
public:
    static constexpr char kLayout[] = "layout/interface/qxsj.ccbi";

    static CancelUpgradeMsgbox* create();
    // Reads the box (with the CoverButton loader) onto the parent at z-order 0 under the tag
    // and shows it at the ordinary dim; null (logged) when its layout cannot be read.
    static CancelUpgradeMsgbox* open(CCNode* parent, int32_t tag);

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedCancel(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<CancelUpgradeMsgbox>;
    template <class F>
    static void forEachMember(CancelUpgradeMsgbox&, F&&) {}
    static const LayoutButton<CancelUpgradeMsgbox> kButtons[];
    void onLayoutBound();

    void answer(uint8_t ok);
};

class CancelUpgradeMsgboxLoader
    : public UILoader<CancelUpgradeMsgbox, CCLayerLoader, CancelUpgradeMsgboxLoader> {};
