#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/TitledMsgbox.h"
#include "game/ui/UILoader.h"

// The shared box with a title, a text, OK and Cancel ("layout/interface/tyjm.ccbi"). Its
// answer is a MsgboxResultEvent carrying the caller's tag (the box's node tag), posted while the
// box is still open; then the box closes. A tap outside its panel closes it without an answer.
// OK on the warning that an attack ends the village protection (kLostDefenceTag) ends the
// protection when the player was warned (DefenceTimeManager's loss-warning mark); any other way
// out of that box clears the mark, so that no later box ends the protection.
class CommonMsgbox : public TitledMsgbox, public LayoutBindings<CommonMsgbox> {
public:
    // The tag of the battle search's warning that attacking ends the protection.
    static constexpr int32_t kLostDefenceTag = 100;

    // A new autoreleased box, or null.
    static CommonMsgbox* create();
    // Opens a new box under the parent; null (nothing opened, no answer ever) when its layout
    // cannot be read or there is no parent.
    static CommonMsgbox* show(CCNode* parent, int32_t tag, const std::string& title,
                              const std::string& content);

    void onTouchOutside() override;

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedCancel(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<CommonMsgbox>;
    using TitledMsgbox::forEachMember;
    using TitledMsgbox::onLayoutBound;
    static const LayoutButton<CommonMsgbox> kButtons[];

    // Clears the loss-warning mark when this is the protection warning.
    void dropLostDefenceWarning() const;
};

class CommonMsgboxLoader : public UILoader<CommonMsgbox, CCLayerLoader, CommonMsgboxLoader> {};
