#pragma once
#include <string>

#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/PopLayer.h"

// What the two shared message boxes have in common: a popup with a title ("mTitle") and a text
// ("mContext") bound from its layout, both required, hidden once read until it is shown, and no
// menu-item handlers. The boxes add their buttons.
class TitledMsgbox : public PopLayer {
public:
    void setTexts(const std::string& title, const std::string& text);

    CCLabelTTF* titleLabel() const { return mTitle; }
    CCLabelTTF* textLabel() const { return mContext; }

protected:
    // The members every box binds, for the box's own forEachMember (LayoutBindings); each box's
    // file makes the binding code, so the label class is complete here.
    template <class F>
    static void forEachMember(TitledMsgbox& box, F&& f) {
        f("mTitle", box.mTitle);
        f("mContext", box.mContext);
    }
    // Hides the box until it is shown.
    void onLayoutBound() { setVisible(false); }

    CCLabelTTF* mTitle = nullptr;  // the box's tree holds both
    CCLabelTTF* mContext = nullptr;
};
