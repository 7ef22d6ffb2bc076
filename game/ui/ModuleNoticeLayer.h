#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;

// The warning shown after the server reported a data error ("layout/interface/currency.ccbi"):
// its one button re-synchronises the game with the server and clears the player's data-error
// mark. It cannot be dismissed otherwise: it goes with the scene the synchronisation replaces.
class ModuleNoticeLayer : public PopLayer, public LayoutBindings<ModuleNoticeLayer> {
public:
    // A new autoreleased popup, or null.
    static ModuleNoticeLayer* create();
    // What the village and combat views do while the player's data-error mark is set: the
    // notice open under the view gets its texts again, else a new one is read fitted to the
    // screen and added to the view (z-order 2), without dim. Null, opening nothing, while the
    // mark is clear, without a view, or (logged) when its layout cannot be read.
    static ModuleNoticeLayer* open(CCNode* view);

    void onTouchOutside() override {}

    void onModule(CCObject* sender, CCControlEvent event);

    CCLabelTTF* titleLabel() const { return mTitle; }
    CCLabelTTF* textLabel() const { return mContext; }

private:
    friend class LayoutBindings<ModuleNoticeLayer>;
    template <class F>
    static void forEachMember(ModuleNoticeLayer& o, F&& f) {
        f("mTitle", o.mTitle);
        f("mContext", o.mContext);
    }
    static const LayoutButton<ModuleNoticeLayer> kButtons[];

    void setTexts();

    CCLabelTTF* mTitle = nullptr;  // the popup's tree holds both
    CCLabelTTF* mContext = nullptr;
};

class ModuleNoticeLayerLoader
    : public UILoader<ModuleNoticeLayer, CCLayerLoader, ModuleNoticeLayerLoader> {};
