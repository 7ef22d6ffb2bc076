#pragma once
#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/ScrollViewDock.h"
#include "game/ui/UILoader.h"

class CCScrollView;
struct GameEvent;

// The password recovery screen ("layout/interface/glideinterface_note.ccbi"): its scroll view
// "mSV" carries the recovery form (GetBackByMobile) and is kept above the keyboard as the
// text-input popup keeps its own. It closes when the recovery is over (RecoveryClosedEvent) or
// on a tap outside its panel; each opening reads the layout anew. A layout without "mSV" traps.
class GetBackByMobileLayer : public PopLayer,
                             public LayoutBindings<GetBackByMobileLayer>,
                             public CCIMEDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/glideinterface_note.ccbi";

    // The screen read with its loaders, fitted, on the UI root at z-order 2 and shown with the
    // ordinary dim; null without a UI root or when the layout cannot be read.
    static GetBackByMobileLayer* open();
    static GetBackByMobileLayer* create();

    GetBackByMobileLayer();
    ~GetBackByMobileLayer() override;

    CCScrollView* scrollView() const { return mSV; }

    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;

private:
    friend class LayoutBindings<GetBackByMobileLayer>;
    template <class F>
    static void forEachMember(GetBackByMobileLayer& o, F&& f) {
        f("mSV", o.mSV);
    }
    // Remembers where and how large the scroll view is.
    void onLayoutBound();

    void onRecoveryClosed(const GameEvent& event);

    CCScrollView* mSV = nullptr;  // the layer's tree holds it
    ScrollViewDock m_dock;
};

class GetBackByMobileLayerLoader
    : public UILoader<GetBackByMobileLayer, CCLayerLoader, GetBackByMobileLayerLoader> {};
