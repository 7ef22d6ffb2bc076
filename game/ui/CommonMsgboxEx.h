#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/TitledMsgbox.h"
#include "game/ui/UILoader.h"

// The shared box with a title, a text and OK only ("layout/interface/tyjm_xg.ccbi"), for
// notices that must be acknowledged: OK posts MsgboxExResultEvent with the caller's tag (the
// box's node tag) while the box is still open, then closes it. A tap outside does nothing and
// reaches nothing beneath.
class CommonMsgboxEx : public TitledMsgbox, public LayoutBindings<CommonMsgboxEx> {
public:
    // A new autoreleased box, or null.
    static CommonMsgboxEx* create();
    // Opens a new box under the parent; null (nothing opened, no answer ever) when its layout
    // cannot be read or there is no parent.
    static CommonMsgboxEx* show(CCNode* parent, int32_t tag, const std::string& title,
                                const std::string& text);

    void onTouchOutside() override {}

    void onClickedOK(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<CommonMsgboxEx>;
    using TitledMsgbox::forEachMember;
    using TitledMsgbox::onLayoutBound;
    static const LayoutButton<CommonMsgboxEx> kButtons[];
};

class CommonMsgboxExLoader : public UILoader<CommonMsgboxEx, CCLayerLoader, CommonMsgboxExLoader> {
};
